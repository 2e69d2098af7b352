/*
 * Reads a timed event's uid, which is required, and whether it has been collected.
 */
#include "game/player/progress/AbstractTimedEvent.h"

#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

void AbstractTimedEvent::FromObject(const Json& obj) {
    Uid = RequireString(obj, "uid");
    ReadStrictBool(obj, "collected", Collected);
}

}  // namespace kelvos
