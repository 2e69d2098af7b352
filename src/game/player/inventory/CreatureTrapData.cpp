/*
 * Writes one trap's state to JSON and reads it back under the same four keys, so a key changed in
 * ToJson must change in FromObject too.
 */
#include "game/player/inventory/CreatureTrapData.h"

#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

CreatureTrapData::CreatureTrapData(std::string buildingId, std::string championUid, std::string specialAttackId,
                                   bool ready)
    : BuildingId(std::move(buildingId)),
      ChampionUid(std::move(championUid)),
      SpecialAttackId(std::move(specialAttackId)),
      Ready(ready) {}

void CreatureTrapData::ToJson(Serializer& serializer) const {
    serializer.AddStringOrNull("buildingId", BuildingId);
    serializer.AddStringOrNull("championUid", ChampionUid);
    // The key ends in Uid although the field ends in Id. FromObject looks for this same spelling,
    // so a tidied name on one side would lose the attack on reading.
    serializer.AddStringOrNull("specialAttackUid", SpecialAttackId);
    serializer.AddBool("ready", Ready);
}

void CreatureTrapData::FromObject(const Json& obj) {
    ReadIfString(obj, "buildingId", BuildingId);
    ReadIfString(obj, "championUid", ChampionUid);
    ReadIfString(obj, "specialAttackUid", SpecialAttackId);
    ReadStrictBool(obj, "ready", Ready);
}

}  // namespace kelvos
