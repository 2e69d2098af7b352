#include "game/player/values/CombatEncounter.h"

#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void CombatEncounter::ToJson(Serializer& serializer) const {
    serializer.AddObject("map", map);
}

void CombatEncounter::FromObject(const Json& obj) {
    map = ReadNew<Map>(obj.At("map"));
    map->InitializePlanet();
}

}  // namespace kelvos
