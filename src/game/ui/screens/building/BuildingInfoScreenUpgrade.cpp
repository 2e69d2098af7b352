/*
 * Carries out the two ways of upgrading the building: a normal upgrade paid in resources that
 * needs a free worker, and an instant one paid in crystals. The normal path checks currency, then
 * the worker, and ends in StartUpgradeAndClose; dialogs on the way resume it through callbacks.
 * The instant path checks storage capacity, may ask for confirmation, spends the crystals,
 * completes the upgrade locally and queues a server command. The building key and level uid kept
 * in between mark that command as still to be sent, so it goes out once.
 */
#include "game/ui/screens/building/BuildingInfoScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingPurchaseContext.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

// Each check that puts up a dialog ends this call, and the dialog's callback takes over from
// there. Those callbacks go straight to ConfirmUpgrade, so an override of
// OnPostUpgradeButtonClicked runs here just when neither dialog was needed.
void BuildingInfoScreen::OnUpgradeButtonClicked(UXButton*) {
    if (IsClosing()) {
        return;
    }
    const std::string context =
        GameUtils::GetBuildingPurchaseContext(nextBuildingInfo, buildingInfo, true, false, selectedPlanet);
    if (PayMeScreen::ShowIfNotEnoughCurrency(nextBuildingInfo->UpgradeCredits(), nextBuildingInfo->UpgradeMaterials(),
                                             nextBuildingInfo->UpgradeContraband(), context,
                                             Bind(this, &BuildingInfoScreen::OnPayMeForCurrencyResult))) {
        return;
    }
    if (!NeedsKobit()) {
        OnPostUpgradeButtonClicked();
    }
}

void BuildingInfoScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    // The worker check was not reached before the currency dialog, so it is made now. If it puts
    // up its own dialog, OnPayMeForKobitResult finishes the job.
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && !NeedsKobit()) {
        ConfirmUpgrade();
    }
}

bool BuildingInfoScreen::NeedsKobit() {
    return PayMeScreen::ShowIfNoFreeKobits(ScreenHelpers::KobitFor(nextBuildingInfo),
                                           Bind(this, &BuildingInfoScreen::OnPayMeForKobitResult), {});
}

void BuildingInfoScreen::OnPayMeForKobitResult(const Cookie& result, const Cookie&) {
    if (result) {
        ConfirmUpgrade();
    }
}

void BuildingInfoScreen::OnPostUpgradeButtonClicked() {
    ConfirmUpgrade();
}

void BuildingInfoScreen::ConfirmUpgrade() {
    StartUpgradeAndClose("");
}

void BuildingInfoScreen::StartUpgradeAndClose(const std::string& tag) {
    // A dialog can outlast the building: freeing a worker may finish this very building's job.
    if (IsClosing()) {
        return;
    }
    // Kept in a local so that the deselecting, the reselecting and the closing below all refer to
    // the same entity.
    SmartEntity* building = selectedBuilding;
    Service::ISupportController->StartBuildingUpgrade(nextBuildingInfo, building, false, tag);
    // Selecting it anew makes the context buttons show the running upgrade. Not while another building is
    // being bought: the selection is that purchase, and taking it away would confirm the purchase on this one.
    if (nextBuildingInfo->Time() > 0 && !Service::BuildingController->IsPurchasing()) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        Service::BuildingController->SetSelectedBuilding(building);
    }
    Close(building->ID);
}

// A resource sale counts only if the level costs that resource: with a credit sale running, a
// level that costs just materials gets nothing from it. A speed-up sale counts for any level.
bool BuildingInfoScreen::InstantSaleApplied(BuildingTypeVO* level) {
    return (level->UpgradeCredits() > 0 && GameUtils::HasCreditSale()) ||
           (level->UpgradeMaterials() > 0 && GameUtils::HasAlloySale()) ||
           (level->UpgradeContraband() > 0 && GameUtils::HasContrabandSale()) || GameUtils::HasBuildingSpeedUpSale();
}

// Compares the price with what the player can store, not with what is in store now. With room for
// 5000 credits, a price of 5000 passes and 5001 fails, however few credits the player holds.
bool BuildingInfoScreen::HasEnoughResourceCapacityToUpgrade(BuildingTypeVO* level) {
    CurrentPlayer* player = Service::CurrentPlayer;
    return player->MaxCreditsAmount() >= level->UpgradeCredits() &&
           player->MaxMaterialsAmount() >= level->UpgradeMaterials() &&
           player->MaxContrabandAmount() >= level->UpgradeContraband();
}

bool BuildingInfoScreen::WarnIfStorageTooSmall() {
    BuildingTypeVO* next = nextBuildingInfo;
    if (HasEnoughResourceCapacityToUpgrade(next)) {
        return false;
    }
    Service::ICurrencyController->HandleUnableToCollect(
        GameUtils::GetCurrencyType(next->UpgradeCredits(), next->UpgradeMaterials(), next->UpgradeContraband()));
    return true;
}

void BuildingInfoScreen::OnInstantUpgradeButtonClicked(UXButton*) {
    if (WarnIfStorageTooSmall()) {
        return;
    }
    const int price = GameUtils::CrystalCostToInstantUpgrade(nextBuildingInfo);
    // A price that reaches the minimum needs the player's confirmation first. A lower one is
    // confirmed at once by passing true as the dialog's result.
    if (price >= GameConstants::CRYSTAL_SPEND_WARNING_MINIMUM) {
        FinishNowScreen::ShowModalWithNoContract(selectedBuilding,
                                                 Bind(this, &BuildingInfoScreen::ConfirmInstantUpgrade), {}, price);
    } else {
        ConfirmInstantUpgrade(true, {});
    }
}

void BuildingInfoScreen::ConfirmInstantUpgrade(const Cookie& result, const Cookie&) {
    // SpendCrystals must stay last in this condition: a cancelled dialog or a closing screen then
    // ends the call before anything is paid. The price is worked out anew, as the dialog may have
    // been open for a while.
    if (!result || IsClosing() || !GameUtils::SpendCrystals(GameUtils::CrystalCostToInstantUpgrade(nextBuildingInfo))) {
        return;
    }
    // The screen now waits for the old entity to go, which closes it.
    for (UXButton* button : {buttonPrimaryAction, buttonInstantBuy, buttonSwap, upgradeButton}) {
        button->SetEnabled(false);
    }
    allowClose = false;
    ProcessingScreen::Show();

    // Finishing the upgrade can complete a mission, whose collection queues a command of its own.
    // The server must hear of the upgrade first, so that event queues our command early.
    Service::EventManager->RegisterObserver(this, EventId::MissionCollecting);
    SmartEntity* building = selectedBuilding;
    // Both values are recorded before the upgrade starts, because MissionCollecting can arrive
    // during the calls below and HandleInstantUpgradeRequest sends nothing while either is empty.
    instantUpgradeBuildingKey = ScreenHelpers::BuildingKey(building);
    instantUpgradeBuildingUid = nextBuildingInfo->Uid();
    // Runs after success and failure alike. If the mission event has already queued the command,
    // the recorded values are empty again and this sends no second one.
    const auto sendCommand = [this] {
        Service::EventManager->UnregisterObserver(this, EventId::MissionCollecting);
        HandleInstantUpgradeRequest();
    };
    try {
        Service::ISupportController->StartBuildingUpgrade(nextBuildingInfo, building, true);
        Service::ISupportController->BuyOutCurrentBuildingContract(building, false);
    } catch (...) {
        // The crystals are spent, so the server hears of it whatever went wrong here.
        sendCommand();
        // Rethrown so that the caller still learns of the failure; OnPostInstantUpgradeConfirmed
        // is then skipped.
        throw;
    }
    sendCommand();
    OnPostInstantUpgradeConfirmed();
}

bool BuildingInfoScreen::HasPendingInstantUpgrade() const {
    return !instantUpgradeBuildingKey.empty() && !instantUpgradeBuildingUid.empty();
}

void BuildingInfoScreen::HandleInstantUpgradeRequest() {
    if (HasPendingInstantUpgrade()) {
        SendInstantUpgrade("");
    }
}

void BuildingInfoScreen::SendInstantUpgrade(const std::string& tag) {
    // Uses the recorded key and uid rather than selectedBuilding, since the finished upgrade may
    // already have replaced that entity.
    auto* request = New<BuildingInstantUpgradeRequest>(instantUpgradeBuildingKey, instantUpgradeBuildingUid, tag,
                                                       IsNextLevelPrestige());
    Service::ServerAPI->Enqueue(New<BuildingInstantUpgradeCommand>(request));
    // Clearing the pair ends the pending state, which is what keeps a later
    // HandleInstantUpgradeRequest from sending again.
    instantUpgradeBuildingKey.clear();
    instantUpgradeBuildingUid.clear();
}

}  // namespace kelvos
