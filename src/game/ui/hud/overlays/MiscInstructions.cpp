/*
 * Shows short messages to the player in three ways: lines that stack and fade, animated alerts,
 * and toasts for completed objectives. A stacked line is a clone of a template panel, run by a
 * LabelFader in a list whose front is the newest, and it pushes the older ones up. An animated
 * alert is a cloned panel too, and its place in a second list tells the timers whether it still
 * stands. One toast element is reused, and its isUp flag lasts until the closing time is over, so
 * the next objective waits. InitPlayerInstructionElements and InitToast prepare what the rest
 * relies on.
 */
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/time/TimerManager.h"
#include "game/events/conflicts/TournamentTierChangedScreen.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/LabelFader.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/battle/CompletionScreens.h"
#include "game/ui/screens/celebrations/HQCelebScreen.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {
namespace {

// A line of text for the player: a panel and the label on it.
struct InstructionTemplate {
    const char* panel;
    const char* label;
};
constexpr InstructionTemplate PLAIN_INSTRUCTION = {"PanelLabelInstructions", "LabelInstructions"};
constexpr InstructionTemplate WAR_BOARD_INSTRUCTION = {"WarboardText", "LabelWarboardText"};
constexpr InstructionTemplate ANIMATED_INSTRUCTION = {"PanelSampleAlertLabel", "LabelUnitSampleAlert"};

// The plate behind a line's text is named after its label.
constexpr const char* PLATE_SUFFIX = "Plate";

constexpr float OBJECTIVE_TOAST_DISPLAY_TIME = 3.0f;
constexpr float OBJECTIVE_TOAST_HIDE_TIME = 0.5f;

// The war board has a template of its own; every other state gets the plain one. Panel and label
// are looked up by separate calls, so the state has to be the same for both.
const InstructionTemplate& InstructionTemplateForState() {
    return Service::GameStateMachine->IsIn<WarBoardState>() ? WAR_BOARD_INSTRUCTION : PLAIN_INSTRUCTION;
}

bool RefuseEmptyInstruction(const std::string& text) {
    if (text.empty()) {
        Service::Logger->Warn("Trying to show an empty player message");
    }
    return text.empty();
}

// The number gives each clone a name of its own, and callers pass that name to ElementScope to
// reach the clone's parts instead of the template's. The clone goes under the template's parent.
UXElement* CloneInstructionPanel(UXFactory* factory, UXElement* panel, int number) {
    return factory->CloneElement<UXElement>(panel, Format("Instructions Panel {0}", number), panel->Root()->Parent());
}

// Fits the plate behind a line to its printed text, which grows upward from the label's bottom edge.
void FitPlate(const ElementScope& ui, const InstructionTemplate& names, const UXLabel* label) {
    // Only sideways: the line's own height already holds room over and under the glyphs, and a plate any higher
    // would reach the tabs that screens keep just above the line.
    constexpr float PAD_X = 14.0f;
    auto* plate = Cast<UXSprite>(ui.OptionalElement(Concat(names.label, PLATE_SUFFIX)));
    widgets::Label* text = label->GetLabelWidget();
    if (!plate || !text) {
        return;
    }
    // The label's box is as wide as the longest line may be; the plate is as wide as this one's.
    const Vec2 printed = text->PrintedSize();
    const float height = label->TotalHeight();
    // A printed width of 200 gives a plate 228 wide, 14 over on each side.
    plate->SetWidth(printed.x + 2.0f * PAD_X);
    plate->SetHeight(height);
    // The label's pivot is its bottom edge, set in InitPlayerInstructionElements, so the plate's
    // position is half its height above that: 20 up for a height of 40.
    plate->SetLocalPosition({0.0f, height * 0.5f, 0.0f});
    plate->SetWidgetDepth(label->WidgetDepth() - 1);
}

// The window of the screen on top, when that screen is a window in the middle of the screen rather than a page
// or a panel.
UXElement* OpenWindow() {
    constexpr const char* WINDOW = "Window";
    for (UXElement* element : Service::ScreenController->ScreensFromTop()) {
        auto* screen = Cast<ScreenBase>(element);
        if (!screen || !screen->Visible()) {
            continue;
        }
        // Only the topmost visible screen counts. When it has no visible window the answer is
        // null, even if a screen beneath it has one.
        auto* window = screen->GetOptionalElement<UXElement>(WINDOW);
        return window && window->Visible() ? window : nullptr;
    }
    return nullptr;
}

float Top(const std::array<Vec3, 4>& corners) {
    return std::ranges::max(corners, {}, &Vec3::y).y;
}

float Bottom(const std::array<Vec3, 4>& corners) {
    return std::ranges::min(corners, {}, &Vec3::y).y;
}

// A line would cover the title of a window in the middle of the screen, whose top edge may stand anywhere from
// the top of the screen to well below the line's place. So over such a window the line goes into the margin above
// it: this is how far it rises, in world units, and 0 where it stands clear or where the margin is too low for it.
float RiseClearOfOpenWindow(const UXCamera* uxCamera, const UXLabel* label) {
    constexpr float GAP_IN_LINES = 0.15f;
    const UXElement* window = OpenWindow();
    const auto windowCorners = window ? window->GetWorldCorners() : std::nullopt;
    const auto lineCorners = label->GetWorldCorners();
    if (!windowCorners || !lineCorners) {
        return 0.0f;
    }
    const float windowTop = Top(*windowCorners);
    const float lineBottom = Bottom(*lineCorners);
    const float lineTop = Top(*lineCorners);
    // The line is already above the window or wholly beneath it, so there is nothing to clear.
    // Only heights are compared.
    if (lineBottom >= windowTop || lineTop <= Bottom(*windowCorners)) {
        return 0.0f;
    }
    // With a window top at 0.6 and a line from 0.5 to 0.7, the rise is 0.1 + 0.2 * 0.15 = 0.13.
    // The line would then end at 0.83, which fits under a screen top of 1.0; with the screen top
    // at 0.8 the result is 0 and the line stays put.
    const float rise = windowTop - lineBottom + (lineTop - lineBottom) * GAP_IN_LINES;
    return lineTop + rise > uxCamera->ScreenTop() ? 0.0f : rise;
}

// Works on the world position because rise is in world units; a local position would be subject to
// the scale of the parents.
void Raise(UXLabel* label, float rise) {
    Vec3 position = label->WorldPosition();
    position.y += rise;
    label->Root()->SetPosition(position);
}

bool IsCelebrationOpen() {
    const ScreenController* screens = Service::ScreenController;
    return screens->GetHighestLevelScreen<HQCelebScreen>() || screens->GetHighestLevelScreen<MissionCompleteScreen>() ||
           screens->GetHighestLevelScreen<CampaignCompleteScreen>() ||
           screens->GetHighestLevelScreen<TournamentTierChangedScreen>();
}

}  // namespace

void MiscElementsManager::InitPlayerInstructionElements() {
    for (const InstructionTemplate& names : {PLAIN_INSTRUCTION, WAR_BOARD_INSTRUCTION, ANIMATED_INSTRUCTION}) {
        // A bottom pivot makes a label grow upward as lines are added, which FitPlate counts on.
        GetElement<UXLabel>(names.label)->SetPivot(widgets::Pivot::Bottom);
        auto* panel = GetElement<UXElement>(names.panel);
        panel->SetVisible(false);
        panel->SetWidgetDepth(UXController::BUTTON_HIGHLIGHT_DEPTH);
        uxCamera->AttachToMainAnchor(panel->Root());
    }
}

// Returns the template's label, not that of a line on show; a colour set on it reaches the clones
// made afterwards.
UXLabel* MiscElementsManager::GetPlayerInstructionsLabelBasedOnGameState() {
    return GetElement<UXLabel>(InstructionTemplateForState().label);
}

UXElement* MiscElementsManager::GetPlayerInstructionsPanelBasedOnGameState() {
    return GetElement<UXElement>(InstructionTemplateForState().panel);
}

void MiscElementsManager::ShowPlayerInstructions(const std::string& instructions, float showTime, float fadeTime) {
    ShowPlayerInstructions({}, instructions, showTime, fadeTime);
}

void MiscElementsManager::ShowPlayerInstructions(const std::string& id, const std::string& instructions, float showTime,
                                                 float fadeTime) {
    if (RefuseEmptyInstruction(instructions)) {
        return;
    }
    // A message shown again under its id takes the place of the earlier one. Without an id, equal
    // messages stack up.
    if (!id.empty()) {
        RemoveInstruction(id);
    }
    UXElement* panel =
        CloneInstructionPanel(this, GetPlayerInstructionsPanelBasedOnGameState(), playerInstructionsAutoInc++);
    const InstructionTemplate& names = InstructionTemplateForState();
    const ElementScope ui(this, panel->RootName());
    UXLabel* label = ui.ShowText(names.label, instructions);
    label->Tag = id;
    // The plate is fitted and the line raised only after the text is set, since both steps measure
    // the label.
    FitPlate(ui, names, label);
    Raise(label, RiseClearOfOpenWindow(uxCamera.Get(), label));

    // A blank line sets a text of several lines apart from its neighbours.
    const int lineCount = label->CalculateLineCount();
    // The front entry is the newest line so far, directly above the new one. A single line after a
    // single line pushes by 1, a message of two lines pushes by 3, and a single line under one of
    // two pushes by 2.
    const bool needsGap =
        lineCount > 1 || (!playerInstructionsList.empty() && playerInstructionsList.front()->LineCount > 1);
    for (LabelFader* older : ToPointers(playerInstructionsList)) {
        older->MoveUp(needsGap ? lineCount + 1 : lineCount);
    }

    auto* fader = New<LabelFader>(label, this, showTime, fadeTime,
                                  Bind(this, &MiscElementsManager::OnLabelFaderComplete), lineCount, panel);
    playerInstructionsList.emplace(playerInstructionsList.begin(), fader);
}

void MiscElementsManager::RemoveInstruction(const std::string& id) {
    // A copy of the pointers, so the positions found here hold even if OnLabelFaderComplete takes
    // an entry out of the list meanwhile.
    const std::vector<LabelFader*> faders = ToPointers(playerInstructionsList);
    const auto match =
        std::ranges::find_if(faders, [&id](LabelFader* fader) { return fader->Label()->Tag == Cookie(id); });
    if (match == faders.end()) {
        return;
    }
    (*match)->Destroy();
    // The newer ones, below it, close the gap.
    for (auto newer = faders.begin(); newer != match; ++newer) {
        (*newer)->MoveUp((*match)->LineCount);
    }
}

void MiscElementsManager::RaiseInstructionsOverOpenWindow() {
    // The newest line is the lowest; the older ones above it rise as far, and stay in their order.
    const std::vector<LabelFader*> faders = ToPointers(playerInstructionsList);
    if (faders.empty() || !faders.front()->Label()) {
        return;
    }
    // The rise is measured for the lowest line alone. Once raised, its bottom is above the
    // window's top, so a second call over the same window gets 0 and the lines do not climb
    // further.
    const float rise = RiseClearOfOpenWindow(uxCamera.Get(), faders.front()->Label());
    if (rise <= 0.0f) {
        return;
    }
    for (LabelFader* fader : faders) {
        if (UXLabel* label = fader->Label()) {
            Raise(label, rise);
        }
    }
}

void MiscElementsManager::OnLabelFaderComplete(LabelFader* fader) {
    RemoveFirst(playerInstructionsList, fader);
}

void MiscElementsManager::ShowPlayerInstructionsError(const std::string& instructions) {
    ShowPlayerInstructionsWithColor(instructions,
                                    UXUtils::GetCostColor(GetPlayerInstructionsLabelBasedOnGameState(), false, false));
}

void MiscElementsManager::ShowPlayerInstructionsWithColor(const std::string& instructions, const Color& color) {
    // The clone takes the template's colour.
    UXLabel* label = GetPlayerInstructionsLabelBasedOnGameState();
    const Color original = label->TextColor();
    label->SetTextColor(color);
    ShowPlayerInstructions(instructions);
    // Without this, later plain messages would be cloned in this colour too.
    label->SetTextColor(original);
}

void MiscElementsManager::ShowAnimatedPlayerInstructions(const std::string& instructions, float animateTime,
                                                         float delay) {
    if (RefuseEmptyInstruction(instructions)) {
        return;
    }
    UXElement* panel =
        CloneInstructionPanel(this, GetElement<UXElement>(ANIMATED_INSTRUCTION.panel), playerInstructionsAutoInc++);
    // An alert is live while its panel is in this list; the timers' callbacks test that before
    // they play or destroy it.
    animatedPlayerInstructionsList.emplace_back(panel);

    const ElementScope ui(this, panel->RootName());
    const std::array<UXElement*, 3> animatedParts = {ui.ShowText(ANIMATED_INSTRUCTION.label, instructions),
                                                     ui.Element("particlesUnitSampleAlertLabel"),
                                                     ui.Element("BgDarken")};
    for (UXElement* part : animatedParts) {
        UXUtils::ResetElementForAnimator(this, panel, part, ui.Uid());
    }
    // The animator is set up only after the parts have been filled in and reset for it.
    panel->InitAnimator();

    if (delay <= 0) {
        PlayAnimatedInstruction(panel, animateTime);
        return;
    }
    // The callback holds a Ref to the panel through the delay, as HidePlayerInstructions may
    // destroy the element meanwhile. PlayAnimatedInstruction then finds the panel no longer in the
    // list and stops.
    Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, [this, held = Ref(panel), animateTime] {
                                                   PlayAnimatedInstruction(held, animateTime);
                                               }));
}

void MiscElementsManager::PlayAnimatedInstruction(UXElement* panel, float animateTime) {
    if (!Contains(animatedPlayerInstructionsList, panel)) {
        return;
    }
    panel->SetTrigger("show");
    Service::ViewTimerManager->CreateViewTimer(animateTime, false,
                                               Bind(this, &MiscElementsManager::OnAnimationComplete), panel);
}

void MiscElementsManager::OnAnimationComplete(uint32_t, const Cookie& panel) {
    // HidePlayerInstructions may have been first.
    if (RemoveFirst(animatedPlayerInstructionsList, panel.As<UXElement>())) {
        DestroyElement(panel.As<UXElement>());
    }
}

// Both lists are emptied before their contents are destroyed. A timer or a LabelFader that reports
// back later finds its entry gone, and nothing is removed or destroyed twice.
void MiscElementsManager::HidePlayerInstructions() {
    for (UXElement* panel : std::exchange(animatedPlayerInstructionsList, {})) {
        DestroyElement(panel);
    }
    for (LabelFader* fader : std::exchange(playerInstructionsList, {})) {
        fader->Destroy();
    }
}

void MiscElementsManager::InitToast() {
    const ElementScope ui(this);
    toast.element = ui.Element("Toaster");
    toast.element->InitAnimator();
    UXCamera::SetParent(toast.element->Root(), Service::UXController->WorldAnchor->Root());
    toast.widget = ui.Element("WidgetToaster");
    toast.widget->SetVisible(false);
    ui.OnClick("BtnClose", Bind(this, &MiscElementsManager::HideObjectiveToast));
}

// Toasts belong to the home, galaxy and base editing states. Even there they wait for a
// transition, a wipe, a relocation or a celebration screen to end.
bool MiscElementsManager::CanShowToast(IState* currentState) const {
    if (!Cast<HomeState>(currentState) && !Cast<GalaxyState>(currentState) && !Cast<EditBaseState>(currentState)) {
        return false;
    }
    const bool travelling = Service::WorldTransitioner->IsTransitioning() ||
                            Service::WorldTransitioner->IsSoftWiping() ||
                            Service::PlanetRelocationController->IsRelocationInProgress();
    return !travelling && !IsCelebrationOpen();
}

// Completed objectives are toasted one at a time, each when the last has gone.
void MiscElementsManager::UpdateToast() {
    if (!CanShowToast(Service::GameStateMachine->CurrentState())) {
        // The pending flag stays set, so waiting objectives are shown once toasts are allowed
        // again.
        HideObjectiveToast();
        return;
    }
    if (!toast.checkPendingObjective || toast.isUp) {
        return;
    }
    if (ObjectiveProgress* completed = Service::ObjectiveController->GetNextCompletedObjective()) {
        ShowObjectiveToast(completed);
    } else {
        // With nothing left to show, the flag and the claim on frame time are dropped together;
        // the cleared flag keeps the next call from releasing twice.
        toast.checkPendingObjective = false;
        EnableFrameTimeObserving(false);
    }
}

void MiscElementsManager::ShowObjectiveToast(ObjectiveProgress* objProgress) {
    if (!toast.element || toast.isUp) {
        return;
    }
    const auto* objective = Service::StaticDataController->Get<ObjectiveVO>(objProgress->ObjectiveUid);
    ShowToast(Service::Lang->Get("OBJECTIVE_GRACE_UNLOCKED"),
              Service::Lang->Get(objective->ObjString(), objProgress->Count),
              LangUtils::GetCrateDisplayName(objective->CrateRewardUid()));
}

void MiscElementsManager::ShowToast(const std::string& title, const std::string& status, const std::string& crateName) {
    toast.widget->SetVisible(true);
    toast.isUp = true;
    // The widget may still be in its closing half second; that timer would run DisableToast and
    // hide the new toast.
    Service::ViewTimerManager->EnsureTimerKilled(toast.hideTimerId);

    const ElementScope ui(this);
    ui.SetText("LabelObjective", title);
    ui.SetText("LabelObjectiveStatus", status);
    ui.SetText("LabelObjectiveSupplyCrate", crateName);
    // A HideHud trigger not yet used up could close the toast as soon as it opens.
    toast.element->ResetTrigger("HideHud");
    toast.element->SetTrigger("ShowHud");
    // The timer of a toast that is still up runs on, and ends this one with it.
    toast.displayTimerId = Service::ViewTimerManager->CreateViewTimer(
        OBJECTIVE_TOAST_DISPLAY_TIME, false, Bind(this, &MiscElementsManager::HideObjectiveToast));
}

// Reached from the display timer, the close button and UpdateToast, so the display timer is killed
// in case it has not run out.
void MiscElementsManager::HideObjectiveToast() {
    Service::ViewTimerManager->EnsureTimerKilled(toast.displayTimerId);
    if (!toast.isUp) {
        return;
    }
    // isUp stays true here. A toast left alone is up for 3 seconds, closes for 0.5, and only after
    // those 3.5 lets UpdateToast show the next.
    toast.element->SetTrigger("HideHud");
    Service::ViewTimerManager->EnsureTimerKilled(toast.hideTimerId);
    toast.hideTimerId = Service::ViewTimerManager->CreateViewTimer(OBJECTIVE_TOAST_HIDE_TIME, false,
                                                                   Bind(this, &MiscElementsManager::DisableToast));
}

void MiscElementsManager::DisableToast() {
    toast.hideTimerId = 0;
    toast.widget->SetVisible(false);
    toast.isUp = false;
}

}  // namespace kelvos
