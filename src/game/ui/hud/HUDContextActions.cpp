/*
 * Carries out what the player picks on a selected building's context buttons. A click arrives with
 * an action id in the button's Tag, and RunContextAction either performs the action or answers a
 * screen, which the click handler adds after announcing the click. Cancelling and finishing
 * contracts can pass through a modal, so their callbacks get the building back as a Cookie and
 * look its contract up afresh. ShowContextButtons is called after changes that leave the building
 * selected, so that its buttons match the new state.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/BuildingController.h"
#include "game/board/ChampionController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/BILoggingController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/screens/SquadBuildingScreen.h"
#include "game/squads/screens/SquadIntroScreen.h"
#include "game/squads/screens/SquadUpgradeScreen.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/CancelScreen.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/armory/ArmoryScreen.h"
#include "game/ui/screens/armory/PrestigeScreen.h"
#include "game/ui/screens/armory/TrapCreatureSwapScreen.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"
#include "game/ui/screens/building/GeneratorScreens.h"
#include "game/ui/screens/building/HQUpgradeScreen.h"
#include "game/ui/screens/building/HousingScreens.h"
#include "game/ui/screens/building/NavigationCenterInfoScreen.h"
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"
#include "game/ui/screens/building/ShieldGeneratorScreens.h"
#include "game/ui/screens/building/SliderControl.h"
#include "game/ui/screens/building/StorageScreens.h"
#include "game/ui/screens/building/TrainingBuildingScreens.h"
#include "game/ui/screens/building/TrapInfoScreen.h"
#include "game/ui/screens/building/TurretInfoScreen.h"
#include "game/ui/screens/building/TurretUpgradeScreen.h"
#include "game/ui/screens/building/WallUpgradeScreen.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/ui/screens/units/ChampionInfoScreen.h"
#include "game/ui/screens/units/TroopUpgradeScreen.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// A visitor is not shown what another player is training, housing or has unlocked.
bool IsPrivateToOwner(BuildingType type) {
    // A type listed here gets the plain info screen when the base is visited, even if
    // CreateInfoScreen has a special screen for it. A new building type that reveals its owner's
    // progress belongs in this list.
    constexpr std::array PRIVATE_TYPES = {
        BuildingType::Barracks, BuildingType::Factory, BuildingType::FleetCommand,     BuildingType::Squad,
        BuildingType::Starport, BuildingType::Cantina, BuildingType::NavigationCenter, BuildingType::Armory,
    };
    return Contains(PRIVATE_TYPES, type);
}

// Serves both Info and Upgrade, told apart by forUpgrade. The champion is found through the
// platform's building type.
ScreenBase* CreateChampionScreen(SmartEntity* platform, bool forUpgrade) {
    TroopTypeVO* champion =
        Service::ChampionController->FindChampionTypeIfPlatform(platform->BuildingComp->BuildingType);
    return New<ChampionInfoScreen>(platform, champion, forUpgrade);
}

// Picks the screen by building type, and a type without a case gets the general info screen in
// upgrade mode. Some classes serve two purposes through their flag: TurretUpgradeScreen takes
// false here and true for a swap, while TrapInfoScreen and ArmoryUpgradeScreen take true here and
// false for plain info.
ScreenBase* CreateUpgradeScreen(SmartEntity* building) {
    switch (building->BuildingComp->BuildingType->Type()) {
        case BuildingType::HQ:
            return New<HQUpgradeScreen>(building);
        case BuildingType::Barracks:
        case BuildingType::Factory:
        case BuildingType::FleetCommand:
        case BuildingType::HeroMobilizer:
        case BuildingType::Cantina:
            return New<TrainingUpgradeScreen>(building);
        case BuildingType::ChampionPlatform:
            return CreateChampionScreen(building, true);
        case BuildingType::Squad:
            return New<SquadUpgradeScreen>(building);
        case BuildingType::Starport:
            return New<StarportUpgradeScreen>(building);
        case BuildingType::Wall:
            return New<WallUpgradeScreen>(building);
        case BuildingType::Turret:
            return New<TurretUpgradeScreen>(building, false);
        case BuildingType::Resource:
            return New<GeneratorUpgradeScreen>(building);
        case BuildingType::Storage:
            return New<StorageUpgradeScreen>(building);
        case BuildingType::ShieldGenerator:
            return New<ShieldGeneratorUpgradeScreen>(building);
        case BuildingType::Trap:
            return New<TrapInfoScreen>(building, true);
        case BuildingType::NavigationCenter:
            return New<NavigationCenterUpgradeScreen>(building);
        case BuildingType::Armory:
            return New<ArmoryUpgradeScreen>(building, true);
        default:
            return New<BuildingInfoScreen>(building, true);
    }
}

ScreenBase* CreateTurretSwapScreen(SmartEntity* turret) {
    ScreenBase* screen = New<TurretUpgradeScreen>(turret, true);
    // Joins the turret type and the planet with a bar, so a turret "abc" on planet "xyz" is logged
    // as "abc|xyz".
    const std::string message =
        Concat(turret->BuildingComp->BuildingType->Uid(), "|", Service::CurrentPlayer->PlanetId());
    Service::BILoggingController->TrackGameAction("UI_base", "turret_swap", message, "", 1);
    return screen;
}

// Accepts a null building and answers null for it, so callbacks can pass on a Cookie that held no
// building and need only test the contract.
Contract* CurrentContractOf(const SmartEntity* building) {
    return building ? Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key)
                    : nullptr;
}

}  // namespace

void HUD::OnContextButtonClicked(UXButton* button) {
    // A Tag that is not a string becomes an empty id, which matches no action. The click event is
    // still sent in that case.
    const std::string contextId = button->Tag.TryAs<std::string>().value_or("");
    SmartEntity* building = Service::BuildingController->SelectedBuilding();
    if (!building) {
        // Nothing can be done without a selection, so this only gathers facts for the log. The
        // highlight may itself be null, which is written as "null".
        const UXElement* highlight = Service::UXController->MiscElementsManager->GetButtonHighlight();
        Service::Logger->ErrorFormat(
            "HUD.OnContextButtonClicked: SelectedBuilding is null. button.Tag is {0}. "
            "MiscElementManager.buttonHighlight visiblity is {1}.",
            contextId, highlight ? Concat(highlight->Visible()) : "null");
        return;
    }
    // The action runs before the event goes out, so observers of the click see its effects. The
    // building is held in a local because an action such as Stash clears the selection.
    ScreenBase* screen = RunContextAction(contextId, building);
    Service::EventManager->SendEvent(EventId::ContextButtonClicked, button->Tag);
    if (screen) {
        Service::ScreenController->AddScreen(screen);
    }
}

// Answers the screen that the action asks for, if any; the caller adds it after announcing the click.
ScreenBase* HUD::RunContextAction(const std::string& contextId, SmartEntity* building) {
    // True if the id equals any of the names given. contextId is a std::string, so this compares
    // text and not pointers.
    const auto is = [&contextId](auto... ids) { return ((contextId == ids) || ...); };

    // The ids in this first group answer a screen, though Info can also answer null. Those in the
    // chain below act at once and fall through to the null at the end, as does an unknown id.
    if (is("Info")) {
        return CreateInfoScreen(building);
    }
    if (is("Upgrade")) {
        return CreateUpgradeScreen(building);
    }
    if (is("Train", "Build", "Hire", "Commission", "Mobilize")) {
        return New<TroopTrainingScreen>(building);
    }
    if (is("Upgrade_Troops")) {
        return New<TroopUpgradeScreen>(building);
    }
    if (is("Inventory")) {
        return CreatePrizeInventoryScreen();
    }
    if (is("Swap")) {
        return CreateTurretSwapScreen(building);
    }
    if (is("Armory")) {
        return New<ArmoryScreen>(building);
    }
    if (is("Prestige")) {
        return New<PrestigeScreen>();
    }
    if (is("Champion", "Creature_Trap_Capture")) {
        return New<TrapCreatureSwapScreen>(building);
    }

    if (is("Move")) {
        Service::EventManager->SendEvent(EventId::UserWantedEditBaseState, false);
    } else if (is("Credits", "Materials", "Contraband")) {
        Service::ICurrencyController->CollectCurrency(building);
    } else if (is("Cancel")) {
        CancelContractOnBuilding(building);
    } else if (is("Finish_Now")) {
        MaybeShowFinishContractScreen(building);
    } else if (is("Clear")) {
        Service::BuildingController->StartClearingSelectedBuilding();
    } else if (is("Buy_Kobit")) {
        ShowKobitPurchaseScreen();
    } else if (is("Repair")) {
        Service::ChampionController->StartChampionRepair(building);
    } else if (is("Trap_Rearm")) {
        TrapUtils::RearmSingleTrap(building);
    } else if (is("Trap_RearmAll")) {
        TrapUtils::RearmAllTraps();
    } else if (is("Creature_Trap_Recapture")) {
        TrapUtils::RearmCreatureTrap(building);
    } else if (is("RequestTroops", "RequestTroopsPaid")) {
        Service::SquadController->ShowTroopRequestScreen({}, false);
    } else if (is("Squad")) {
        SlideSquadScreenOpen();
    } else if (is("Join")) {
        OpenJoinSquadPanel();
    } else if (is("SelectRow")) {
        SelectWallGroup(building);
    } else if (is("RotateWall")) {
        Service::BuildingController->RotateCurrentSelection(building);
    } else if (is("Stash")) {
        // Deselects the building when done, so this action does not refresh the context buttons.
        StashSelection(building);
    } else if (is("RaidDefend")) {
        Service::BILoggingController->TrackGameAction("UI_raid", "start", "context", "", 1);
        Service::RaidDefenseController->StartCurrentRaidDefense();
    } else if (is("NextRaid", "RaidBriefing")) {
        Service::BILoggingController->TrackGameAction("UI_raid_briefing", "open", "context", "", 1);
        Service::RaidDefenseController->ShowRaidInfo();
    } else if (is("Navigate")) {
        // The view change is requested first and the event follows, telling observers that the
        // galaxy was opened from a context button.
        Service::GalaxyViewController->GoToGalaxyView();
        Service::EventManager->SendEvent(EventId::GalaxyOpenByContextButton);
    }
    return nullptr;
}

ScreenBase* HUD::CreateInfoScreen(SmartEntity* building) {
    const BuildingType type = building->BuildingComp->BuildingType->Type();
    // Checked before the switch, so that a visitor never reaches the detailed screens of these
    // types. Other buildings show the same screen to visitors and owners.
    if (GameUtils::IsVisitingBase() && IsPrivateToOwner(type)) {
        return New<BuildingInfoScreen>(building);
    }
    switch (type) {
        case BuildingType::Barracks:
        case BuildingType::Factory:
        case BuildingType::Cantina:
            return New<TrainingInfoScreen>(building);
        case BuildingType::FleetCommand:
            return New<StarshipInfoScreen>(building);
        case BuildingType::ChampionPlatform:
            return CreateChampionScreen(building, false);
        case BuildingType::Squad:
            OpenSquadBuildingInfoScreen(building);
            // The squad screen has already been added by the call above, before the click event.
            // Null keeps the caller from adding a second one.
            return nullptr;
        case BuildingType::Starport:
            return New<StarportInfoScreen>(building);
        case BuildingType::Turret:
            return New<TurretInfoScreen>(building);
        case BuildingType::Resource:
            return New<GeneratorInfoScreen>(building);
        case BuildingType::Storage:
            return New<StorageInfoScreen>(building);
        case BuildingType::ShieldGenerator:
            return New<ShieldGeneratorInfoScreen>(building);
        case BuildingType::Trap:
            return New<TrapInfoScreen>(building, false);
        case BuildingType::NavigationCenter:
            return New<NavigationCenterInfoScreen>(building);
        case BuildingType::Armory:
            return New<ArmoryUpgradeScreen>(building, false);
        default:
            return New<BuildingInfoScreen>(building);
    }
}

void HUD::OnDisabledContextButtonClicked(UXButton* button) {
    // Rearm all is the one disabled button that explains itself; a tap on any other is ignored.
    if (button->Tag == Cookie("Trap_RearmAll")) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get("traps_error_all_rearmed"));
    }
}

void HUD::OpenSquadBuildingInfoScreen(SmartEntity* building) {
    constexpr const char* INTRO_SEEN_PREF = "siv";
    // Read once, before the preference is written below, so that both decisions rest on the same
    // value.
    const bool introSeen = Service::SharedPlayerPrefs->GetPref<std::string>(INTRO_SEEN_PREF) == "1";
    // The intro is for a player who has not seen it and has no squad. Either condition alone leads
    // to the regular squad screen.
    if (introSeen || Service::SquadController->StateManager->GetCurrentSquad()) {
        Service::ScreenController->AddScreen(New<SquadBuildingScreen>(building));
    } else {
        Service::ScreenController->AddScreen(New<SquadIntroScreen>());
    }
    // Set whichever screen was opened. A squad member who never saw the intro is marked too, and
    // will not get it after leaving the squad.
    if (!introSeen) {
        Service::SharedPlayerPrefs->SetPref(INTRO_SEEN_PREF, "1");
    }
}

ScreenBase* HUD::CreatePrizeInventoryScreen() {
    // The look marks the newest crate that the inventory shows, and never goes back.
    const PrizeInventory* prizes = Service::CurrentPlayer->Prizes;
    // The larger value wins, so the mark cannot move back. With 500 stored and a newest shown
    // receipt of 450, it stays 500; with 620 it becomes 620. Missing prizes or crates count as 0,
    // which also keeps the stored mark.
    const uint32_t seen = std::max(Service::SharedPlayerPrefs->GetPref<uint32_t>("HQInvLastViewTime"),
                                   prizes && prizes->Crates ? prizes->Crates->NewestShownReceipt() : 0u);
    Service::SharedPlayerPrefs->SetPref("HQInvLastViewTime", Concat(seen));
    Service::SharedPlayerPrefs->SetPref("niinv", "0", SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC);
    // Both events follow the preference writes, so an observer that reads the preferences finds
    // the new values.
    Service::EventManager->SendEvent(EventId::HUDInventoryScreenOpened);
    Service::EventManager->SendEvent(EventId::NumInventoryItemsNotViewedUpdated);
    return New<PrizeInventoryScreen>();
}

// Only asks. The cancelling is done in OnCancelModalResult once the modal closes.
void HUD::CancelContractOnBuilding(SmartEntity* selectedBuilding) {
    CancelScreen::ShowModal(selectedBuilding, Bind(this, &HUD::OnCancelModalResult), nullptr);
}

void HUD::OnCancelModalResult(const Cookie& result, const Cookie&) {
    auto* building = result.TryAs<SmartEntity>();
    // Looked up again because the contract may have ended while the modal was open. A result
    // without a building also gives null here and cancels nothing.
    Contract* contract = CurrentContractOf(building);
    if (!contract) {
        return;
    }
    // Troop training is cancelled by product, while other contracts are cancelled as the
    // building's current one, so the two need different calls.
    if (ContractUtils::IsTroopType(ContractUtils::GetContractType(contract->DeliveryType))) {
        Service::ISupportController->CancelTroopTrainContract(contract->ProductUid, building);
    } else {
        Service::ISupportController->CancelCurrentBuildingContract(contract, building);
    }
    // The cancelled contract changes which actions apply, so the buttons are built again.
    ShowContextButtons(building);
}

void HUD::MaybeShowFinishContractScreen(SmartEntity* selectedBuilding) {
    Contract* contract = CurrentContractOf(selectedBuilding);
    if (!contract) {
        return;
    }
    // Small sums are spent without asking, and a cost equal to the minimum already asks. If the
    // minimum were 50, a cost of 49 would finish at once and 50 would open the modal.
    if (ContractUtils::GetCrystalCostToFinishContract(contract) < GameConstants::CRYSTAL_SPEND_WARNING_MINIMUM) {
        // Calls the modal's own callback directly, with the building as the result, so both routes
        // share the same spending code.
        FinishContractOnBuilding(selectedBuilding, nullptr);
    } else {
        FinishNowScreen::ShowModal(selectedBuilding, Bind(this, &HUD::FinishContractOnBuilding), nullptr);
    }
}

// Takes the crystals first and finishes the contract only if that succeeded. It is reached
// directly for small costs and from FinishNowScreen for larger ones, so it finds the contract
// itself.
void HUD::FinishContractOnBuilding(const Cookie& result, const Cookie&) {
    auto* building = result.TryAs<SmartEntity>();
    Contract* contract = CurrentContractOf(building);
    if (!ContractUtils::SpendCrystalsToFinishContract(contract)) {
        return;
    }
    if (ContractUtils::IsTroopType(ContractUtils::GetContractType(contract->DeliveryType))) {
        // The crystals were taken above, and this flag tells the support controller so, to keep
        // the buyout from charging a second time.
        Service::ISupportController->BuyoutAllTroopTrainContracts(building, /*alreadySpentCrystals=*/true);
    } else {
        Service::ISupportController->BuyOutCurrentBuildingContract(building, /*sendBackendCommand=*/true);
    }
    // The player may have selected something else while the modal was open, and that building's
    // buttons must not be replaced with these.
    if (building == Service::BuildingController->SelectedBuilding()) {
        ShowContextButtons(building);
    }
}

void HUD::SelectWallGroup(SmartEntity* selectedBuilding) {
    Service::BuildingController->SelectAdjacentWalls(selectedBuilding);
    // The selection has grown from one wall to a group, so the buttons are built again for it.
    ShowContextButtons(selectedBuilding);
}

// Moves the selected buildings into the stash and then updates the tray. The steps are ordered:
// lower a lifted building, copy the selection, stash each building, refresh the counts and
// deselect last.
void HUD::StashSelection(SmartEntity* building) {
    BuildingController* buildings = Service::BuildingController;
    // Puts down a building that is still lifted by a move before it is stashed.
    buildings->EnsureLoweredLiftedBuilding();

    // Copied into a list of its own, so the loop does not depend on the controller's selection
    // while buildings are being stashed.
    std::vector<SmartEntity*> selection;
    if (buildings->NumSelectedBuildings() > 1) {
        selection = buildings->GetAdditionalSelectedBuildings();
    }
    selection.push_back(building);

    std::vector<std::string> uids;
    for (SmartEntity* selected : selection) {
        // Read before the building is stashed and kept as a copy, so the refresh below does not
        // need the entity.
        const std::string uid = selected->BuildingComp->BuildingType->Uid();
        // Keeps each type once. Four walls of one type and a turret make five StashBuilding calls
        // but only two refreshes.
        if (!Contains(uids, uid)) {
            uids.push_back(uid);
        }
        Service::BaseLayoutToolController->StashBuilding(selected);
    }
    // Runs after the whole selection is stashed, so each count is refreshed once with its final
    // value and not once per building.
    for (const std::string& uid : uids) {
        BaseLayoutToolView->RefreshStashedBuildingCount(uid);
    }
    buildings->EnsureDeselectSelectedBuilding();
}

}  // namespace kelvos
