/*
 * Runs the research lab screen from loading to teardown, switching between a troop mode and an
 * equipment mode. Loading fetches both grids, wires the mode tabs and registers for two events,
 * then SetResearchMode does the first fill. From there RefreshScreen rebuilds the filter tabs and
 * the grids, while RefreshGrids refills the grids alone and keeps the chosen filter. The contract
 * watcher calls UpdateContractTimers, which redraws one card's progress or, once the time is up,
 * refills the grids. Both refresh paths read researchMode, so it has to be set before either runs.
 */
#include "game/ui/screens/units/TroopUpgradeScreen.h"

#include "game/board/ArmoryController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ContractWatcher.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/ArmoryScreen.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// The watcher gets its callback before the grids exist. UpdateContractTimers returns at once while
// there is no active contract, and the lookup is left to RefreshGrids.
TroopUpgradeScreen::TroopUpgradeScreen(SmartEntity* trainingBuilding)
    : SelectedBuildingScreen("gui_upgrade_troops", trainingBuilding),
      research(New<ContractWatcher>(Bind(this, &TroopUpgradeScreen::UpdateContractTimers))) {}

void TroopUpgradeScreen::OnCreated() {
    SelectedBuildingScreen::OnCreated();
    if (buildingInfo) {
        RefreshDeployableData();
    }
}

void TroopUpgradeScreen::OnScreenLoaded() {
    // Leaving here means the grids and filterHelper are still null and no observer is registered,
    // so teardown can't assume a finished load.
    if (!selectedBuilding || !selectedBuilding->BuildingComp) {
        DestroyScreen();
        return;
    }
    troopGrid = ui.Grid("TroopCapacityGrid", "TroopItemTemplate");
    equipmentGrid = ui.Grid("EquipmentGrid", "EquipmentItemTemplate");
    equipmentGrid->DupeOrdersAllowed = true;
    InitButtons();
    // Has to run before the badge flags are cleared below, because it reads
    // AllowShowEquipmentTabBadge to decide whether the jewel shows.
    InitModeTabs();
    Service::EventManager->RegisterObserver(this, {EventId::ContractCompleted, EventId::InventoryUnlockUpdated});
    SetResearchMode(TroopUpgradeScreenMode::Troops);

    // The badges have done their job once the lab has been opened.
    Service::ArmoryController->AllowShowEquipmentTabBadge = false;
    Service::DeployableShardUnlockController->AllowResearchBuildingBadging = false;
    Service::EventManager->SendEvent(EventId::TroopUpgradeScreenOpened);
}

void TroopUpgradeScreen::InitModeTabs() {
    const bool hasArmory = ArmoryUtils::PlayerHasArmory();
    UXCheckbox* troopsTab = ui.Checkbox("Btn1");
    // The state is set before the handler is attached, so this initial selection doesn't start a
    // refresh; OnScreenLoaded makes the first SetResearchMode call itself.
    troopsTab->SetSelected(true);
    troopsTab->OnSelected = Bind(this, &TroopUpgradeScreen::OnTroopsTabClicked);
    UXCheckbox* equipmentTab = ui.Checkbox("Btn2");
    equipmentTab->SetSelected(false);
    equipmentTab->OnSelected = Bind(this, &TroopUpgradeScreen::OnEquipmentTabClicked);
    // Btn2 and Btn2Dim stand in for each other: with an armory the real tab is live, without one
    // the dimmed button takes the tap and just shows an error.
    equipmentTab->SetVisible(hasArmory);
    equipmentTab->SetEnabled(hasArmory);
    UXButton* lockedTab = ui.OnClick("Btn2Dim", Bind(this, &TroopUpgradeScreen::OnEquipmentTabDimClicked));
    lockedTab->SetVisible(!hasArmory);
    lockedTab->SetEnabled(!hasArmory);

    ui.SetText("LabelBtn1", lang->Get("RESEARCH_LAB_TROOPS_TAB"));
    ui.SetText("LabelBtn2", lang->Get("RESEARCH_LAB_EQUIPMENT_TAB"));
    ui.SetText("LabelBtn2Dim", lang->Get("RESEARCH_LAB_EQUIPMENT_TAB"));
    ui.SetText("LabelMessage1", lang->Get("RESEARCH_EQUIPMENT_TAB_NEW"));
    ui.SetText("LabelMessage", lang->Get("RESEARCH_EQUIPMENT_TAB_NEW"));
    ui.Hide("ContainerJewel1");
    ArmoryController* armory = Service::ArmoryController;
    ui.Show("ContainerJewel", armory->AllowShowEquipmentTabBadge && armory->DoesUserHaveAnyUpgradableEquipment());
}

// The handler is also told about deselection. Acting on that too would let the tab being switched
// off set its own mode.
void TroopUpgradeScreen::OnTroopsTabClicked(UXCheckbox*, bool selected) {
    if (selected) {
        SetResearchMode(TroopUpgradeScreenMode::Troops);
    }
}

void TroopUpgradeScreen::OnEquipmentTabClicked(UXCheckbox*, bool selected) {
    if (selected) {
        ui.Hide("ContainerJewel");
        SetResearchMode(TroopUpgradeScreenMode::Equipment);
    }
}

void TroopUpgradeScreen::OnEquipmentTabDimClicked() {
    ScreenHelpers::ShowError("EQUIPMENT_RESEARCH_LOCKED");
}

void TroopUpgradeScreen::SetResearchMode(TroopUpgradeScreenMode mode) {
    // Stored first, since RefreshScreen at the end picks the tab helper and the grid to fill from
    // this field.
    researchMode = mode;
    const bool equipment = mode == TroopUpgradeScreenMode::Equipment;
    for (const char* title : {"LabelSelectTroop", "LabelSelectTroopPerks"}) {
        ui.SetText(title, lang->Get(equipment ? "UPGRADE_EQUIPMENT" : "UPGRADE_UPGRADE_TROOPS"));
    }
    // The two scroll views lie on top of each other, and the empty one would take the drags.
    troopGrid->GetParent()->SetActive(!equipment);
    equipmentGrid->GetParent()->SetActive(equipment);
    RefreshScreen();
}

// Tabs come before grids because filling the equipment grid reads filterHelper->CurrentTab. The
// new helper starts on its All tab, so a call here drops the player's filter.
void TroopUpgradeScreen::RefreshScreen() {
    RefreshFilterTabs();
    RefreshGrids();
}

void TroopUpgradeScreen::RefreshFilterTabs() {
    // Null on the first pass. Later the old helper must be destroyed before the pointer is
    // overwritten with its successor.
    if (filterHelper) {
        filterHelper->Destroy();
    }
    const bool equipment = researchMode == TroopUpgradeScreenMode::Equipment;
    ui.Label("LabelBtn1")->SetTextColor(equipment ? UXUtils::COLOR_NAV_TAB_DISABLED : UXUtils::COLOR_NAV_TAB_ENABLED);
    ui.Label("LabelBtn2")->SetTextColor(equipment ? UXUtils::COLOR_NAV_TAB_ENABLED : UXUtils::COLOR_NAV_TAB_DISABLED);
    if (equipment) {
        SetFilterToEquipment();
    } else {
        SetFilterToTroops();
    }
}

// Offers a tab just for kinds that have cards, plus All unconditionally. With Infantry and Vehicle
// in eligibleTroopTypes and hasStarships false, the map holds three titles: All, Infantry and
// Vehicle.
void TroopUpgradeScreen::SetFilterToTroops() {
    OrderedMap<int, std::string> titles;
    const auto addTab = [&](TroopTab tab, const char* titleId, bool hasCards) {
        if (hasCards) {
            titles[ToInt(tab)] = lang->Get(titleId);
        }
    };
    addTab(TroopTab::All, "TROOP_TAB_ALL", true);
    addTab(TroopTab::Hero, "TROOP_TAB_HEROES", eligibleTroopTypes.contains(TroopType::Hero));
    addTab(TroopTab::Infantry, "TROOP_TAB_INFANTRY", eligibleTroopTypes.contains(TroopType::Infantry));
    addTab(TroopTab::Vehicle, "TROOP_TAB_VEHICLES", eligibleTroopTypes.contains(TroopType::Vehicle));
    addTab(TroopTab::Starship, "TROOP_TAB_STARSHIPS", hasStarships);
    addTab(TroopTab::Mercenary, "TROOP_TAB_MERCENARIES", eligibleTroopTypes.contains(TroopType::Mercenary));
    addTab(TroopTab::Creature, "TROOP_TAB_CREATURES", eligibleTroopTypes.contains(TroopType::Creature));
    filterHelper = New<TroopTabHelper>();
    // The callback is RefreshGrids and not RefreshScreen, which would destroy this helper during
    // its own click and put the filter back to All.
    filterHelper->CreateTabs(this, Bind(this, &TroopUpgradeScreen::RefreshGrids), titles, ToInt(TroopTab::All));
}

void TroopUpgradeScreen::SetFilterToEquipment() {
    filterHelper = New<EquipmentTabHelper>();
    filterHelper->CreateTabs(this, Bind(this, &TroopUpgradeScreen::RefreshGrids), ArmoryScreen::EquipmentTabTitles(),
                             ToInt(EquipmentTab::All));
}

// Empties both grids but fills just the one for the current mode. The cards are rebuilt from
// scratch, so any progress bar on them returns with the next timer update.
void TroopUpgradeScreen::RefreshGrids() {
    troopGrid->Clear();
    equipmentGrid->Clear();
    // Placed between clearing and filling, so the discarded cards can be reclaimed before new ones
    // are created.
    Service::Engine->ForceGarbageCollection();

    UXGrid* grid = troopGrid;
    if (researchMode == TroopUpgradeScreenMode::Equipment) {
        grid = equipmentGrid;
        PopulateEquipmentGrid();
    } else {
        PopulateTroopGrid();
    }
    // The scroll back to the start waits in the callback until the items have been repositioned, a
    // frame later.
    grid->RepositionItemsFrameDelayed([](AbstractUXList* list) { list->Scroll(0.0f); });

    research->CheckActiveContract(selectedBuilding);
    // One that is only waiting for its delivery would rebuild the grids ten times a second.
    if (research->ActiveContract() && research->ActiveContract()->GetRemainingTimeForView() < 1) {
        research->DisableTimers();
    }
}

// When the time runs out, RefreshGrids sees the same remaining time below 1 and disables the
// timers, so the rebuild isn't repeated on each tick. The finished contract is then picked up
// through OnEvent.
void TroopUpgradeScreen::UpdateContractTimers() {
    Contract* contract = research->ActiveContract();
    if (!contract) {
        return;
    }
    if (contract->GetRemainingTimeForView() < 1) {
        RefreshGrids();
    } else if (contract->DeliveryType == DeliveryType::UpgradeEquipment) {
        UpdateEquipmentProgress(contract);
    } else {
        UpdateTroopProgress(contract);
    }
}

// The suffix selects the card's elements: "Equipment" leads to pBarUpgradeTimeEquipment and
// LabelpBarUpgradeTimeEquipment. The bar fills as time passes, so 150 seconds left of 600 gives 1
// - 0.25 = 0.75.
void TroopUpgradeScreen::ShowProgress(const ElementScope& card, const std::string& suffix, Contract* contract) {
    const int remaining = contract->GetRemainingTimeForView();
    UXSlider* bar = card.Slider("pBarUpgradeTime" + suffix);
    bar->SetVisible(true);
    bar->SetValue(1.0f - ScreenHelpers::Fraction(remaining, contract->TotalTime));
    card.ShowText("LabelpBarUpgradeTime" + suffix, GameUtils::GetTimeLabelFromSeconds(remaining));
}

bool TroopUpgradeScreen::CompareBySortOrder(IUpgradeableVO* a, IUpgradeableVO* b) {
    // A sort may compare an element with itself, which is no clash, hence the a != b test. Two
    // records that share an order are logged, and neither counts as smaller, which keeps the
    // comparison strict.
    if (a != b && a->Order() == b->Order()) {
        Service::Logger->WarnFormat("Upgradable {0} matches order ({1}) of {2}", a->Uid(), a->Order(), b->Uid());
    }
    return a->Order() < b->Order();
}

EatResponse TroopUpgradeScreen::OnEvent(EventId id, const Cookie& cookie) {
    // The id is tested before the cookie is read, because the cookie is taken as ContractEventData
    // for ContractCompleted alone.
    const bool levelsChanged =
        id == EventId::InventoryUnlockUpdated ||
        (id == EventId::ContractCompleted && ScreenHelpers::AffectsResearch(cookie.As<ContractEventData>()->Contract));
    if (levelsChanged && !IsClosing()) {
        // Levels are refreshed before the cards are drawn from them. Equipment needs no such step,
        // as PopulateEquipmentGrid collects its list anew.
        RefreshDeployableData();
        RefreshGrids();
    }
    return SelectedBuildingScreen::OnEvent(id, cookie);
}

void TroopUpgradeScreen::OnDestroyElement() {
    // The ids must match those registered in OnScreenLoaded; an event added there belongs here as
    // well.
    Service::EventManager->UnregisterObserver(this, {EventId::ContractCompleted, EventId::InventoryUnlockUpdated});
    // Stopped before the grids are cleared, since its callback can refill them.
    research->Destroy();
    ScreenHelpers::ClearList(troopGrid);
    ScreenHelpers::ClearList(equipmentGrid);
    if (filterHelper) {
        filterHelper->Destroy();
    }
    eligibleDeployables.clear();
    equipmentToDisplay.clear();
    SelectedBuildingScreen::OnDestroyElement();
}

}  // namespace kelvos
