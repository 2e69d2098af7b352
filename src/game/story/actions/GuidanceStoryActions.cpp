/*
 * Guides the player's hand: frames buttons, buildings and regions, shows arrows and instructions,
 * and limits what can be pressed. Prepare reads the arguments, and Execute works through the
 * shared overlays, the input inhibitor and the screens that are open at that moment. Circling a
 * button, highlighting an area and giving training instructions can outlast Execute, so these
 * clean up in Destroy; the other actions complete within it. What those others show or block stays
 * after they complete, until a matching clearing, hiding or enabling action undoes it. The
 * overlays and the inhibitor are common to all, so one action's call can end what another began.
 */
#include "game/story/actions/GuidanceStoryActions.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/values/HudConfig.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

namespace {

// Reads through UXController without a check, so the Destroy methods test that service before they
// call this.
MiscElementsManager* Overlays() {
    return Service::UXController->MiscElementsManager;
}

NavigationCenterUpgradeScreen* OpenNavigationCenterScreen() {
    return Service::ScreenController->GetHighestLevelScreen<NavigationCenterUpgradeScreen>();
}

}  // namespace

CircleButtonStoryAction::CircleButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CircleButtonStoryAction::Prepare() {
    VerifyArgumentCount({1, 2, 3});
    if (!ReadText(0, elementName)) {
        MakeDegenerate();
        return;
    }
    // The position is lowered in case here, so the data may write it either way. It is empty when
    // left out.
    arrowPosition = prepareArgs.size() > 1 ? Text::ToLower(prepareArgs[1]) : "";
    // Persisting needs all three arguments, so an arrow position has to be given along with it.
    persist = prepareArgs.size() == 3 && Text::EqualsIgnoreCase(prepareArgs[2], PERSIST);
    ReportPrepared();
}

void CircleButtonStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Highlight();
}

// A name with an asterisk is matched as a pattern. The lookup is repeated at each highlight, as
// the element may have been rebuilt since.
UXElement* CircleButtonStoryAction::FindElement() const {
    const ScreenController* screens = Service::ScreenController;
    if (Text::Contains(elementName, "*")) {
        return screens->FindElementByWildcardMatch<UXElement>(elementName);
    }
    return screens->FindElement<UXElement>(elementName);
}

// Runs from Execute and again from OnEvent whenever a screen is refreshed or has slid in, so each
// step has to bear being repeated on the same element.
void CircleButtonStoryAction::Highlight() {
    UXElement* element = FindElement();
    Adopt(element);
    // Covers two cases: no element was found, or it is of a kind that cannot be pressed. Either
    // way the story goes on instead of waiting for a press that cannot come; only the second case
    // is logged.
    if (!button && !toggle) {
        if (element) {
            Service::Logger->WarnFormat("Story Action {0} can only highlight a button or a toggle, not {1}", vo->Uid(),
                                        elementName);
        }
        Finish();
        return;
    }
    if (toggle && toggle->Selected() && toggle->RadioGroup() != 0) {
        // Already chosen in its group: there is nothing left to press.
        Finish();
        return;
    }
    const StoreScreen* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>();
    // While the store is still sliding in, nothing is framed or narrowed. Any of these events runs
    // Highlight again from the top.
    if (store && !store->TransitionedIn()) {
        Listen({EventId::ScreenRefreshed, EventId::ScreenTransitionInComplete, EventId::StoreScreenReady});
        return;
    }
    // A persistent frame is only shown. The story is moved on first, and the button keeps its
    // handler and the input its state. As the action is finished by then, later events no longer
    // reach the highlight.
    if (persist) {
        Finish();
        Overlays()->HighlightButton(element, arrowPosition);
        return;
    }
    // A refreshed or re-entered screen may rebuild the element, which is then found again.
    Listen({EventId::ScreenRefreshed, EventId::ScreenTransitionInComplete});
    // Remembered in inputNarrowed, so that Release reopens the input only if this action is the
    // one that narrowed it.
    Service::UserInputInhibitor->AllowOnly(element);
    inputNarrowed = true;
    TakeOverHandler();
    Overlays()->HighlightButton(element, arrowPosition);
    // A story that moves on without the press takes the frame down; the highlight then lets go of the button.
    if (!letGo) {
        Listen({EventId::ButtonHighlightHidden});
    }
}

// Takes the element as the one to press; an element rebuilt meanwhile gets its own handler back.
void CircleButtonStoryAction::Adopt(UXElement* element) {
    auto* newButton = Cast<UXButton>(element);
    auto* newToggle = Cast<UXCheckbox>(element);
    // The old handler has to be given back before the fields change, because RestoreHandler works
    // on the element they still point to. If the same element is found again, its handler stays
    // taken over.
    if (newButton != button.Get() || newToggle != toggle.Get()) {
        RestoreHandler();
    }
    button = newButton;
    toggle = newToggle;
}

void CircleButtonStoryAction::TakeOverHandler() {
    if (button) {
        const UXButtonClickedDelegate mine = Bind(this, &CircleButtonStoryAction::OnButtonClicked);
        // Without this test a repeated highlight would store this action's own handler as the
        // button's, and the original would be lost.
        if (button->OnClicked != mine) {
            ownClick = button->OnClicked;
            button->OnClicked = mine;
        }
    } else if (toggle) {
        const UXCheckboxSelectedDelegate mine = Bind(this, &CircleButtonStoryAction::OnToggleSelected);
        if (toggle->OnSelected != mine) {
            ownSelect = toggle->OnSelected;
            toggle->OnSelected = mine;
        }
    }
    handlerTaken = true;
}

void CircleButtonStoryAction::RestoreHandler() {
    if (!handlerTaken) {
        return;
    }
    handlerTaken = false;
    // Gives the handler back only where this action's own is still in place; one that other code
    // has set in the meantime is left alone.
    if (button && button->OnClicked == Bind(this, &CircleButtonStoryAction::OnButtonClicked)) {
        button->OnClicked = std::exchange(ownClick, {});
    }
    if (toggle && toggle->OnSelected == Bind(this, &CircleButtonStoryAction::OnToggleSelected)) {
        toggle->OnSelected = std::exchange(ownSelect, {});
    }
}

void CircleButtonStoryAction::Listen(std::initializer_list<EventId> ids) {
    for (const EventId id : ids) {
        // Each event is registered once, however often Highlight runs, and the list tells Release
        // exactly what to unregister.
        if (std::ranges::find(listening, id) == listening.end()) {
            listening.push_back(id);
            Service::EventManager->RegisterObserver(this, id);
        }
    }
}

// Lets go of everything the highlight holds, but the frame itself.
void CircleButtonStoryAction::Release() {
    // The list is emptied before the observers are removed, so a second Release finds nothing left
    // to do.
    for (const EventId id : std::exchange(listening, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    RestoreHandler();
    if (std::exchange(inputNarrowed, false)) {
        Service::UserInputInhibitor->AllowAll();
    }
}

void CircleButtonStoryAction::Finish() {
    // Several paths lead here, but the story may be told only once. The flag is set before
    // anything is released, so events that this sets off are ignored by OnEvent.
    if (std::exchange(finished, true)) {
        return;
    }
    Release();
    ReportComplete();
}

void CircleButtonStoryAction::OnButtonClicked(UXButton* clicked) {
    if (hidingStarted || finished || clicked != button.Get()) {
        return;
    }
    // Copied first, because the button's own handler may close or rebuild the screen, and
    // RestoreHandler then empties ownClick while the call is still running.
    const UXButtonClickedDelegate own = ownClick;
    StartHiding();
    // The press does what the button always does, before the highlight goes.
    own(clicked);
    // The action is not finished here. Hiding the frame leads to the ButtonHighlightHidden event,
    // and OnEvent then finishes the action and lets the story go on.
    Overlays()->HideHighlight();
}

void CircleButtonStoryAction::OnToggleSelected(UXCheckbox* changed, bool selected) {
    // In a radio group only being selected counts as the press, since a toggle also changes when
    // another one in its group is chosen. A toggle with group 0 stands alone, so switching it off
    // counts as well.
    if (hidingStarted || finished || changed != toggle.Get() || (!selected && changed->RadioGroup() != 0)) {
        return;
    }
    const UXCheckboxSelectedDelegate own = ownSelect;
    StartHiding();
    own(changed, selected);
    Overlays()->HideHighlight();
}

void CircleButtonStoryAction::StartHiding() {
    // Registered before the frame is hidden, so the event that completes the action cannot be
    // missed.
    Listen({EventId::ButtonHighlightHidden});
    // From here on a refresh no longer highlights anew, even if the button's own handler opens or
    // rebuilds screens. A second press is ignored too.
    hidingStarted = true;
    // The input is reopened before the button's own handler runs, so whatever that handler narrows
    // or denies stays in force.
    if (std::exchange(inputNarrowed, false)) {
        Service::UserInputInhibitor->AllowAll();
    }
}

EatResponse CircleButtonStoryAction::OnEvent(EventId id, const Cookie&) {
    if (finished) {
        return EatResponse::NotEaten;
    }
    if (id == EventId::ButtonHighlightHidden) {
        if (hidingStarted) {
            Finish();
        } else if (UXElement* held = button ? Cast<UXElement>(button.Get()) : Cast<UXElement>(toggle.Get());
                   held && FindElement() == held) {
            // Taken down by the story while its button still stands, before it was pressed, as when a lesson's work
            // ends by itself. Held on, it would narrow the input to the button again at every refresh, long after
            // the lesson, and deny the rest of the game; it lets go and is left to its chain. A frame that went
            // with its button waits as before, for the button rebuilt or for a refresh that finds none.
            letGo = true;
            Release();
        }
    } else if (!hidingStarted && !letGo) {
        Highlight();
    }
    // The event is never eaten, so other observers of the same event still receive it.
    return EatResponse::NotEaten;
}

void CircleButtonStoryAction::Destroy() {
    // Observers are removed and the action is marked finished before the frame is hidden. The
    // event that follows can then no longer complete a story that is being torn down.
    Release();
    finished = true;
    if (Service::UXController) {
        Overlays()->HideHighlight();
    }
    AbstractStoryAction::Destroy();
}

ClearButtonCircleStoryAction::ClearButtonCircleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearButtonCircleStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ClearButtonCircleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Overlays()->HideHighlight();
    // Also ends the highlight that HighlightAreaStoryAction switches on in this screen.
    if (NavigationCenterUpgradeScreen* screen = OpenNavigationCenterScreen()) {
        screen->DeactivateHighlight();
    }
    ReportComplete();
}

CircleBuildingStoryAction::CircleBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

// Returns the first building whose key matches, ignoring case, or null if there is none. Nodes
// without a building record are skipped. ClearBuildingHighlightStoryAction finds its building the
// same way, so both accept the same ids.
SmartEntity* CircleBuildingStoryAction::FindBuilding(const std::string& buildingId) {
    for (const BuildingNode* node : *Service::EntityController->GetNodeList<BuildingNode>()) {
        const Building* record = node->BuildingComp->BuildingTO;
        if (record && Text::EqualsIgnoreCase(record->Key, buildingId)) {
            return node->Owner();
        }
    }
    return nullptr;
}

void CircleBuildingStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, buildingId)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void CircleBuildingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // A building that is not on the board is passed over without a message, and the story goes on.
    if (SmartEntity* building = FindBuilding(buildingId)) {
        const BuildingComponent* component = building->BuildingComp;
        const int32_t width = component->BuildingType->SizeX();
        const int32_t depth = component->BuildingType->SizeY();
        // Whole-number division keeps the centre on a cell: X 10 with a width of 3 gives 11, and
        // with a width of 4 gives 12. The frame takes this centre in board cells, while the camera
        // needs it converted to world units.
        const int32_t centerX = component->BuildingTO->X + width / 2;
        const int32_t centerZ = component->BuildingTO->Z + depth / 2;
        Service::BuildingController->HighlightBuilding(building);
        Overlays()->HighlightRegion(static_cast<float>(centerX), static_cast<float>(centerZ), width, depth);
        Service::WorldInitializer->View->PanToLocation({Units::BoardToWorldX(static_cast<float>(centerX)), 0.0f,
                                                        Units::BoardToWorldZ(static_cast<float>(centerZ))});
        // The action completes right after this, and the narrowing remains. A later action has to
        // open the input again, as EnableClicksStoryAction does.
        Service::UserInputInhibitor->AllowOnly(building);
    }
    ReportComplete();
}

ClearBuildingHighlightStoryAction::ClearBuildingHighlightStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearBuildingHighlightStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, buildingId)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ClearBuildingHighlightStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    if (SmartEntity* building = CircleBuildingStoryAction::FindBuilding(buildingId)) {
        // Takes back the building's highlight and the frame around it, but leaves the input as it
        // is.
        Service::BuildingController->ClearBuildingHighlight(building);
        Overlays()->HideHighlight();
    }
    ReportComplete();
}

CircleRegionStoryAction::CircleRegionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CircleRegionStoryAction::Prepare() {
    VerifyArgumentCount(4);
    if (!ReadInt(0, boardX) || !ReadInt(1, boardZ) || !ReadInt(2, width) || !ReadInt(3, depth)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void CircleRegionStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The first two numbers are the centre of the region, not a corner, just as
    // CircleBuildingStoryAction passes them.
    Overlays()->HighlightRegion(static_cast<float>(boardX), static_cast<float>(boardZ), width, depth);
    ReportComplete();
}

HighlightAreaStoryAction::HighlightAreaStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HighlightAreaStoryAction::Prepare() {
    VerifyArgumentCount(4);
    // The two numbers are read but change nothing.
    int32_t unused = 0;
    if (!ReadText(0, gridName) || !ReadText(1, buttonName) || !ReadInt(2, unused) || !ReadInt(3, unused)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void HighlightAreaStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    const ScreenController* screens = Service::ScreenController;
    // The button is the way out of the highlight, so without it nothing is denied and the story
    // moves on.
    UXButton* dismiss = screens->FindElement<UXButton>(buttonName);
    if (!dismiss) {
        ReportComplete();
        return;
    }
    UXGrid* grid = screens->FindElement<UXGrid>(gridName);
    if (!grid) {
        Service::Logger->ErrorFormat(
            "The StoryAction {0} has an incorrect number of arguments: {1}, wrong name used.story action requires "
            "grid.",
            vo->Uid(), std::string(vo->PrepareString()));
        ReportComplete();
        return;
    }
    UserInputInhibitor* inhibitor = Service::UserInputInhibitor;
    // Everything is denied first and the exceptions are added one by one: the items in the grid at
    // this moment, then the button that ends the lesson.
    inhibitor->DenyAll();
    for (UXElement* item : grid->GetElementList()) {
        inhibitor->AddToAllow(item);
    }
    inhibitor->AddToAllow(dismiss);
    // No completion is reported on this path. The action holds the input until the story moves
    // away and Destroy is called.
    holding = true;
    if (NavigationCenterUpgradeScreen* screen = OpenNavigationCenterScreen()) {
        screen->ActivateHighlight();
    }
}

void HighlightAreaStoryAction::Destroy() {
    if (Service::UXController) {
        Overlays()->HideHighlight();
    }
    if (NavigationCenterUpgradeScreen* screen = OpenNavigationCenterScreen()) {
        screen->DeactivateHighlight();
    }
    // The story has moved away, so its narrowing of the input goes with it.
    if (std::exchange(holding, false)) {
        Service::UserInputInhibitor->AllowAll();
    }
    AbstractStoryAction::Destroy();
}

PressHereStoryAction::PressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool screen)
    : AbstractStoryAction(vo, parent), screen(screen) {}

void PressHereStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadFloat(0, x) || !ReadFloat(1, z)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void PressHereStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The same two numbers feed two kinds of pointer. The flag, fixed at construction, picks the
    // arrow on the screen over the finger animation.
    if (screen) {
        Overlays()->ShowArrowOnScreen(x, z);
    } else {
        Overlays()->ShowFingerAnimation(x, z);
    }
    ReportComplete();
}

ClearPressHereStoryAction::ClearPressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearPressHereStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ClearPressHereStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Both pointers are taken down, as this action does not know which kind was shown.
    Overlays()->HideFingerAnimation();
    Overlays()->HideArrow();
    ReportComplete();
}

ShowInstructionStoryAction::ShowInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowInstructionStoryAction::Prepare() {
    VerifyArgumentCount({1, 3});
    if (!ReadText(0, stringId)) {
        MakeDegenerate();
        return;
    }
    // The two times come together or not at all. With the text id alone, both keep the values the
    // fields started with.
    if (prepareArgs.size() >= 3 && (!ReadFloat(1, showTime) || !ReadFloat(2, fadeTime))) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ShowInstructionStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The text is looked up only now, so Prepare does not notice an id that has no text.
    Overlays()->ShowPlayerInstructions(Service::Lang->Get(stringId), showTime, fadeTime);
    ReportComplete();
}

HideInstructionStoryAction::HideInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideInstructionStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void HideInstructionStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Overlays()->HidePlayerInstructions();
    ReportComplete();
}

DisableClicksStoryAction::DisableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisableClicksStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void DisableClicksStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Stays in force after the action completes, so the story data needs a later step that opens
    // the input again.
    Service::UserInputInhibitor->DenyAll();
    ReportComplete();
}

EnableClicksStoryAction::EnableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void EnableClicksStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void EnableClicksStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Lifts any narrowing, including one left by CircleBuildingStoryAction or
    // DisableClicksStoryAction.
    Service::UserInputInhibitor->AllowAll();
    ReportComplete();
}

namespace {

// Shared by the two scrolling actions below. The uid serves only the warning, and a missing grid
// does not hold up the story.
void SetGridScrollable(const std::string& uid, const std::string& name, bool scrollable) {
    UXGrid* grid = Service::ScreenController->FindElement<UXGrid>(name);
    if (!grid) {
        Service::Logger->WarnFormat("Story Action {0} finds no grid of name {1}", uid, name);
        return;
    }
    grid->SetIsScrollable(scrollable);
}

}  // namespace

DisableGridScrollingStoryAction::DisableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisableGridScrollingStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, name)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DisableGridScrollingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    SetGridScrollable(vo->Uid(), name, false);
    ReportComplete();
}

EnableGridScrollingStoryAction::EnableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void EnableGridScrollingStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, name)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void EnableGridScrollingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    SetGridScrollable(vo->Uid(), name, true);
    ReportComplete();
}

ConfigureControlsStoryAction::ConfigureControlsStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ConfigureControlsStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, name)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ConfigureControlsStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    std::vector<std::string> elements;
    // The word "none", in any case, stands for an empty list. Otherwise "a,b" becomes the two
    // names "a" and "b".
    if (!Text::EqualsIgnoreCase(name, "none")) {
        elements = Text::Split(name, ',');
    }
    Service::UXController->HUD->ConfigureControls(New<HudConfig>(std::move(elements)));
    ReportComplete();
}

ShowUIElementStoryAction::ShowUIElementStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowUIElementStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, elementName)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ShowUIElementStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // Finds only what is in the interface at this moment. A missing element is logged and the
    // story goes on.
    if (UXElement* element = Service::ScreenController->FindElement<UXElement>(elementName)) {
        element->SetVisible(show);
    } else {
        Service::Logger->WarnFormat("No element of name {0} exists in the UI currently!", elementName);
    }
    ReportComplete();
}

TrainingInstructionsStoryAction::TrainingInstructionsStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TrainingInstructionsStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadText(0, troopUid) || !ReadInt(1, count)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void TrainingInstructionsStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    TryApply();
}

// Three cases: without a loaded training screen it waits for one to load, with a screen that is
// still sliding in it applies afterwards, and with one already in place it applies at once. The
// story completes only through Apply.
void TrainingInstructionsStoryAction::TryApply() {
    TroopTrainingScreen* screen = Service::ScreenController->GetHighestLevelScreen<TroopTrainingScreen>();
    if (!screen || !screen->IsLoaded()) {
        // The flag keeps the observer from being registered twice and tells Destroy whether there
        // is one to remove.
        if (!std::exchange(waitingForScreen, true)) {
            Service::EventManager->RegisterObserver(this, EventId::ScreenLoaded);
        }
        return;
    }
    if (screen->TransitionedIn()) {
        Apply(screen);
        return;
    }
    // After whatever the screen already means to do once it has slid in.
    Ref<TroopTrainingScreen> waiting = screen;
    // The screen has a single callback for this moment, so the earlier one is kept and called
    // first; replacing it outright would drop what it had to do. The captured reference holds the
    // screen until then.
    const OnTransInComplete before = screen->OnTransitionInComplete;
    screen->OnTransitionInComplete = Bind(this, [this, before, waiting] {
        before();
        Apply(waiting);
    });
}

EatResponse TrainingInstructionsStoryAction::OnEvent(EventId, const Cookie& cookie) {
    // Other screens load as well. The kind is tested first, so they leave the waiting flag set and
    // the observer in place.
    if (cookie.TryAs<TroopTrainingScreen>() && std::exchange(waitingForScreen, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::ScreenLoaded);
        // The observer is already gone at this point, so TryApply may register it again if the
        // topmost training screen is still not ready.
        TryApply();
    }
    return EatResponse::NotEaten;
}

void TrainingInstructionsStoryAction::Apply(TroopTrainingScreen* screen) {
    // The callback left in the screen is not withdrawn by Destroy, so it can still arrive after
    // the story has ended. It must then neither lock the screen nor report.
    if (IsDestroyed()) {
        return;
    }
    // Scrolling and tabs are locked before the instructions are set, which keeps the player on the
    // list that holds the wanted troop. The lock is not undone by this action.
    screen->DisableTroopItemScrolling();
    screen->DisableTabSelection();
    screen->SetSpecialInstructions(troopUid, count);
    ReportComplete();
}

void TrainingInstructionsStoryAction::Destroy() {
    // Only an action still waiting for its screen has an observer to remove; OnEvent removes it
    // otherwise.
    if (std::exchange(waitingForScreen, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::ScreenLoaded);
    }
    AbstractStoryAction::Destroy();
}

}  // namespace kelvos
