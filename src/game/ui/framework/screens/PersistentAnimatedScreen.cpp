/*
 * Runs a screen that can stay loaded while it slides in and out, using one clip played forwards to
 * open and backwards to close. AnimatingState goes from Closed through Opening to Open, and
 * through Closing back to Closed. A view timer as long as the clip ends each slide in
 * OnAnimationComplete, which fixes the pose and calls OnOpen or OnClose. Input is denied when a
 * slide starts and allowed when it ends, so each start must reach its end or be cleaned up.
 * InitAnimations has to come before the first slide for any movement to show.
 */
#include "game/ui/framework/screens/PersistentAnimatedScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

PersistentAnimatedScreen::PersistentAnimatedScreen(const std::string& assetName) : ScreenBase(assetName) {}

// It slides by a clip of its own, so it has none of the usual transitions.
void PersistentAnimatedScreen::SetupRootCollider() {}

// The named element must exist. If it has no clip player, the screen still goes through its
// states, without movement.
void PersistentAnimatedScreen::InitAnimations(const std::string& animationElementName,
                                              const std::string& animationName) {
    openCloseAnim = GetElement<UXElement>(animationElementName)->Root()->GetComponent<engine::ClipPlayer>();
    slideClipName = animationName;
}

bool PersistentAnimatedScreen::IsClosed() const {
    return AnimatingState == PersistentScreenState::Closed;
}

bool PersistentAnimatedScreen::IsAnimClosing() const {
    return AnimatingState == PersistentScreenState::Closing;
}

bool PersistentAnimatedScreen::IsOpening() const {
    return AnimatingState == PersistentScreenState::Opening;
}

bool PersistentAnimatedScreen::IsOpen() const {
    return AnimatingState == PersistentScreenState::Open;
}

// Ignored unless the screen is fully closed, so a call in mid-slide changes nothing. OnOpening
// runs while the state is still Closed.
void PersistentAnimatedScreen::AnimateOpen() {
    if (IsClosed()) {
        OnOpening();
        PlayAnimation(true);
    }
}

// Works only from Open; a slide still opening isn't turned round. With closeOnFinish false the
// screen merely slides away and can be opened again.
void PersistentAnimatedScreen::AnimateClosed(bool closeOnFinish, const Cookie& modalResult) {
    if (!IsOpen()) {
        return;
    }
    PlayAnimation(false);
    ClearDefaultBackDelegate();
    shouldCloseOnAnimComplete = closeOnFinish;
    closeModalResult = modalResult;
    OnClosing();
}

void PersistentAnimatedScreen::InstantClose(bool closeOnFinish, const Cookie& modalResult) {
    // One at rest has no slide to cut short, and its close's steps have run: run again, they would give back input
    // that another has denied since, and on a screen still loading they would reach for elements that it lacks.
    if (IsClosed()) {
        if (closeOnFinish) {
            Close(modalResult);
        }
        return;
    }
    // The timer of a slide that is cut short would end the next slide early.
    Service::ViewTimerManager->EnsureTimerKilled(animationTimer);
    ClearDefaultBackDelegate();
    // Set by hand so that OnAnimationComplete takes its closing branch even if the screen was
    // still opening. OnClosing is left out, as there is no slide during which to hold back input.
    AnimatingState = PersistentScreenState::Closing;
    shouldCloseOnAnimComplete = closeOnFinish;
    closeModalResult = modalResult;
    OnAnimationComplete(TimerId::INVALID, nullptr);
    Service::EventManager->SendEvent(EventId::UpdateScrim);
}

void PersistentAnimatedScreen::PlayAnimation(bool openScreen) {
    AnimatingState = openScreen ? PersistentScreenState::Opening : PersistentScreenState::Closing;
    engine::ClipState* slide = openCloseAnim ? openCloseAnim->State(slideClipName) : nullptr;
    // Without a clip the length is 0, and the timer still brings the state to its end.
    const float length = slide ? slide->Length() : 0.0f;
    animationTimer = Service::ViewTimerManager->CreateViewTimer(
        length, false, Bind(this, &PersistentAnimatedScreen::OnAnimationComplete));
    if (slide) {
        // Closing starts at the clip's end and runs backwards: a clip of 0.4 seconds starts at
        // time 0.4 with speed -1.
        slide->Speed = openScreen ? 1.0f : -1.0f;
        slide->Time = openScreen ? 0.0f : length;
        openCloseAnim->Play(slideClipName);
    }
    Service::EventManager->SendEvent(EventId::UpdateScrim);
}

// Puts the screen exactly in its end pose, since timer and clip need not finish on the same frame.
// The clip is stopped first so that it can't move the elements again.
void PersistentAnimatedScreen::SnapTo(bool openPose) {
    if (const engine::AnimationClip* slide = openCloseAnim ? openCloseAnim->GetClip(slideClipName) : nullptr) {
        openCloseAnim->Stop();
        slide->Sample(*openCloseAnim->GetSceneObject(), openPose ? slide->Length : 0.0f);
    }
}

void PersistentAnimatedScreen::OnAnimationComplete(uint32_t, const Cookie&) {
    // The timer has done its work; forgetting its id keeps a later kill from aiming at it.
    animationTimer = TimerId::INVALID;
    if (IsOpening()) {
        AnimatingState = PersistentScreenState::Open;
        SnapTo(true);
        OnOpen();
    } else if (IsAnimClosing()) {
        // The state changes before the hook runs, so OnClose already sees a closed screen. Close
        // comes last, after input and HUD have been restored.
        AnimatingState = PersistentScreenState::Closed;
        SnapTo(false);
        OnClose();
        if (shouldCloseOnAnimComplete) {
            Close(closeModalResult);
        }
    }
}

void PersistentAnimatedScreen::OnOpening() {
    SetDefaultBackDelegate();
    Service::UXController->HUD->SetVisible(false);
    Service::UserInputInhibitor->DenyAll();
}

void PersistentAnimatedScreen::OnOpen() {
    Service::UserInputInhibitor->AllowAll();
}

void PersistentAnimatedScreen::OnClosing() {
    ClearDefaultBackDelegate();
    Service::UserInputInhibitor->DenyAll();
}

void PersistentAnimatedScreen::OnClose() {
    // The HUD belongs to the home state; if the game has moved on elsewhere meanwhile, it stays as
    // it is.
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        Service::UXController->HUD->SetVisible(true);
    }
    Service::UserInputInhibitor->AllowAll();
}

// The back button slides the screen out but does not close it for good.
void PersistentAnimatedScreen::SetDefaultBackDelegate() {
    CurrentBackDelegate = Bind(this, &PersistentAnimatedScreen::HandleBackButton);
    CurrentBackButton = nullptr;
}

void PersistentAnimatedScreen::ClearDefaultBackDelegate() {
    CurrentBackDelegate = nullptr;
    CurrentBackButton = nullptr;
}

void PersistentAnimatedScreen::HandleBackButton(UXButton*) {
    AnimateClosed(false, nullptr);
}

void PersistentAnimatedScreen::ClearCloseOnAnimFlags() {
    closeModalResult = nullptr;
    shouldCloseOnAnimComplete = false;
}

// Closes without a slide, so the back delegate is dropped here as well.
void PersistentAnimatedScreen::Close(const Cookie& modalResult) {
    ClearDefaultBackDelegate();
    ScreenBase::Close(modalResult);
}

void PersistentAnimatedScreen::OnDestroyElement() {
    // During shutdown the services may be gone before the screen is. A timer left running would
    // call back into a destroyed screen.
    if (Service::ViewTimerManager) {
        Service::ViewTimerManager->EnsureTimerKilled(animationTimer);
    }
    // The slide that denied input will never end.
    if ((IsOpening() || IsAnimClosing()) && Service::UserInputInhibitor) {
        Service::UserInputInhibitor->AllowAll();
    }
    // Lets go of the stored modal result along with the flag.
    ClearCloseOnAnimFlags();
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
