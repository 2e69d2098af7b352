/*
 * Reads the replies to the crate commands, storing an earned crate on the response or bringing the
 * current player's crates up to date.
 */
#include "game/server/commands/CrateCommands.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

void CrateDataResponse::FromObject(const Json& obj) {
    // A result that is not an object leaves CrateDataTO as it was.
    if (obj.IsObject()) {
        CrateDataTO = ReadNew<CrateData>(obj);
    }
}

void AwardCrateSuppliesResponse::FromObject(const Json& obj) {
    Service::CurrentPlayer->Prizes->Crates->FromObject(obj);
    // Sent after the crates are replaced, so that listeners find the new ones.
    Service::EventManager->SendEvent(EventId::InventoryCrateOpenedAndGranted);
}

void CheckDailyCrateResponse::FromObject(const Json& obj) {
    // Without this key the player's crates and badge stay untouched.
    if (const Json* crates = obj.Find("crates")) {
        Service::CurrentPlayer->Prizes->Crates->UpdateAndBadgeFromServerObject(*crates);
    }
}

}  // namespace kelvos
