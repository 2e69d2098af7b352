/*
 * Plays the award of one star on elements borrowed from the HUD, as a chain in which each step
 * starts the next. Start sets the message and triggers the animation, a timer leads to FlyAway,
 * and the end of the flight leads to OnArrived, which updates the star count and puts the elements
 * back. Every path ends in Complete, which tells the caller.
 */
#include "game/views/camera/battle/VictoryStarAnimation.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/animation/AnimController.h"
#include "game/core/animation/Easing.h"
#include "game/core/time/TimerManager.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/fx/scenes/AnimUX.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

VictoryStarAnimation::VictoryStarAnimation(int32_t starNumber, std::string message)
    : starNumber(starNumber), message(std::move(message)) {}

void VictoryStarAnimation::Start(StarAnimationCompleteDelegate callback) {
    onComplete = std::move(callback);
    const HUD& hud = *Service::UXController->HUD;
    hud.GetDamageStarLabel()->SetText(message);
    starAnimator = hud.GetDamageStarAnimator();
    starAnchor = hud.GetDamageStarAnchor();

    auto* animator = starAnimator->Root() ? starAnimator->Root()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        Service::Logger->WarnFormat("Unable to play star anim #{0}", starNumber);
        // The callback is still called, so a caller that waits for it is not held up.
        Complete();
        return;
    }
    starAnchor->SetVisible(true);
    starAnimator->SetVisible(true);
    animator->SetEnabled(true);
    animator->SetTrigger("Show");
    Service::ViewTimerManager->CreateViewTimer(ANIMATION_TIME, false, Bind(this, &VictoryStarAnimation::FlyAway));
}

void VictoryStarAnimation::FlyAway() {
    // Kept so that OnArrived can put the shared element back for the next star.
    originalLocation = starAnimator->LocalPosition();
    const float scale = Service::CameraManager->UXCamera()->Scale();
    // On a screen 1920 wide with a camera scale of 2, this is (960, 200).
    const Vec3 destination(engine::Screen::Size().x * SCREEN_SIZE_FACTOR, VERTICAL_MOVEMENT * scale, 0.0f);
    Anim* flight = New<AnimUXPosition>(starAnimator, TWEEN_TIME, destination);
    flight->SetEaseFunction(Easing::SineEaseIn);
    flight->OnCompleteCallback = Bind(this, &VictoryStarAnimation::OnArrived);
    Service::AnimController->Animate(flight);
}

void VictoryStarAnimation::OnArrived() {
    Service::UXController->HUD->UpdateDamageStars(starNumber);
    starAnimator->SetLocalPosition(originalLocation);
    starAnimator->SetVisible(false);
    starAnchor->SetVisible(false);
    Complete();
}

void VictoryStarAnimation::Complete() {
    // The member is emptied before the call, so the callback may itself call Start with a new one.
    // It must not be null.
    std::exchange(onComplete, nullptr)(starNumber);
}

}  // namespace kelvos
