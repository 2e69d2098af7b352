/*
 * Fills an identity's summary from JSON laid out like the login answer. PlayerId has to be read
 * first, since the final step uses it to look up this identity's switch time.
 */
#include "game/player/PlayerIdentityInfo.h"

#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

void PlayerIdentityInfo::FromObject(const Json& obj) {
    ReadIfString(obj, "playerId", PlayerId);
    ReadIfString(obj, "name", PlayerName);
    if (const Json* scalars = obj.Find("scalars")) {
        Medals = GameUtils::CalcuateMedals((*scalars)["attackRating"].ToInt(), (*scalars)["defenseRating"].ToInt());
    }

    const Json& model = obj["playerModel"];
    // Without a model only the id, name and medals are filled in, and ActiveIdentity is not
    // updated.
    if (!model.IsObject()) {
        return;
    }
    ReadEnum(model, "faction", Faction);
    ReadUrlText(model["guildInfo"], "guildName", SquadName);
    // The first building whose record is a headquarters sets the level; uids unknown to the static
    // data are skipped.
    for (const Json& building : model["map"]["buildings"].Items()) {
        const auto* type = Service::StaticDataController->GetOptional<BuildingTypeVO>(building["uid"].AsString());
        if (type && type->Type() == BuildingType::HQ) {
            HQLevel = type->Lvl();
            break;
        }
    }
    // The server notes when an identity was left; the one in use has no such time.
    ActiveIdentity = model["identitySwitchTimes"][PlayerId].ToLong() == 0;
}

}  // namespace kelvos
