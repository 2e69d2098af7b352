/*
 * Copies the server's donation figures to the current player, tells listeners about them, and pays
 * out and announces the reputation award when the response carries one. The getters work from
 * those stored figures and the server clock, so they give a fresh answer on each call without any
 * timer.
 */
#include "game/squads/TroopDonationTrackController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SquadCommands.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

TroopDonationTrackController::TroopDonationTrackController() {
    Service::TroopDonationTrackController = this;
}

void TroopDonationTrackController::UpdateTroopDonationProgress(TroopDonateResponse* response) {
    Service::CurrentPlayer->UpdateTroopDonationProgress(response->DonationCount, response->LastTrackedDonationTime,
                                                        response->DonationCooldownEndTime);
    // Sent after the player holds the new figures, so listeners read current values, and before
    // the early return, so that it goes out with or without an award.
    Service::EventManager->SendEvent(EventId::TroopDonationTrackProgressUpdated);
    if (!response->ReputationAwarded) {
        return;
    }
    const int32_t award = GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD;
    Service::CurrentPlayer->Inventory->ModifyReputation(award);
    Service::UXController->MiscElementsManager->ShowToast(Service::Lang->Get(REP_REWARD_DESC),
                                                          Service::Lang->Get(REP_REWARD_AMOUNT, award), "");
    Service::EventManager->SendEvent(EventId::TroopDonationTrackRewardReceived);
}

int32_t TroopDonationTrackController::GetTimeRemainingUntilNextProgressTrack() const {
    const TroopDonationProgress* progress = Service::CurrentPlayer->TroopDonationProgress;
    // Without progress the end counts as 0, which reads as a cooldown long over. The subtraction
    // is done in signed 64 bits: an end of 1000 at time 1010 gives -10, where unsigned arithmetic
    // would wrap.
    const int64_t endTime = progress ? progress->DonationCooldownEndTime : 0;
    return static_cast<int32_t>(endTime - static_cast<int64_t>(Service::ServerAPI->ServerTime()));
}

int32_t TroopDonationTrackController::GetTroopDonationProgressAmount() const {
    const TroopDonationProgress* progress = Service::CurrentPlayer->TroopDonationProgress;
    const int32_t count = progress ? progress->DonationCount : 0;
    // The stored count is not cleared here; a full track merely reads as 0 after the cooldown.
    // IsTroopDonationProgressComplete goes through this method, so it turns false at the same
    // moment.
    if (GetTimeRemainingUntilNextProgressTrack() <= 0 &&
        count >= GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD) {
        return 0;
    }
    return count;
}

bool TroopDonationTrackController::IsTroopDonationProgressComplete() const {
    return GetTroopDonationProgressAmount() >= GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD;
}

}  // namespace kelvos
