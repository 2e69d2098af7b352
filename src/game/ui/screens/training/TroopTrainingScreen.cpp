/*
 * Sets up, refreshes and tears down the training screen of one building, and lets the player
 * browse to the others. InitScreen builds the whole content for the selected building; browsing
 * runs ResetScreen, changes the building and runs InitScreen again, while the event registrations
 * stay until OnDestroyElement. RefreshView is the common redraw: it recounts the space in use and
 * updates the titles, buttons and queue. Events about contracts and the inventory arrive in
 * OnEvent, and inventory changes also recompute the building's capacity before the redraw.
 */
#include "game/ui/screens/training/TroopTrainingScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/screens/HoldRepeater.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/training/TroopTrainingFilterView.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

// OnScreenLoaded registers and OnDestroyElement unregisters by this one list, which keeps the two
// in step. An event added here also needs its case in OnEvent.
constexpr std::array TRAINING_SCREEN_EVENTS = {
    EventId::TroopRecruited,
    EventId::HeroMobilized,
    EventId::StarshipMobilized,
    EventId::ContractInvalidForStorage,
    EventId::InventoryTroopUpdated,
    EventId::InventoryHeroUpdated,
    EventId::InventorySpecialAttackUpdated,
    EventId::DenyUserInput,
    EventId::ScreenClosing,
};

// Barracks, factories and cantinas all deliver into the starports.
bool DeliversToStarports(BuildingType type) {
    return type == BuildingType::Barracks || type == BuildingType::Factory || type == BuildingType::Cantina;
}

}  // namespace

TroopTrainingScreen::TroopTrainingScreen(SmartEntity* selectedBuilding)
    : SelectedBuildingScreen("gui_troop_training", selectedBuilding),
      filterView(New<TroopTrainingFilterView>(this)),
      holdRepeater(New<HoldRepeater>()) {
    // The buildings are gathered type by type, and browsing follows this order, so the barracks
    // come before the factories. A building under construction or upgrade cannot train and is left
    // out.
    for (const BuildingType type : {BuildingType::Barracks, BuildingType::Factory, BuildingType::Cantina,
                                    BuildingType::FleetCommand, BuildingType::HeroMobilizer}) {
        for (SmartEntity* building : Service::BuildingLookupController->GetBuildingListByType(type)) {
            if (!ContractUtils::IsBuildingConstructing(building) && !ContractUtils::IsBuildingUpgrading(building)) {
                availableTrainerBuildings.emplace_back(building);
            }
        }
    }
}

// The table is built on the first call and then shared. The lookup throws for a delivery type
// without an entry, and deliveryType must already be set by UpdateTotalTrainingSpace. An empty
// field has a meaning: no unit gives instructions without inserted words, and no disclaimer makes
// InitDisclaimer show none. Heroes need no queue texts because UpdateBuildingCapacity returns
// early for them.
const TroopTrainingScreen::KindTexts& TroopTrainingScreen::Texts() const {
    static const std::map<DeliveryType, KindTexts> TEXTS = {
        {DeliveryType::Infantry,
         {.unit = "TROOP",
          .queueFull = "BARRACKS_FULL",
          .queueCapacity = "training_barracks_capacity",
          .queueEmpty = "BARRACKS_EMPTY",
          .housing = "training_infantry_capacity",
          .noRoom = "s_SlotsFullTroopsDesc",
          .disclaimer = "prestige_disclaimer_train_troop",
          .prestigeHint = "non_prestige_barracks_message"}},
        {DeliveryType::Vehicle,
         {.unit = "VEHICLE",
          .queueFull = "FACTORY_FULL",
          .queueCapacity = "training_factory_capacity",
          .queueEmpty = "FACTORY_EMPTY",
          .housing = "training_vehicle_capacity",
          .noRoom = "s_SlotsFullVehicleDesc",
          .disclaimer = "prestige_disclaimer_train_vehicle",
          .prestigeHint = "non_prestige_factory_message"}},
        {DeliveryType::Mercenary,
         {.unit = "MERCENARY",
          .queueFull = "CANTINA_FULL",
          .queueCapacity = "training_cantina_capacity",
          .queueEmpty = "CANTINA_EMPTY",
          .housing = "training_mercenary_capacity",
          .noRoom = "s_SlotsFullMercenaryDesc",
          .prestigeHint = "non_prestige_barracks_message"}},
        {DeliveryType::Starship,
         {.instructions = "SELECT_STARSHIP",
          .queueFull = "STARSHIP_COMMAND_FULL",
          .queueCapacity = "training_starship_command_capacity",
          .queueEmpty = "STARSHIP_COMMAND_EMPTY",
          .housing = "training_starship_capacity",
          .noRoom = "s_SlotsFullShipsDesc",
          .disclaimer = "prestige_disclaimer_train_starship",
          .prestigeHint = "non_prestige_starship_message"}},
        {DeliveryType::Hero,
         {.instructions = "s_SelectHeroTitle",
          .housing = "training_hero_capacity",
          .noRoom = "s_SlotsFullBody",
          .disclaimer = "prestige_disclaimer_train_hero",
          .prestigeHint = "non_prestige_hero_message"}},
    };
    return TEXTS.at(deliveryType);
}

// The layout has a second set of some elements for heroes: "BtnFinish" becomes "BtnFinishHeroes"
// on the hero screen and stays as it is on the others.
std::string TroopTrainingScreen::ForKind(const std::string& element) const {
    return IsHeroScreen() ? element + "Heroes" : element;
}

void TroopTrainingScreen::OnScreenLoaded() {
    if (!selectedBuilding || !selectedBuilding->BuildingComp) {
        DestroyScreen();
        return;
    }
    Service::BuildingController->CancelEditModeTimer();
    InitAnimator();
    InitScreen();
    // The events are registered after InitScreen, so that no handler runs before the labels and
    // grids are there.
    for (const EventId id : TRAINING_SCREEN_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

void TroopTrainingScreen::InitScreen() {
    // This comes first because it sets deliveryType, on which the texts chosen in the later steps
    // depend. The counters below it are cleared since this method also runs for each building
    // browsed to, and the last one has left its values behind.
    UpdateTotalTrainingSpace();
    trainingSpace = 0;
    housingSpace = 0;
    housingSpaceTotal = 0;
    totalSecondsLeft = 0;
    blockedContract = false;
    queuedUnits.clear();

    ui.Show("HeroTraining", IsHeroScreen());
    ui.Show("TroopTraining", !IsHeroScreen());
    ui.HideAll({"SpriteTroopSelectScrollRight", "SpriteTroopSelectScrollLeft", "SpriteStarshipSelectScrollRight",
                "SpriteStarshipSelectScrollLeft"});

    // The order matters: InitTabs walks the eligible roles and resets currentTab, and so has to
    // come after the roles are known and before the item grid is built for that tab.
    InitEligibleDeployables();
    InitTabs();
    InitLabels();
    InitButtons();
    InitTroopItemGrids();
    InitQueueItemGrid();
    InitArmyTable();
    InitSampleUI();
    InitDisclaimer();

    prestigeBuildingMessageShown = false;
    repositionNextFrame = true;
    ObserveFrames(true);
}

void TroopTrainingScreen::UpdateTotalTrainingSpace() {
    deliveryType = ContractUtils::GetTroopContractTypeByBuilding(buildingInfo);
    trainingSpaceTotal = buildingInfo->Storage();
    // Heroes stay in the building that mobilized them.
    if (IsHeroScreen()) {
        // Each stored hero takes up room that can no longer be used for training: a building with
        // storage 3 and heroes filling 1 has 2 left.
        trainingSpaceTotal -= Service::CurrentPlayer->Inventory->Hero->GetTotalStorageAmount();
    }
}

void TroopTrainingScreen::InitTabs() {
    const bool hasFilter = !IsStarshipScreen() && !IsHeroScreen();
    currentTab = TroopTab::All;
    filterView->OnScreenLoaded();
    filterView->SetFilterVisibility(hasFilter);
    if (!hasFilter) {
        return;
    }
    // The filter view drops its callback in OnDestroy, so it is set again each time the tabs are
    // built.
    filterView->SetOnOptionClickedCallback(Bind(this, &TroopTrainingScreen::OnTroopTabClicked));
    int order = 0;
    filterView->AddFilterItem("TROOP_TAB_ALL", order++, TroopTab::All);
    for (const TroopRole role : eligibleTroopRoles) {
        // Workers and technicians have no class of their own.
        const TroopTab tab = GameUtils::ConvertTroopRoleToTab(role);
        // The order number is raised only when a tab is added, so skipped roles leave no gap: with
        // "All" at 0, a skipped role and then a real one, the real one gets 1.
        if (tab != TroopTab::All) {
            filterView->AddFilterItem(Concat("trp_class_", role), order++, tab);
        }
    }
    // The label is looked up among the added items, so "All" must have been added before. The grid
    // is laid out once, after the last item.
    filterView->UpdateFilterButtonLabelText(TroopTab::All);
    filterView->RepositionDropdownGrid();
}

void TroopTrainingScreen::OnTroopTabClicked(UXButton* button) {
    HideSubmenu();
    // The tab is stored before the grid is rebuilt. The old items and their map are cleared first,
    // and the collection is forced in between, so that they can be freed before the new ones are
    // made.
    currentTab = button->Tag.As<TroopTab>();
    troopItemGrid->Clear();
    sampleTrainingMap.clear();
    Service::Engine->ForceGarbageCollection();
    InitTroopItemGrids();

    const bool filtered = currentTab != TroopTab::All;
    ui.ShowText("LabelUnitClassHint", filtered ? lang->Get(Concat("trp_class_hint_", currentTab)) : "", filtered);
}

void TroopTrainingScreen::InitLabels() {
    // SetupPerksButton and RefreshView use this label without a check, so it must be set before
    // either of them runs.
    titleLabel = ui.Label(ForKind("DialogTrainingTitle"));
    if (IsHeroScreen()) {
        ui.SetText("LabelAvailableHeroes", lang->Get("AVAILABLE_HEROES"));
    } else {
        ui.Hide("LabelUnitClassHint");
    }
    const KindTexts& texts = Texts();
    regularInstructions = texts.unit.empty() ? lang->Get(texts.instructions)
                                             : lang->Get(texts.instructions, lang->Get(texts.unit),
                                                         LangUtils::GetBuildingVerb(buildingInfo->Type()));
    specialInstructionsCounterMax = 0;
    specialInstructionsTroopUid.clear();
}

void TroopTrainingScreen::InitButtons() {
    SelectedBuildingScreen::InitButtons();
    finishButton = ui.OnClick(ForKind("BtnFinish"), Bind(this, &TroopTrainingScreen::OnFinishButtonClicked));

    ui.SetText("LabelCurrentArmyTitle", lang->Get("training_current_army"));
    ui.SetText("LabelBtnEditArmy", lang->Get("training_remove_troops"));
    ui.OnClick("BtnEditArmy", Bind(this, &TroopTrainingScreen::OnAdjustArmyClicked));
    ui.SetText("LabelBtnAddSpecial", lang->Get("training_special_submenu"));
    ui.OnClick("BtnAddSpecial", Bind(this, &TroopTrainingScreen::OnSpecialSubmenuButtonClicked));

    const bool canBrowse = availableTrainerBuildings.size() > 1;
    // The last argument becomes the button's tag, the step that OnPrevOrNextButtonClicked reads.
    // With a single building there is nowhere to go, and both buttons are hidden.
    ui.OnClick("BtnHeroPrev", Bind(this, &TroopTrainingScreen::OnPrevOrNextButtonClicked), -1)->SetVisible(canBrowse);
    ui.OnClick("BtnHeroNext", Bind(this, &TroopTrainingScreen::OnPrevOrNextButtonClicked), 1)->SetVisible(canBrowse);
}

void TroopTrainingScreen::SetupPerksButton() {
    // Either the plain title or the group with the perks button is visible. RefreshView writes the
    // same text into both, so it need not know which one is shown.
    const bool perkApplies = Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo);
    titleLabel->SetVisible(!perkApplies);
    ui.Show("TitleGroupPerks", perkApplies);
    ui.OnClick("btnPerksTroopTraining", Bind(this, &TroopTrainingScreen::OnPerksButtonClicked), buildingInfo);
}

void TroopTrainingScreen::InitDisclaimer() {
    // All three are hidden first because the screen may have shown one of them for the building
    // before.
    ui.HideAll({"LabelPrestigeTitleDisclaimPerks", "LabelPrestigeTitleDisclaimHeroes",
                "LabelPrestigeTitleDisclaimTroopTraining"});
    SmartEntity* headquarters = Service::BuildingLookupController->GetCurrentHQ();
    // The disclaimer is for a building without prestige under a headquarters that has it. Without
    // a headquarters there is nothing to compare with, and none is shown.
    const bool lagsBehind =
        headquarters && headquarters->BuildingComp->BuildingType->Prestige() && !buildingInfo->Prestige();
    if (!lagsBehind || Texts().disclaimer.empty()) {
        return;
    }
    std::string label = IsHeroScreen() ? "LabelPrestigeTitleDisclaimHeroes" : "LabelPrestigeTitleDisclaimTroopTraining";
    // A perk decides over the kind of screen: a hero building with a perk uses the perks label,
    // because the plain title is hidden then.
    if (Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo)) {
        label = "LabelPrestigeTitleDisclaimPerks";
    }
    ui.ShowText(label, lang->Get(Texts().disclaimer));
}

void TroopTrainingScreen::RefreshView() {
    // ResetScreen sets the grid to null, so a refresh that arrives between a reset and the next
    // setup is ignored, as is one during closing.
    if (!troopItemGrid || IsClosing()) {
        return;
    }
    ReopenCachedSubmenu();
    const std::string title = LangUtils::GetBuildingInfoString(buildingInfo);
    titleLabel->SetText(title);
    ui.SetText("DialogTrainingTitlePerks", title);
    UpdateBuildingCapacity();
    UpdateHousingSpace();
    UpdateAllTroopButtonStates();
    UpdateTrainingLabels();
    RedrawQueueItems();
}

void TroopTrainingScreen::UpdateBuildingCapacity() {
    if (IsHeroScreen()) {
        return;
    }
    std::string titleId = Texts().queueEmpty;
    std::string value;
    // With 20 places, 0 used gives the empty text, 6 gives the capacity text with both numbers,
    // and 20 gives the full text without numbers. The full test comes first, so a building with no
    // places reads as full and not as empty.
    if (trainingSpace >= trainingSpaceTotal) {
        titleId = Texts().queueFull;
    } else if (trainingSpace > 0) {
        titleId = Texts().queueCapacity;
        value = lang->Get("training_capacity_total", trainingSpace, trainingSpaceTotal);
    }
    ui.SetText("LabelBarracksCapacityA", lang->Get(titleId));
    ui.SetText("LabelBarracksCapacityB", value);
}

// Works in two stages on the same member: housingSpace first holds what is stored, and the finish
// button is decided from it; then the queues are added for the label. With 40 stored, 10 in this
// queue and room for 50, the button is enabled (40 + 10 <= 50). If another barracks has 15 queued,
// the label then shows 65 of 50, and the button stays as it was.
void TroopTrainingScreen::UpdateHousingSpace() {
    const BuildingType type = buildingInfo->Type();
    if (DeliversToStarports(type)) {
        GameUtils::GetStarportTroopCounts(housingSpace, housingSpaceTotal);
    } else {
        const Inventory& inventory = *Service::CurrentPlayer->Inventory;
        InventoryStorage* storage = IsHeroScreen() ? inventory.Hero : inventory.SpecialAttack;
        housingSpace = storage->GetTotalStorageAmount();
        housingSpaceTotal = storage->GetTotalStorageCapacity();
    }
    // Finishing now delivers only this building's queue, so the others do not count against it.
    finishButton->SetEnabled(housingSpace + trainingSpace <= housingSpaceTotal);

    // The selected building is normally in this list too, so its own queue is added here and must
    // not be added separately. Buildings count together if they are of the same type or both
    // deliver to the starports: a barracks includes the factories, but a fleet command includes
    // just its own kind.
    for (SmartEntity* trainer : availableTrainerBuildings) {
        const BuildingType other =
            trainer->BuildingComp ? trainer->BuildingComp->BuildingType->Type() : BuildingType::Invalid;
        if (other == type || (DeliversToStarports(other) && DeliversToStarports(type))) {
            housingSpace += ContractUtils::CalculateSpaceOccupiedByQueuedTroops(trainer);
        }
    }
    const std::string label = ForKind("LabelCurrentlyTraining");
    ui.SetText(label + "A", lang->Get(Texts().housing));
    ui.SetText(label + "B", lang->Get("training_capacity_total", housingSpace, housingSpaceTotal));
}

void TroopTrainingScreen::OnPrevOrNextButtonClicked(UXButton* button) {
    // A building that was left out of the list, for instance because it is being upgraded, has no
    // index, and browsing from it does nothing.
    const int index = IndexOf(availableTrainerBuildings, selectedBuilding.Get());
    if (index < 0) {
        return;
    }
    SmartEntity* next = availableTrainerBuildings[ScreenHelpers::BrowseIndex(index, button->Tag.As<int>(),
                                                                             CountOf(availableTrainerBuildings))];
    HideSubmenu();
    // The old content is torn down before the building changes, and InitScreen then fills empty
    // lists. Without the reset the units and roles of both buildings would be mixed.
    ResetScreen();
    Service::Engine->ForceGarbageCollection();
    SetSelectedBuilding(next);
    InitScreen();
    RefreshView();
}

EatResponse TroopTrainingScreen::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::TroopRecruited:
        case EventId::StarshipMobilized:
        case EventId::HeroMobilized:
        case EventId::ContractInvalidForStorage:
            // Contract events come for every building, so those of the others are skipped. The
            // flag passed on is false just for a contract that the storage could not take.
            if (!IsClosing() && cookie.As<ContractEventData>()->Entity == selectedBuilding) {
                CheckTroopContract(id != EventId::ContractInvalidForStorage);
            }
            break;
        case EventId::InventoryTroopUpdated:
        case EventId::InventorySpecialAttackUpdated:
        case EventId::InventoryHeroUpdated:
            if (!IsClosing()) {
                OnInventoryUpdated(id, cookie);
            }
            break;
        case EventId::ScreenClosing:
            // The event is sent for other screens as well; the timers stop only when this very
            // screen closes.
            if (cookie.TryAs<TroopTrainingScreen>() == this) {
                StopTimers();
            }
            break;
        case EventId::DenyUserInput:
            // Otherwise a button that is still held down would go on repeating while input is
            // denied.
            KillRepeatTimers();
            break;
        default:
            break;
    }
    // The base class gets every event too, including those handled above.
    return SelectedBuildingScreen::OnEvent(id, cookie);
}

void TroopTrainingScreen::OnInventoryUpdated(EventId id, const Cookie& cookie) {
    // On the hero screen a change in the stored heroes also changes the building's capacity, so
    // this must come before the redraw that shows it.
    UpdateTotalTrainingSpace();
    RefreshView();
    const std::string unitUid = cookie.As<std::string>();
    // An empty id names no unit, so no row of the army table is updated.
    if (!unitUid.empty()) {
        UpdateArmyTable(unitUid, id);
    }

    // The flourish plays just for the storage that this screen fills: heroes on the hero screen,
    // special attacks on the starship screen and troops on the rest. A change in another storage
    // still refreshes the numbers.
    EventId ownStorageEvent = EventId::InventoryTroopUpdated;
    if (IsHeroScreen()) {
        ownStorageEvent = EventId::InventoryHeroUpdated;
    } else if (IsStarshipScreen()) {
        ownStorageEvent = EventId::InventorySpecialAttackUpdated;
    }
    if (id == ownStorageEvent) {
        SetTrigger(IsHeroScreen() ? "FlourishHeroTraining" : "FlourishTroopTraining");
    }
}

void TroopTrainingScreen::DisableTroopItemScrolling() {
    if (troopItemGrid) {
        troopItemGrid->SetIsScrollable(false);
    }
}

void TroopTrainingScreen::DisableTabSelection() {
    filterView->SetFilterButtonEnabledState(false);
}

// Runs both when the screen closes and again from ResetScreen, so each step has to bear being
// repeated. InitScreen turns the frame updates back on after browsing.
void TroopTrainingScreen::StopTimers() {
    ObserveFrames(false);
    KillRepeatTimers();
    GameUtils::EnsureTimerKilled(armyFlourishTimer);
    GameUtils::EnsureTimerKilled(submenuDelayTimer);
}

void TroopTrainingScreen::ResetScreen() {
    StopTimers();
    // The grids are taken by address so that the members themselves become null, which RefreshView
    // and DisableTroopItemScrolling test for. The army table is not among them; it is kept until
    // the screen is destroyed.
    for (Ref<UXGrid>* grid : {&troopItemGrid, &primarySubmenuGrid, &specialSubmenuGrid, &queueItemGrid}) {
        ScreenHelpers::ClearList(*grid);
        *grid = nullptr;
    }
    // This empties the filter view but does not end its use: InitTabs loads the same object again
    // for the next building.
    filterView->OnDestroy();
    eligibleDeployables.clear();
    eligibleTroopRoles.clear();
    eligibleSamples.clear();
    specialSamples.clear();
    sampleUpgradeGroups.clear();
    sampleTrainingMap.clear();
    ScreenHelpers::DestroyProjector(activeProjector);
    for (Ref<GeometryProjector>& projector : heroSlotProjectors) {
        ScreenHelpers::DestroyProjector(projector);
    }
}

void TroopTrainingScreen::OnDestroyElement() {
    ResetScreen();
    // Browsing leaves the registrations alone, so they are ended here, and the base class is torn
    // down after everything that belongs to this screen.
    for (const EventId id : TRAINING_SCREEN_EVENTS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    ScreenHelpers::ClearList(armyTable);
    armyTable = nullptr;
    upgradeGroupToRemoveOnClose.clear();
    SelectedBuildingScreen::OnDestroyElement();
}

}  // namespace kelvos
