/*
 * Shows a small set of options beside the thing selected on the war board, either a participant's
 * building or a buff base, and carries out the choice. The two Show methods record the selection,
 * place the element, start its animation and grey out scouting if the war manager refuses it. The
 * click handlers then read that selection, so it must stay set until they have finished with it.
 * Hide() clears it and tells the rest of the game through an event. Frame updates keep the options
 * beside a building, while a buff base is placed once.
 */
#include "game/squadwar/board/SquadWarFlyout.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarBuffBaseDetails.h"
#include "game/squadwar/board/SquadWarPlayerDetailsScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// Goes through the squad controller without a test, so the flyout may be used only while that
// controller exists.
SquadWarManager* WarManager() {
    return Service::SquadController->WarManager;
}

void ShowReason(const std::string& reason) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(reason, 4.0f, 0.5f);
}

}  // namespace

SquadWarFlyout::SquadWarFlyout() : AbstractSquadWarBoardElement(ASSET_NAME) {}

void SquadWarFlyout::OnScreenLoaded(const Cookie& cookie) {
    AbstractSquadWarBoardElement::OnScreenLoaded(cookie);
    // The names over the buildings lie under the war screen, but its options must come over it.
    if (auto* screen = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
        // One level above the war screen is enough: with a root panel depth of 20 the options get
        // 21. If no war screen is open at this moment, the panel keeps the depth of its layout.
        if (auto* panel = Root()->GetComponent<widgets::Panel>()) {
            panel->SetDepth(screen->GetRootPanelDepth() + 1);
        }
    }
    InitAnimator();
    const std::string info = Service::Lang->Get(INFO);
    const std::string scout = Service::Lang->Get(SCOUT);
    // The scout labels and buttons are kept as members because their look changes with every
    // selection; the info ones are set up here once and not touched again.
    scoutMemberLabel = GetElement<UXLabel>(TOP_OPTION_1_LABEL);
    scoutBuffBaseLabel = GetElement<UXLabel>(BOTTOM_OPTION_1_LABEL);
    scoutMemberLabel->SetText(scout);
    scoutBuffBaseLabel->SetText(scout);
    GetElement<UXLabel>(TOP_OPTION_2_LABEL)->SetText(info);
    GetElement<UXLabel>(BOTTOM_OPTION_2_LABEL)->SetText(info);
    scoutMemberButton = GetElement<UXButton>(TOP_OPTION_1_BUTTON);
    scoutMemberButton->OnClicked = Bind(this, &SquadWarFlyout::OnScoutMemberClicked);
    GetElement<UXButton>(TOP_OPTION_2_BUTTON)->OnClicked = Bind(this, &SquadWarFlyout::OnMemberInfoClicked);
    scoutBuffBaseButton = GetElement<UXButton>(BOTTOM_OPTION_1_BUTTON);
    scoutBuffBaseButton->OnClicked = Bind(this, &SquadWarFlyout::OnScoutBuffBaseClicked);
    GetElement<UXButton>(BOTTOM_OPTION_2_BUTTON)->OnClicked = Bind(this, &SquadWarFlyout::OnBuffBaseInfoClicked);
}

bool SquadWarFlyout::IsShowingParticipantOptions(const SquadWarParticipantState* state) const {
    // Compares member ids rather than pointers, so a newer record of the same participant still
    // counts as the one on show. Null on either side gives false.
    return state && opponentState && state->SquadMemberId == opponentState->SquadMemberId;
}

bool SquadWarFlyout::IsShowingBuffBaseOptions(const SquadWarBuffBaseData* data) const {
    return data && buffBaseData && data->BuffBaseId == buffBaseData->BuffBaseId;
}

void SquadWarFlyout::ShowAnimation(const char* trigger, const char* otherTrigger) {
    auto* animator = Root()->GetComponent<engine::Animator>();
    // Without an animator the options still appear, since the callers make the element visible
    // themselves.
    if (!animator) {
        return;
    }
    // Straight to the end of the hidden state, so that the options come in afresh.
    animator->Play(OFF);
    animator->Advance(animator->CurrentStateLength());
    // Hide() sets OFF and an earlier selection may have set the other trigger, so both are cleared
    // before the new one is set; otherwise a leftover could pull the animation away from it.
    animator->ResetTrigger(OFF);
    animator->ResetTrigger(otherTrigger);
    animator->SetTrigger(trigger);
}

void SquadWarFlyout::ShowScoutAvailability(UXButton* button, UXLabel* label, bool canScout) {
    // Changes the look alone. The click handlers do not rely on it: they ask the war manager again
    // and show the reason if it says no.
    if (canScout) {
        button->VisuallyEnableButton();
        // The original colour comes from the label itself, so greying it out and back any number
        // of times does not lose it.
        label->SetTextColor(label->OriginalTextColor);
    } else {
        button->VisuallyDisableButton();
        label->SetTextColor(UXUtils::COLOR_LABEL_DISABLED);
    }
}

// Nothing before the layout has come: there is nothing yet to show the options on.
void SquadWarFlyout::ShowParticipantOptions(engine::SceneObject* building, SquadWarParticipantState* state) {
    // The test is on the pointer, so a repeated call for the same record does not restart the
    // animation or the sound, while a new record for the same member goes through again.
    if (!IsLayoutLoaded() || opponentState == state) {
        return;
    }
    opponentState = state;
    // Setting one selection clears the other, which is how the handlers and OnViewFrameTime() know
    // which kind is on show.
    buffBaseData = nullptr;
    SetVisible(true);
    FollowTransform(building);
    ShowAnimation(SHOW_TOP, SHOW_BOTTOM);
    // The reason is required by the call but dropped here; the player sees it on clicking the
    // scout option.
    std::string reason;
    ShowScoutAvailability(scoutMemberButton, scoutMemberLabel,
                          WarManager()->CanScoutWarMember(state->SquadMemberId, reason));
    PlayShowAudioClip();
    // The board can turn under the options, so a building has to be followed frame by frame.
    ObserveFrames(true);
}

void SquadWarFlyout::ShowBuffBaseOptions(UXCheckbox* checkBox, SquadWarBuffBaseData* data) {
    if (!IsLayoutLoaded() || buffBaseData == data) {
        return;
    }
    opponentState = nullptr;
    buffBaseData = data;
    SetVisible(true);
    // Lets go of a building followed before, because the position is set by hand below.
    FollowTransform(nullptr);
    const Vec3 itemPosition = checkBox->Root()->Position();
    const std::optional<std::array<Vec3, 4>> corners = checkBox->GetWorldCorners();
    // Height comes from the checkbox's first corner, and from its root if there are no corners; x
    // and z come from the root in both cases.
    rootTrans->SetPosition({itemPosition.x, corners ? (*corners)[0].y : itemPosition.y, itemPosition.z});
    ShowAnimation(SHOW_BOTTOM, SHOW_TOP);
    std::string reason;
    ShowScoutAvailability(scoutBuffBaseButton, scoutBuffBaseLabel, WarManager()->CanScoutBuffBase(data, reason));
    PlayShowAudioClip();
}

void SquadWarFlyout::Hide() {
    opponentState = nullptr;
    buffBaseData = nullptr;
    if (Visible()) {
        // The triggers are touched only if the layout is there, as Root() is needed to reach the
        // animator.
        if (auto* animator = IsLayoutLoaded() ? Root()->GetComponent<engine::Animator>() : nullptr) {
            animator->ResetTrigger(SHOW_TOP);
            animator->ResetTrigger(SHOW_BOTTOM);
            animator->SetTrigger(OFF);
        }
    }
    SetVisible(false);
    // Sent on every call, even if nothing was on show, so listeners must cope with repeats.
    Service::EventManager->SendEvent(EventId::WarBoardFlyoutHidden, {});
    ObserveFrames(false);
}

void SquadWarFlyout::PlayShowAudioClip() {
    Service::AudioManager->PlayAudio(SHOW_SOUND);
}

void SquadWarFlyout::OnViewFrameTime(float dt) {
    // Going from a building straight to a buff base leaves the frame observer registered; this
    // test then keeps the base class from moving the options.
    if (opponentState && TrackedTransform()) {
        AbstractSquadWarBoardElement::OnViewFrameTime(dt);
    }
}

void SquadWarFlyout::ObserveFrames(bool observe) {
    // The flag pairs each registration with one removal and makes repeated calls harmless. Without
    // a time engine the flag stays as it was.
    if (observe == observingFrames || !Service::ViewTimeEngine) {
        return;
    }
    observingFrames = observe;
    if (observe) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void SquadWarFlyout::Destroy() {
    // Comes before the base class takes the element apart, so that no frame update reaches it
    // afterwards.
    ObserveFrames(false);
    AbstractSquadWarBoardElement::Destroy();
    opponentState = nullptr;
    buffBaseData = nullptr;
    scoutMemberButton = scoutBuffBaseButton = nullptr;
    scoutMemberLabel = scoutBuffBaseLabel = nullptr;
}

void SquadWarFlyout::CloseWarScreen() {
    if (auto* screen = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
        screen->Close({});
    }
}

void SquadWarFlyout::OnScoutMemberClicked(UXButton*) {
    if (!opponentState) {
        return;
    }
    std::string reason;
    // Asked again at the click, because the answer may have changed since the options were shown.
    if (!WarManager()->CanScoutWarMember(opponentState->SquadMemberId, reason)) {
        ShowReason(reason);
        return;
    }
    // If the manager does not start the scouting, the options stay open and the selection is kept.
    if (WarManager()->ScoutWarMember(opponentState->SquadMemberId)) {
        Hide();
    }
}

void SquadWarFlyout::OnScoutBuffBaseClicked(UXButton*) {
    if (!buffBaseData) {
        return;
    }
    std::string reason;
    if (!WarManager()->CanScoutBuffBase(buffBaseData, reason)) {
        ShowReason(reason);
        return;
    }
    if (WarManager()->ScoutBuffBase(buffBaseData->BuffBaseId)) {
        Hide();
    }
}

void SquadWarFlyout::OnMemberInfoClicked(UXButton*) {
    if (opponentState) {
        // The screen has to be created before Hide(), which clears opponentState.
        Service::ScreenController->AddScreen(New<SquadWarPlayerDetailsScreen>(opponentState));
    }
    Hide();
}

void SquadWarFlyout::OnBuffBaseInfoClicked(UXButton*) {
    if (buffBaseData) {
        // The same order as for a member: Hide() would clear the base that the new screen needs.
        Service::ScreenController->AddScreen(New<SquadWarBuffBaseDetails>(buffBaseData));
    }
    Hide();
}

}  // namespace kelvos
