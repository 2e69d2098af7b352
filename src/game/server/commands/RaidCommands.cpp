/*
 * Carries raid answers into the current player and adds the last wave to the report of a finished
 * defense. Starting a raid yields a battle id, while updating and completing one both set the raid
 * through SetupRaidFromDictionary.
 */
#include "game/server/commands/RaidCommands.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void RaidDefenseStartResponse::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        Service::Logger->Error("Attempted to create invalid RaidDefenseStartResponse.");
    }
    BattleIdResponse::FromObject(obj);
}

void RaidUpdateResponse::FromObject(const Json& obj) {
    Service::CurrentPlayer->SetupRaidFromDictionary(obj);
}

void RaidDefenseCompleteRequest::ToJson(Serializer& serializer) const {
    BattleEndRequest::ToJson(serializer);
    serializer.AddStringOrNull("waveId", lastWaveId);
}

void RaidDefenseCompleteResponse::FromObject(const Json& obj) {
    // The raid is set before the crates are looked at, so an answer without crates still updates
    // it.
    Service::CurrentPlayer->SetupRaidFromDictionary(obj["raidData"]);
    obj.Read("awardedCrateUid", AwardedCrateUid);

    const Json* crates = obj.Find("crates");
    if (!crates) {
        return;
    }
    InventoryCrates* inventory = Service::CurrentPlayer->Prizes->Crates;
    // Without an awarded crate the inventory is simply read; with one, the update also badges.
    // AwardedCrateUid must therefore be read before this.
    if (AwardedCrateUid.empty()) {
        inventory->FromObject(*crates);
    } else {
        inventory->UpdateAndBadgeFromServerObject(*crates);
    }
}

}  // namespace kelvos
