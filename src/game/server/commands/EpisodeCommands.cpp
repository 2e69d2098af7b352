/*
 * Writes the answers of the episode commands into the current player while they are being read.
 * Progress is updated before the controller is told to refresh, so that the refresh works on the
 * new state.
 */
#include "game/server/commands/EpisodeCommands.h"

#include "game/core/Service.h"
#include "game/events/EpisodeController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"

namespace kelvos {

void EpisodeDefaultResponse::FromObject(const Json& obj) {
    responseData = obj;
    Service::CurrentPlayer->UpdateEpisodeProgressInfo(obj);
    Service::EpisodeController->ForceRefreshState();
}

void EpisodeTaskProgressCompleteResponse::FromObject(const Json& obj) {
    // An answer without this member leaves the player's progress as it was.
    if (const Json* progress = obj.Find("episodeProgressInfo")) {
        Service::CurrentPlayer->UpdateEpisodeProgressInfo(*progress);
    }
}

void EpisodeTaskClaimResponse::FromObject(const Json& obj) {
    EpisodeTaskProgressCompleteResponse::FromObject(obj);
    if (const Json* crate = obj.Find("crateData")) {
        CrateDataTO = ReadNew<CrateData>(*crate);
    }
    Service::EpisodeController->ForceRefreshState();
}

void EpisodeTaskProgressSkipResponse::FromObject(const Json& obj) {
    EpisodeTaskProgressCompleteResponse::FromObject(obj);
    // The answer gives the balance, but ModifyCrystals takes a difference: with 500 held and 450
    // in the answer, it gets -50.
    if (int32_t crystals = 0; obj.Read("crystals", crystals)) {
        CurrentPlayer* player = Service::CurrentPlayer;
        player->Inventory->ModifyCrystals(crystals - player->CurrentCrystalsAmount());
    }
}

}  // namespace kelvos
