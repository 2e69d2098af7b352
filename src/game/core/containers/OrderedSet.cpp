/*
 * Logs the error for OrderedSet::Remove when it is given null.
 */
#include "game/core/containers/OrderedSet.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

void ReportNullOrderedSetItem() {
    Service::Logger->Error("OrderedSet Item is NULL");
}

}  // namespace kelvos
