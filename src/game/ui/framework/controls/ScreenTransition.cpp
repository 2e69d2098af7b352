#include "game/ui/framework/controls/ScreenTransition.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/widgets/Opacity.h"

namespace kelvos {

ScreenTransition::ScreenTransition(engine::ClipPlayer* animation) : animation(animation) {}

void ScreenTransition::PlayTransition(const std::string& transitionName,
                                      OnScreenTransitionComplete onTransitionComplete, bool delay) {
    AnimationComplete();
    onComplete = std::move(onTransitionComplete);
    clipName = transitionName;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    waitFrames = delay ? WAIT_FRAMES : 0;
    if (!delay) {
        AnimationPlay();
    }
}

void ScreenTransition::OnViewFrameTime(float) {
    if (waitFrames > 0) {
        if (--waitFrames == 0) {
            AnimationPlay();
        }
        return;
    }
    // A clip does not advance on a hidden screen, such as one that waits in the queue.
    if (!animation->IsPlaying() || !animation->IsActiveAndEnabled()) {
        AnimationComplete();
    }
}

void ScreenTransition::AnimationPlay() {
    animation->Stop();
    if (!std::exchange(disabledColliders, true)) {
        HoldTouches();
    }
    animation->Play(clipName);
}

// However early the clip is stopped, the screen ends in its last pose.
void ScreenTransition::AnimationStop() {
    animation->Stop();
    if (const engine::AnimationClip* clip = animation->GetClip(std::exchange(clipName, {}))) {
        clip->Sample(*animation->GetSceneObject(), clip->Length);
    }
}

void ScreenTransition::AnimationComplete() {
    AnimationStop();
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    } else if (Service::Logger) {
        Service::Logger->Error("ScreenTransition.AnimationComplete: ViewTimeEngine is not set in Service");
    }

    if (std::exchange(disabledColliders, false)) {
        ReleaseTouches();
    }
    std::exchange(onComplete, nullptr)();
}

void ScreenTransition::HoldTouches() {
    UXCamera* camera = Service::CameraManager->UXCamera();
    touchesHeldOn = camera;
    camera->HoldTouches();
}

void ScreenTransition::ReleaseTouches() {
    const Weak<UXCamera> camera = std::exchange(touchesHeldOn, nullptr);
    // Another screen's animation that still plays keeps touches off, and gives them back at its own end. A world
    // loaded meanwhile has a camera of its own, on which this transition holds nothing.
    const bool lastHold = camera && camera->ReleaseTouches();
    if (!Service::CameraManager) {
        if (Service::Logger) {
            Service::Logger->Error("ScreenTransition.AnimationComplete: CameraManager is not set in Service");
        }
        return;
    }
    // Touches come back only if the game takes them: a change of world that began meanwhile holds them
    // until its end, which turns them on again itself.
    const bool inputOn = !Service::UserInputManager || Service::UserInputManager->Enabled();
    if (lastHold && inputOn && !Service::CameraManager->WipeCamera()->IsRendering()) {
        camera->SetReceiveEvents(true);
    }
}

void ScreenTransition::Destroy() {
    AnimationComplete();
    ForceAlpha(animation, 0.0f);
}

void ScreenTransition::ForceAlpha(engine::ClipPlayer* animation, float alpha) {
    if (IsAlive(animation)) {
        widgets::SetAlphaOf(animation->GetSceneObject(), alpha);
    }
}

}  // namespace kelvos
