/*
 * Runs the dialog that offers instant completion, in two modes told apart by noContract. With a
 * contract, OnCreated computes the first price and a clock observer then repeats RefreshData and
 * RefreshView, so price and time left stay in step until the contract is done and the dialog
 * closes itself. Without one, ShowAtPrice stores the caller's price and texts and nothing
 * recomputes them. Paying only closes the dialog with a tag; no crystals are spent here.
 * SetupControls hides the HUD's context buttons for a selected building and Close brings them
 * back.
 */
#include "game/ui/framework/screens/FinishNowScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ContractNames.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

// A null contract forces noContract to true, so the rest of the class may dereference
// currentContract whenever noContract is false. The name is looked up in the body because
// FindDisplayName reads the members set above.
FinishNowScreen::FinishNowScreen(SmartEntity* buildingEntity, Contract* currentContract, bool noContract)
    : AlertScreen(false, std::nullopt, "", "", false),
      buildingEntity(buildingEntity),
      currentContract(currentContract),
      noContract(noContract || !currentContract) {
    displayName = FindDisplayName();
}

FinishNowScreen::FinishNowScreen(std::string perkId)
    : AlertScreen(false, std::nullopt, "", "", false), perkId(std::move(perkId)), noContract(true) {}

void FinishNowScreen::OnCreated() {
    AlertScreen::OnCreated();
    // For a contract this gives the first price before any clock tick; for a fixed price it
    // returns at once.
    RefreshData();
}

FinishNowScreen* FinishNowScreen::CreateFinishNowScreen(SmartEntity* buildingEntity, Contract* currentContract,
                                                        bool noContract, OnScreenModalResult onScreenModalResult,
                                                        const Cookie& modalResultCookie) {
    auto* dialog = New<FinishNowScreen>(buildingEntity, currentContract, noContract);
    dialog->OnModalResult = std::move(onScreenModalResult);
    dialog->ModalResultCookie = modalResultCookie;
    return dialog;
}

FinishNowScreen* FinishNowScreen::CreateFinishNowPerkScreen(const std::string& perkId,
                                                            OnScreenModalResult onScreenModalResult,
                                                            const Cookie& modalResultCookie) {
    auto* dialog = New<FinishNowScreen>(perkId);
    dialog->OnModalResult = std::move(onScreenModalResult);
    dialog->ModalResultCookie = modalResultCookie;
    return dialog;
}

void FinishNowScreen::ShowModal(SmartEntity* selectedBuilding, OnScreenModalResult onModalResult,
                                const Cookie& modalResultCookie) {
    const std::string& key = selectedBuilding->BuildingComp->BuildingTO->Key;
    // Without a running contract the callback is dropped and never called.
    if (Contract* contract = Service::ISupportController->FindCurrentContract(key)) {
        Service::ScreenController->AddScreen(
            CreateFinishNowScreen(selectedBuilding, contract, false, std::move(onModalResult), modalResultCookie));
    }
}

FinishNowScreen* FinishNowScreen::ShowModalWithNoContract(SmartEntity* selectedBuilding,
                                                          OnScreenModalResult onModalResult,
                                                          const Cookie& modalResultCookie, int crystalCost,
                                                          const std::string& title, const std::string& message,
                                                          bool alwaysOnTop) {
    return CreateFinishNowScreen(selectedBuilding, nullptr, true, std::move(onModalResult), modalResultCookie)
        ->ShowAtPrice(crystalCost, title, message, alwaysOnTop);
}

FinishNowScreen* FinishNowScreen::ShowModalPerk(const std::string& perkId, OnScreenModalResult onModalResult,
                                                const Cookie& modalResultCookie, int crystalCost,
                                                const std::string& title, const std::string& message,
                                                bool alwaysOnTop) {
    return CreateFinishNowPerkScreen(perkId, std::move(onModalResult), modalResultCookie)
        ->ShowAtPrice(crystalCost, title, message, alwaysOnTop);
}

FinishNowScreen* FinishNowScreen::ShowModalEpisodeTask(EpisodeTaskVO*, OnScreenModalResult onModalResult,
                                                       const Cookie& modalResultCookie, int crystalCost,
                                                       const std::string& title, const std::string& message,
                                                       bool alwaysOnTop) {
    // The task itself is not kept. The empty perk id makes the payment result true, so a caller
    // that needs to know the task must carry it in the callback or in modalResultCookie.
    return ShowModalPerk("", std::move(onModalResult), modalResultCookie, crystalCost, title, message, alwaysOnTop);
}

FinishNowScreen* FinishNowScreen::ShowAtPrice(int crystalCost, const std::string& customTitle,
                                              const std::string& customMessage, bool alwaysOnTop) {
    // These are set before AddScreen because SetupControls and ComposeMessage read them when the
    // dialog is built.
    crystals = crystalCost;
    titleOverride = customTitle;
    messageOverride = customMessage;
    IsAlwaysOnTop = alwaysOnTop;
    Service::ScreenController->AddScreen(this);
    return this;
}

std::string FinishNowScreen::FindDisplayName() const {
    if (!buildingEntity) {
        return {};
    }
    const BuildingComponent& building = *buildingEntity->BuildingComp;
    // Treating a dialog without a contract as Building keeps the null contract from being read
    // here; the default case is then reached only with a real one.
    switch (noContract ? DeliveryType::Building : currentContract->DeliveryType) {
        case DeliveryType::Building:
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::BuildingPrestige:
        case DeliveryType::UpgradeBuildingPrestige:
            return LangUtils::GetBuildingDisplayName(building.BuildingType);
        case DeliveryType::Creature: {
            // The creature's name comes from the trap the player owns for this building, not from
            // the contract; without a trap the name is empty.
            const CreatureTrapData* trap = Service::CurrentPlayer->GetCreatureTrapForBuilding(building.BuildingTO->Key);
            return trap ? LangUtils::GetTroopDisplayName(
                              Service::StaticDataController->Get<TroopTypeVO>(trap->ChampionUid))
                        : std::string();
        }
        default:
            return ResearchedProductName(*currentContract);
    }
}

void FinishNowScreen::RefreshData() {
    if (noContract) {
        return;
    }
    const DeliveryType delivery = currentContract->DeliveryType;
    const bool prestige =
        ContractUtils::ContractTypeConsumesKobit(ContractUtils::GetContractType(delivery)) == KobitType::Prestige;
    remainingTimeInSec = currentContract->GetRemainingTimeForSim();
    // Contracts that can be sped up via sale are priced by the building function, others by the
    // general one, and both also take whether the contract uses prestige.
    crystals = ContractUtils::CanBeSpedUpViaSale(delivery)
                   ? GameUtils::SecondsToCrystalsForBuilding(remainingTimeInSec, prestige)
                   : GameUtils::SecondsToCrystals(remainingTimeInSec, prestige);
    // Below one second nothing is left to pay for. OnCreated can close the dialog this way before
    // its controls are set up, which is why SetupControls asks IsClosing.
    if (remainingTimeInSec < 1) {
        Close(nullptr);
    }
}

// Also false once BuildingController is gone, which lets Close run during teardown.
bool FinishNowScreen::IsBuildingSelected() const {
    return buildingEntity && Service::BuildingController &&
           Service::BuildingController->SelectedBuilding() == buildingEntity;
}

void FinishNowScreen::SetupControls() {
    if (!noContract) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    }
    // If RefreshData has already closed the dialog, Close has had its turn to restore the context
    // buttons, and hiding them now would leave them hidden.
    if (IsBuildingSelected() && !IsClosing()) {
        Service::UXController->HUD->ShowContextButtons(nullptr);
    }
    // The geometry also decides the layout: with one, RefreshView writes the message to rightLabel
    // instead of centerLabel.
    if (geometry) {
        UXUtils::SetupGeometryForIcon(sprite, geometry);
    }
    const char* titleId = noContract ? "instant_upgrade_confirm_title" : "upgrade_title_FinishNow";
    titleLabel->SetText(titleOverride.empty() ? lang->Get(titleId) : titleOverride);
    labelTimer->SetVisible(false);

    // RefreshData and RefreshView close with nullptr, so paying must give something else even when
    // there is neither a building nor a perk id.
    payButton->Tag = buildingEntity ? Cookie(buildingEntity) : (perkId.empty() ? Cookie(true) : Cookie(perkId));
    ShowButton(payButton, Bind(this, &FinishNowScreen::CloseWithTag));
    AllowThroughInhibitor(CloseButton);
    AllowThroughInhibitor(payButton);
}

std::string FinishNowScreen::ComposeMessage() const {
    if (!messageOverride.empty()) {
        return messageOverride;
    }
    // Must come before currentContract is read below.
    if (noContract) {
        return lang->Get("instant_upgrade_confirm_desc", crystals);
    }
    // In the string tables the id with "units" is the one for buildings.
    const DeliveryType delivery = currentContract->DeliveryType;
    const bool isBuilding =
        delivery == DeliveryType::UpgradeBuilding || delivery == DeliveryType::UpgradeBuildingPrestige;
    const char* id = isBuilding                           ? "upgrade_desc_FinishNow_units"
                     : delivery == DeliveryType::Creature ? "capture_desc_FinishNow_creature"
                                                          : "upgrade_desc_FinishNow";
    return lang->Get(id, GameUtils::GetTimeLabelFromSeconds(remainingTimeInSec), displayName, crystals);
}

void FinishNowScreen::RefreshView() {
    // A dialog that waits in the queue is loaded, but has not yet fetched its elements.
    if (!IsLoaded() || !centerLabel) {
        return;
    }
    // The time left starts at 0, so RefreshData must have run before a contract's dialog reaches
    // this check, or it would close at once.
    if (!noContract && remainingTimeInSec == 0) {
        Close(nullptr);
    }
    (geometry ? rightLabel : centerLabel)->SetText(LangUtils::ProcessStringWithNewlines(ComposeMessage()));
    ShowCrystalCost(COST_GROUP, crystals);
}

void FinishNowScreen::OnViewClockTime(float) {
    // Data goes first so that the labels show this second's price and not the last one's.
    RefreshData();
    RefreshView();
}

void FinishNowScreen::Close(const Cookie& modalResult) {
    // One tick can call Close from both RefreshData and RefreshView; the IsClosing check leaves
    // the buttons alone once closing has begun.
    if (!IsClosing() && IsBuildingSelected()) {
        Service::UXController->HUD->ShowContextButtons(buildingEntity);
    }
    AlertScreen::Close(modalResult);
}

void FinishNowScreen::OnDestroyElement() {
    // The time engine may already be gone when the screens are torn down.
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
