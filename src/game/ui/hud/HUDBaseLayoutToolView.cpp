/*
 * Runs the HUD's side of the base layout tool: the tray of stashed buildings, the save, cancel,
 * stash-all and quick-stash buttons, and the ways out of the tool. The stash itself belongs to
 * BaseLayoutToolController; handlers here change it first and then redraw the tray from its map.
 * What shows is decided by the element names in the HUD's current HudConfig, so visibility changes
 * edit that set and call RefreshView. Initialize has to run before the other drawing methods,
 * since it binds the labels, grid and buttons they use. The same code serves the home base and the
 * war base, told apart by the game state.
 */
#include "game/ui/hud/HUDBaseLayoutToolView.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/values/HudConfig.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/AlertWithCheckBoxScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "game/views/world/editing/BaseLayoutToolController.h"

namespace kelvos {
namespace {

constexpr const char* SKIP_CANCEL_PREF = "SkipBLTCancel";
constexpr const char* SKIP_SAVE_PREF = "SkipBLTSave";
constexpr const char* ENTER_TOOL_BUTTON = "BtnActivateStash";

// Only the exact string "1" counts as set; a pref holding anything else reads as not set.
bool IsLayoutPrefSet(const char* name) {
    return Service::SharedPlayerPrefs->GetPref<std::string>(name) == "1";
}

// Asks the state machine afresh on every call, so the answer changes as soon as the state does.
// Whatever depends on it has to run before the tool is left.
bool IsEditingWarBase() {
    return Service::GameStateMachine->IsIn<WarBaseEditorState>();
}

// The war base's analytics are filed under the war and the squad.
void LogLayoutAction(const char* action, const char* message, const char* warBaseAction) {
    // At home the message goes out as given. In the war base the message is dropped, and the war
    // id and squad id take the places of the category and the message.
    if (!IsEditingWarBase()) {
        Service::BILoggingController->TrackGameAction("UI_edit_mode", action, message);
        return;
    }
    const SquadWarData* war = Service::SquadController->WarManager->CurrentSquadWar;
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    // Either record may be absent, for instance after the war has ended or the player has left the
    // squad, so an empty id is sent instead.
    Service::BILoggingController->TrackGameAction(war ? war->WarId : "", warBaseAction, squad ? squad->SquadID : "");
}

// Only clearing an obstacle and hiring a Kobit cost anything inside the tool.
bool CanSpendOnInLayoutTool(const SmartEntity* building) {
    const BuildingType type = building->BuildingComp->BuildingType->Type();
    // With 4 of 5 Kobits there is room to hire and a selected hut counts as a spend; with 5 of 5
    // it does not. A Clearable counts in both cases.
    const bool canHire = Service::CurrentPlayer->CurrentKobitsAmount() < Service::CurrentPlayer->MaxKobitsAmount();
    return type == BuildingType::Clearable || (type == BuildingType::KobitHut && canHire);
}

}  // namespace

HUDBaseLayoutToolView::HUDBaseLayoutToolView(HUD* hud) : hud(hud) {}

void HUDBaseLayoutToolView::Initialize() {
    // Pairs of element name and string id. The title set here is only a starting value, because
    // ConfigureBaseLayoutToolStateHUD rewrites it for the kind of base being edited.
    static constexpr std::pair<const char*, const char*> CAPTIONS[] = {
        {"LabelTitleTopLeft", "blt_title"},
        {"LabelStashInstructions", "blt_tray_instructions"},
        {"LabelMessageCountBattleActivateStash", "s_New"},
        {"LabelBtnCancelStash", "btn_Cancel"},
        {"LabelActivateStash", "blt_btn"},
        {"LabelBtnSaveLayout", "btn_Save"},
        {"LabelBtnStashAll", "blt_stash_all_btn"},
        {"LabelStashMode", "blt_quick_stash"},
    };
    const ElementScope ui(hud);
    for (const auto& [label, stringId] : CAPTIONS) {
        ui.SetText(label, Service::Lang->Get(stringId));
    }
    SelectedBuildingLabel = ui.SetText("LabelContextDescriptionStash", "");
    bltTitleLabel = ui.Label("LabelTitleTopLeft");
    stashInstructionsLabel = ui.Label("LabelStashInstructions");
    stashTray = ui.Sprite("SpriteStashTray");
    stashedBuildingsGrid = ui.Grid("StashGrid", "StashTemplate");
    // Cards are ordered by level plus StashOrder, and two types can reach the same sum: level 3
    // with order 100 and level 2 with order 101 both give 103. The grid has to accept such ties.
    stashedBuildingsGrid->DupeOrdersAllowed = true;

    ui.OnClick(ENTER_TOOL_BUTTON, Bind(this, &HUDBaseLayoutToolView::OnEnterBLTButtonClicked));
    ui.OnClick("BtnCancelStash", Bind(this, &HUDBaseLayoutToolView::CancelBaseLayoutTool));
    ui.OnClick("BtnStashAll", Bind(this, &HUDBaseLayoutToolView::OnStashAllButtonClicked));
    ui.OnClick("BtnStashMode", Bind(this, &HUDBaseLayoutToolView::OnStashModeClicked));
    ui.OnClick("BtnInfoWarBE", [](UXButton* button) { Service::SquadController->WarManager->ShowInfoScreen(button); });
    // The button is kept because RefreshSaveLayoutButtonStatus changes its look whenever the tray
    // changes.
    saveLayoutButton = ui.OnClick("BtnSaveLayout", Bind(this, &HUDBaseLayoutToolView::OnSaveButtonClicked));
}

// Hands the tool's elements to the HUD's generic list, which shows each one just while the current
// set holds its name. An element left out here would not react to the names that the methods below
// add and remove.
void HUDBaseLayoutToolView::AddHUDBaseLayoutToolElements(std::vector<Ref<UXElement>>& genericConfigElements) {
    for (const char* name :
         {ENTER_TOOL_BUTTON, "StashPanelHolder", "SpriteStashTray", "BtnCancelStash", "BtnSaveLayout", "BtnStashAll",
          "BtnStashMode", "LabelTitleTopLeft", "LabelStashInstructions", "BtnInfoWarBE"}) {
        genericConfigElements.emplace_back(hud->GetElement<UXElement>(name));
    }
}

void HUDBaseLayoutToolView::RegisterObservers() {
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingPurchaseModeStarted, EventId::BuildingPurchaseModeEnded, EventId::BuildingSelected,
               EventId::BuildingDeselected});
    // The war phase matters only in the war base editor, so that state must already be current
    // when this is called. The later priority lets observers of default priority deal with the
    // phase change first, which OnWarPhaseChanged relies on when it looks at the squad.
    if (IsEditingWarBase()) {
        Service::EventManager->RegisterObserver(this, EventId::WarPhaseChanged, EventPriority::AfterDefault);
    }
}

void HUDBaseLayoutToolView::UnregisterObservers() {
    Service::EventManager->UnregisterObserver(
        this, {EventId::BuildingSelected, EventId::BuildingDeselected, EventId::WarPhaseChanged});
}

EatResponse HUDBaseLayoutToolView::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingPurchaseModeStarted:
            IsBuildingPendingPurchase = true;
            // This edits the live set of the HUD, and the edit stays invisible until RefreshView.
            // The entry button goes away so that the tool can't be entered with a purchase still
            // pending.
            hud->CurrentHudConfig->Remove(ENTER_TOOL_BUTTON);
            hud->RefreshView();
            break;
        case EventId::BuildingPurchaseModeEnded:
            IsBuildingPendingPurchase = false;
            // With the tool switched off by the game constants, the button must not come back
            // merely because a purchase ended.
            if (!GameConstants::DISABLE_BASE_LAYOUT_TOOL) {
                hud->CurrentHudConfig->Add(ENTER_TOOL_BUTTON);
                hud->RefreshView();
            }
            break;
        case EventId::BuildingSelected:
        case EventId::BuildingDeselected:
            // Buildings are also selected outside the tool, where the tray and its currency
            // display have no part. The controller is checked for null first, since these events
            // can arrive without one.
            if (Service::BaseLayoutToolController && Service::BaseLayoutToolController->IsBaseLayoutModeActive) {
                RefreshInstructionLabel();
                RefreshCurrencyTray(id == EventId::BuildingSelected);
            }
            break;
        case EventId::WarPhaseChanged:
            OnWarPhaseChanged(cookie);
            break;
        default:
            break;
    }
    // The events are never consumed, so other observers get them too.
    return EatResponse::NotEaten;
}

void HUDBaseLayoutToolView::ConfigureBaseLayoutToolStateHUD() {
    // A new set is built on each call, since the HUD keeps the very object it is given and
    // RefreshCurrencyTray edits it in place. Currency names added during an earlier visit
    // therefore don't carry over.
    auto* config =
        New<HudConfig>(std::vector<std::string>{"BtnCancelStash", "BtnSaveLayout", "BtnStashAll", "BtnStashMode",
                                                "StashPanelHolder", "SpriteStashTray", "LabelTitleTopLeft"});
    bltTitleLabel->SetText(Service::Lang->Get(IsEditingWarBase() ? "WAR_BASE_LAYOUT_TITLE" : "blt_title"));
    if (IsEditingWarBase()) {
        config->Add("BtnInfoWarBE");
    }
    hud->ConfigureControls(config);
}

void HUDBaseLayoutToolView::RefreshNewJewelStatus() {
    // The "new" jewel stays until the BLTSeen pref is "1".
    ElementScope(hud).Show("ContainerJewelBattleActivateStash", !IsLayoutPrefSet("BLTSeen"));
}

// The hint shows only while nothing is selected, and its wording follows the quick-stash flag. It
// has to be called again after a change to either.
void HUDBaseLayoutToolView::RefreshInstructionLabel() {
    const bool show = !Service::BuildingController->SelectedBuilding();
    stashInstructionsLabel->SetVisible(show);
    if (show) {
        const bool quick = Service::BaseLayoutToolController->IsQuickStashModeEnabled;
        stashInstructionsLabel->SetText(Service::Lang->Get(quick ? "blt_tray_quickmode_on" : "blt_tray_instructions"));
    }
}

void HUDBaseLayoutToolView::RefreshCurrencyTray(bool selected) {
    HudConfig* config = hud->CurrentHudConfig;
    // On deselection the controller isn't asked at all. A selection event that finds no selected
    // building is treated like a deselection.
    const SmartEntity* building = selected ? Service::BuildingController->SelectedBuilding() : nullptr;
    if (!building) {
        // The other three lie inside it.
        config->Remove("Currency");
    } else {
        // Selecting an obstacle adds all four names; selecting a building that costs nothing here
        // removes all four. Every selection settles each name, so names left behind by a
        // deselection do no harm.
        for (const char* name : {"Currency", "CrystalsKobits", "Kobits", "Crystals"}) {
            if (CanSpendOnInLayoutTool(building)) {
                config->Add(name);
            } else {
                config->Remove(name);
            }
        }
    }
    hud->RefreshView();
}

void HUDBaseLayoutToolView::RefreshStashModeCheckBox() {
    const bool quick = Service::BaseLayoutToolController->IsQuickStashModeEnabled;
    const ElementScope ui(hud);
    ui.Show("SpriteCheckStashMode", quick);
    // In quick mode a tap stashes a building, so none may stay in hand. A lifted building is put
    // down first, and only then is the selection dropped.
    if (quick) {
        Service::BuildingController->EnsureLoweredLiftedBuilding();
        Service::BuildingController->EnsureDeselectSelectedBuilding();
    }
    // The check mark has just appeared or vanished, so the table must lay out its items again. The
    // hint comes last because the deselection above affects it.
    ui.Table("StashModeBtnTable")->RepositionItems();
    RefreshInstructionLabel();
}

// It stays clickable, so that a tap can explain what is missing.
void HUDBaseLayoutToolView::RefreshSaveLayoutButtonStatus() {
    // The look follows the number of cards in the tray, while a tap on the button asks the
    // controller's own stash through WarnOfUnfinishedBase. The tray must therefore be up to date
    // before this is called.
    if (stashedBuildingsGrid->Count() > 0) {
        saveLayoutButton->VisuallyDisableButton();
    } else {
        saveLayoutButton->VisuallyEnableButton();
    }
}

float HUDBaseLayoutToolView::GetStashedBuildingTrayHeight() const {
    return stashTray->Height();
}

// A card carries its building type as its tag, and the uid is that of the type, so one card stands
// for all stashed buildings of that type. Returns -1 when the type has no card.
int HUDBaseLayoutToolView::GetGridIndexOfBuildingUID(const std::string& buildingUID) const {
    for (int index = 0; index < stashedBuildingsGrid->Count(); ++index) {
        if (stashedBuildingsGrid->GetItem(index)->Tag.As<BuildingTypeVO>()->Uid() == buildingUID) {
            return index;
        }
    }
    return -1;
}

// Brings one card into line with the controller's map, so the map must be changed first. Going
// from 0 to 1 creates the card, 1 to 2 or 2 to 1 rewrites the number, and 1 to 0 removes the card.
void HUDBaseLayoutToolView::RefreshStashedBuildingCount(const std::string& buildingUID) {
    // A type without a card gives index -1, and the code below takes a null card to mean that
    // there is none.
    UXElement* card = stashedBuildingsGrid->GetItem(GetGridIndexOfBuildingUID(buildingUID));
    const auto* stashed = Find(Service::BaseLayoutToolController->StashedBuildingMap(), buildingUID);
    const int count = stashed ? CountOf(*stashed) : 0;
    // Tells OnRepositionComplete where to scroll: to this card if the type is still stashed, or
    // back to the old position if its last building has left the tray.
    addedBuildingCardUID = count > 0 ? buildingUID : "";
    // The position has to be read before cards come or go, because the new layout shifts it.
    lastScrollPosition = stashedBuildingsGrid->GetCurrentScrollPosition(true);

    // A count of 3 with a card present changes only the number, so no new layout is needed. A
    // count of 1 without a card, or of 0 with one, changes the row and does need it.
    const bool cardComesOrGoes = (count > 0) != (card != nullptr);
    if (count > 0 && card) {
        ElementScope(hud, buildingUID).SetText("LabelQuantityStash", Concat(count));
    } else if (count > 0) {
        CreateBuildingTrayItem(Service::StaticDataController->Get<BuildingTypeVO>(buildingUID), count);
    } else if (card) {
        // Losing the first card resets the scroll view, and a glide on top of that would look like a jolt.
        if (stashedBuildingsGrid->GetSortedIndex(card) == 0) {
            // Smooth movement is turned on again in OnRepositionComplete, which is sure to be
            // requested here because a card is going.
            stashedBuildingsGrid->SetAnimateSmoothly(false);
        }
        // The card leaves the grid before it is destroyed, so the grid never holds a dead element.
        stashedBuildingsGrid->RemoveItem(card);
        hud->DestroyElement(card);
    }
    RefreshSaveLayoutButtonStatus();
    if (cardComesOrGoes) {
        // Scrolling waits for the callback, since positions and indices are right only after the
        // delayed layout.
        stashedBuildingsGrid->RepositionItemsFrameDelayed(Bind(this, &HUDBaseLayoutToolView::OnRepositionComplete));
    }
}

// Builds the card from the grid's template, with the type's uid as its name. The uid also scopes
// the lookups of its parts, so a type must not get a second card; RefreshStashedBuildingCount
// calls this only when there is none.
void HUDBaseLayoutToolView::CreateBuildingTrayItem(BuildingTypeVO* building, int count) {
    const std::string uid = building->Uid();
    UXElement* card = stashedBuildingsGrid->CloneTemplateItem(uid);
    // GetGridIndexOfBuildingUID reads this tag from every card, so it must be set before the card
    // joins the grid.
    card->Tag = building;

    const ElementScope ui(hud, uid);
    UXCheckbox* checkbox = ui.Checkbox("CheckboxStash");
    // The click handler learns from this tag which type to take out of the stash.
    checkbox->Tag = uid;
    checkbox->OnSelected = Bind(this, &HUDBaseLayoutToolView::OnStashedBuildingClicked);
    checkbox->Selected(false);
    ui.SetText("LabelQuantityStash", Concat(count))->Tag = uid;
    // A prestige building shows the prestige sprite in place of its level text.
    ui.ShowText("LabelBldgLevelStash", LangUtils::GetLevelText(building), !building->Prestige());
    ui.Show("SpriteStashPrestige", building->Prestige());

    ProjectorConfig* config = ProjectorUtils::GenerateBuildingConfig(building, ui.Sprite("SpriteBldgStash"));
    // The tray shows still pictures of the buildings, without their animations.
    config->AnimPreference = AnimationPreference::NoAnimation;
    ProjectorUtils::GenerateProjector(config);
    // The sort key is level plus StashOrder: with an order of 100, level 1 gets 101 and level 4
    // gets 104.
    stashedBuildingsGrid->AddItem(card, building->Lvl() + building->StashOrder());
}

void HUDBaseLayoutToolView::OnRepositionComplete(AbstractUXList* list) {
    // Done before the early return, so smooth movement comes back even when the row is too short
    // to scroll.
    ResetScrollViewAfterFullRefresh();
    if (!list || !stashedBuildingsGrid->IsGridComponentScrollable()) {
        return;
    }
    if (addedBuildingCardUID.empty()) {
        stashedBuildingsGrid->Scroll(lastScrollPosition);
    } else {
        // The index is looked up only now, after the layout has settled. The uid is cleared in the
        // same step, so a later layout doesn't jump to this card again.
        stashedBuildingsGrid->ScrollToItem(GetGridIndexOfBuildingUID(std::exchange(addedBuildingCardUID, {})));
    }
}

void HUDBaseLayoutToolView::RefreshWholeStashTray() {
    const auto& stash = Service::BaseLayoutToolController->StashedBuildingMap();
    if (stash.empty()) {
        stashedBuildingsGrid->Clear();
        return;
    }
    for (const auto& [uid, buildings] : stash) {
        // An entry can remain in the map after its last building has gone. Otherwise the first
        // building speaks for the whole group, since all of them share one card.
        if (!buildings.empty()) {
            RefreshStashedBuildingCount(buildings.front()->BuildingComp->BuildingTO->Uid);
        }
    }
    // Many cards may have arrived at once, so they take their places without gliding. The callback
    // turns smooth movement on again after the layout.
    stashedBuildingsGrid->SetAnimateSmoothly(false);
    stashedBuildingsGrid->RepositionItemsFrameDelayed(
        Bind(this, &HUDBaseLayoutToolView::ResetScrollViewAfterFullRefresh));
}

void HUDBaseLayoutToolView::ResetScrollViewAfterFullRefresh() {
    stashedBuildingsGrid->SetAnimateSmoothly(true);
    stashedBuildingsGrid->UpdateScrollArrows();
}

void HUDBaseLayoutToolView::ClearStashedBuildingTray() {
    // The grid exists only after Initialize, and a call before that does nothing.
    if (stashedBuildingsGrid) {
        stashedBuildingsGrid->Clear();
        stashedBuildingsGrid->RepositionItems();
        stashedBuildingsGrid->HideScrollArrows();
    }
}

void HUDBaseLayoutToolView::OnEnterBLTButtonClicked() {
    if (Service::BILoggingController) {
        Service::BILoggingController->TrackGameAction("UI_edit_mode", "enter", {});
    }
    Service::GameStateMachine->SetState(New<BaseLayoutToolState>());
}

void HUDBaseLayoutToolView::OnStashAllButtonClicked() {
    // The stash is filled first, because the tray is redrawn from the controller's map.
    Service::BaseLayoutToolController->StashAllBuildings();
    LogLayoutAction("stash_all", "", "WarBE_stash_all");
    RefreshWholeStashTray();
}

void HUDBaseLayoutToolView::OnStashModeClicked() {
    // A reference to the controller's own flag, so the flip takes effect there and
    // RefreshStashModeCheckBox reads the new value.
    bool& quick = Service::BaseLayoutToolController->IsQuickStashModeEnabled;
    quick = !quick;
    RefreshStashModeCheckBox();
}

void HUDBaseLayoutToolView::OnStashedBuildingClicked(UXCheckbox* checkBox, bool selected) {
    // A change to unselected takes nothing out of the stash.
    if (selected) {
        UnstashBuilding(checkBox->Tag.As<std::string>());
        // Taking a building out ends quick mode. The flag is already false when the check box is
        // refreshed, so that refresh doesn't deselect the building just placed.
        if (std::exchange(Service::BaseLayoutToolController->IsQuickStashModeEnabled, false)) {
            RefreshStashModeCheckBox();
        }
    }
    // The card acts as a button.
    checkBox->Selected(false);
}

void HUDBaseLayoutToolView::UnstashBuilding(const std::string& buildingUID) {
    BaseLayoutToolController* tool = Service::BaseLayoutToolController;
    SmartEntity* selected = Service::BuildingController->SelectedBuilding();
    // If a building of the same type is selected and can be stamped, the next one is stamped from
    // it. Otherwise the building is placed afresh, and the camera pans to it.
    if (selected && selected->BuildingComp->BuildingType->Uid() == buildingUID && tool->IsBuildingStampable(selected)) {
        tool->StampUnstashBuildingByUID(buildingUID);
    } else {
        tool->UnstashBuildingByUID(buildingUID, /*returnToOriginalPosition=*/false, /*stampable=*/true,
                                   /*panToBuilding=*/true, /*playLoweredSound=*/true);
    }
    // The controller has already changed the stash, so the card now gets the new number or
    // disappears. The selection is read again below, because unstashing may have changed it.
    RefreshStashedBuildingCount(buildingUID);
    hud->ShowContextButtons(Service::BuildingController->SelectedBuilding());
}

// The handler receives the dialog's result and whether the box to skip future questions was
// ticked. Nothing happens at once; the caller's work goes on in that handler.
void HUDBaseLayoutToolView::AskToConfirm(const std::string& titleId, const std::string& bodyId, Confirmation onClosed) {
    auto* dialog = New<AlertWithCheckBoxScreen>(Service::Lang->Get(titleId), Service::Lang->Get(bodyId),
                                                "SKIP_FUTURE_CONFIRMATION", Bind(this, onClosed));
    dialog->Set2ButtonGroupEnabledState(true);
    Service::ScreenController->AddScreen(dialog, /*modal=*/false);
}

void HUDBaseLayoutToolView::CancelBaseLayoutTool() {
    // The question is asked only when there is something to revert and the player hasn't opted out
    // of it. Otherwise the tool closes straight away.
    if (Service::BaseLayoutToolController->ShouldRevertMap && !IsLayoutPrefSet(SKIP_CANCEL_PREF)) {
        AskToConfirm("blt_cancel_title", "blt_cancel_body", &HUDBaseLayoutToolView::OnCancelConfirmationPopupClosed);
    } else {
        LayoutCanceled();
    }
}

void HUDBaseLayoutToolView::OnCancelConfirmationPopupClosed(const Cookie& result, bool selected) {
    // An empty result means the player didn't confirm: the tool stays open and a ticked box is
    // ignored.
    if (!result) {
        return;
    }
    LayoutCanceled();
    if (selected) {
        Service::SharedPlayerPrefs->SetPref(SKIP_CANCEL_PREF, "1");
    }
}

void HUDBaseLayoutToolView::LayoutCanceled() {
    // The log entry comes before the exit because its form depends on the current state, which the
    // exit changes.
    LogLayoutAction("exit", "cancel", "WarBE_cancel");
    ExitBaseLayoutTool(false);
}

// True when the stash still holds buildings, after telling the player that the base must be finished first.
bool HUDBaseLayoutToolView::WarnOfUnfinishedBase() {
    if (Service::BaseLayoutToolController->IsStashedBuildingListEmpty()) {
        return false;
    }
    AlertScreen::ShowModal(false, Service::Lang->Get("blt_unfinished_base_title"),
                           Service::Lang->Get("blt_unfinished_base_body"));
    return true;
}

void HUDBaseLayoutToolView::OnSaveButtonClicked() {
    // This check comes before the skip pref, so opting out of the question never lets an
    // unfinished base through.
    if (WarnOfUnfinishedBase()) {
        return;
    }
    if (IsLayoutPrefSet(SKIP_SAVE_PREF)) {
        SaveAndExit();
    } else {
        AskToConfirm("blt_confirm_title", "blt_confirm_body", &HUDBaseLayoutToolView::OnSaveConfirmationPopupClosed);
    }
}

void HUDBaseLayoutToolView::OnSaveConfirmationPopupClosed(const Cookie& result, bool selected) {
    if (!result) {
        return;
    }
    // The choice is stored even if the check below then stops the save. The next tap with an empty
    // stash saves without asking.
    if (selected) {
        Service::SharedPlayerPrefs->SetPref(SKIP_SAVE_PREF, "1");
    }
    // The confirmation leaves the base touchable, so buildings may have gone into the stash meanwhile.
    if (!WarnOfUnfinishedBase()) {
        SaveAndExit();
    }
}

void HUDBaseLayoutToolView::SaveAndExit() {
    Service::BaseLayoutToolController->SaveMap();
    LogLayoutAction("exit", "save", "WarBE_save");
    ExitBaseLayoutTool(true);
}

// The war base leads back to the war board, saved or not. At home a save leads to the home state,
// while a cancel returns to ordinary base editing.
void HUDBaseLayoutToolView::ExitBaseLayoutTool(bool afterSave) {
    if (IsEditingWarBase()) {
        Service::WorldTransitioner->StartTransition(New<WarbaseToWarboardTransition>(
            New<WarBoardState>(), Service::HomeMapDataLoader, nullptr, /*skipTransitions=*/false, /*zoomOut=*/false));
    } else if (afterSave) {
        HomeState::GoToHomeState(nullptr, false);
    } else {
        Service::GameStateMachine->SetState(New<EditBaseState>(false));
    }
}

void HUDBaseLayoutToolView::OnWarPhaseChanged(const Cookie& phase) {
    // The observer is registered for the editor but may still be registered once the state has
    // moved on, and then there is no editor to leave.
    if (!IsEditingWarBase()) {
        Service::Logger->Warn("Not in War Base Editor when responding to Squad War phase change");
        return;
    }
    // The war base can be edited only in the preparation phase, so a change to any other phase
    // ends the editing. No save takes place on this path.
    if (phase.As<SquadWarStatusType>() == SquadWarStatusType::PhasePrep) {
        return;
    }
    // A player who has left his squad, by whatever road, has let its war go with it and been told so: the editor
    // leads him out without word of a war begun.
    if (!Service::SquadController->StateManager->GetCurrentSquad()) {
        ExitBaseLayoutTool(false);
        return;
    }
    // The close button is disabled, and the exit runs when the alert is closed, so the player
    // reads the notice before the world changes.
    AlertScreen* alert = AlertScreen::ShowModal(
        false, Service::Lang->Get("WAR_BASE_PREP_END_TITLE"), Service::Lang->Get("WAR_BASE_PREP_END_TEXT"), {},
        Bind(this, &HUDBaseLayoutToolView::OnForceExitScreenClosed), nullptr, /*disableCloseBtn=*/true,
        /*isAlwaysOnTop=*/false);
    // The result may be null, in which case there is no button to relabel.
    if (alert) {
        alert->SetPrimaryLabelText(Service::Lang->Get("WAR_BASE_PREP_END_CTA"));
    }
}

void HUDBaseLayoutToolView::OnForceExitScreenClosed() {
    ExitBaseLayoutTool(false);
}

}  // namespace kelvos
