#include "game/player/values/CombatEncounter.h"

#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void CombatEncounter::ToJson(Serializer& serializer) const {
    serializer.AddObject("map", map);
}

void CombatEncounter::FromObject(const Json& obj) {
    map = ReadNew<Map>(obj.At("map"));
    // An encounter comes from a record or a battle map, and may name a planet that this content
    // lacks: that makes it as unreadable as a malformed one, for its readers to refuse.
    try {
        map->InitializePlanet();
    } catch (const KeyNotFoundError& error) {
        throw JsonReadError(error.what());
    }
}

}  // namespace kelvos
