/*
 * Drives one resource counter by moving a shown amount towards a target amount over several
 * frames. SetAmount stores the target and either shows it at once or has StartTick begin a count.
 * While NeedsUpdate is set, Update eases the shown amount along, and FinishTick clears the flag
 * when the target is reached. Both routes end in SyncView, which writes the bar and the text.
 */
#include "game/ui/hud/HUDResourceView.h"

#include "game/core/Service.h"
#include "game/core/animation/Easing.h"
#include "game/core/time/TimerManager.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

HUDResourceView::HUDResourceView(std::string resourceId, UXSlider* slider, UXLabel* label, UXElement* animatorElement)
    : resourceId(std::move(resourceId)), slider(slider), label(label) {
    // Without an element, a root or an Animator the view still counts, only without the spin.
    if (animatorElement && animatorElement->Root()) {
        animator = animatorElement->Root()->GetComponent<engine::Animator>();
    }
    if (animator) {
        // Read before a spin can begin, as this is the state that OnAnimOffTimer returns to.
        restingState = animator->CurrentStateName();
    }
}

void HUDResourceView::SetAmount(int desired, int max, bool animate) {
    // Compared with the target, not with the shown amount, so repeating the same call during a
    // count does not restart it.
    if (desired == desiredAmount && max == maxAmount) {
        return;
    }
    const int previous = desiredAmount;
    desiredAmount = desired;
    maxAmount = max;
    if (previous != NO_AMOUNT && animate && desired != currentViewAmount) {
        // Rising is judged from the old target to the new one, whatever amount is on show at that
        // moment.
        StartTick(previous < desired);
        return;
    }
    // A tick may still be running; with nothing left to cover it ends on its next frame.
    currentViewAmount = desired;
    tickerStartAmount = desired;
    tickerDeltaAmount = 0;
    SyncView();
}

void HUDResourceView::StartTick(bool rising) {
    // tickerDt runs on, so that a stream of small gains does not hold the counter back for ever.
    tickerStartAmount = currentViewAmount;
    // Counts from what is on show: at 300 on the way to 500, a new target of 900 gives a delta of
    // 600.
    tickerDeltaAmount = desiredAmount - currentViewAmount;

    // Crystals have no storage to measure a change against.
    const int scale = resourceId == "crystals" ? GameConstants::HUD_RESOURCE_TICKER_CRYSTAL_THRESHOLD : maxAmount;
    // A change of 250 against a maximum of 1000 gives a share of 0.25, which is then clamped. With
    // no usable scale the last duration stays; at its initial 0, Update goes straight to the
    // target.
    if (scale > 0) {
        const float share = std::abs(static_cast<float>(tickerDeltaAmount)) / static_cast<float>(scale);
        tickerDuration = Clamp(share, GameConstants::HUD_RESOURCE_TICKER_MIN_DURATION,
                               GameConstants::HUD_RESOURCE_TICKER_MAX_DURATION);
    }

    if (rising && !animSpinningOn && CanSpin()) {
        animator->SetTrigger("SpinStart");
        animSpinningOn = true;
        // A timer left from the last spin would play the resting state in the middle of this one.
        Service::ViewTimerManager->EnsureTimerKilled(animOffTimerId);
    }
    NeedsUpdate = true;
}

void HUDResourceView::Update(float dt) {
    tickerDt += dt;
    // Passing this test also means that the duration is above zero when it reaches the easing.
    if (tickerDt < tickerDuration) {
        currentViewAmount = FloorToInt(Easing::SineEaseOut(tickerDt, static_cast<float>(tickerStartAmount),
                                                           static_cast<float>(tickerDeltaAmount), tickerDuration));
    } else {
        currentViewAmount = desiredAmount;
    }
    // Rounding down can bring a falling count to its target early: 0.9 on the way to 0 already
    // shows 0 and ends the count.
    if (currentViewAmount == desiredAmount) {
        FinishTick();
    }
    SyncView();
}

void HUDResourceView::FinishTick() {
    // Only the end of a count resets the clock; StartTick leaves it running.
    tickerDt = 0;
    NeedsUpdate = false;
    if (!animSpinningOn || !CanSpin()) {
        return;
    }
    animSpinningOn = false;
    animator->SetTrigger("SpinStop");
    Service::ViewTimerManager->EnsureTimerKilled(animOffTimerId);
    // The resting state is played after a delay of 0.5, not together with the stop trigger.
    animOffTimerId =
        Service::ViewTimerManager->CreateViewTimer(ANIM_OFF_DELAY, false, Bind(this, &HUDResourceView::OnAnimOffTimer));
}

void HUDResourceView::OnAnimOffTimer() {
    animOffTimerId = 0;
    animator->Play(restingState);
}

bool HUDResourceView::CanSpin() const {
    return animator && animator->IsActiveAndEnabled();
}

void HUDResourceView::SyncView() {
    if (slider) {
        // 150 of 200 fills the bar to 0.75. A maximum of 0 or NO_MAXIMUM leaves it empty and
        // avoids dividing by zero.
        slider->SetValue(maxAmount > 0 ? static_cast<float>(currentViewAmount) / static_cast<float>(maxAmount) : 0.0f);
    }
    if (!label || !Service::Lang) {
        return;
    }
    const std::string amount = Service::Lang->ThousandsSeparated(currentViewAmount);
    // Only NO_MAXIMUM drops the fraction; a maximum of 0 is still written out.
    if (maxAmount == NO_MAXIMUM) {
        label->SetText(amount);
    } else {
        label->SetText(Service::Lang->Get("FRACTION", amount, Service::Lang->ThousandsSeparated(maxAmount)));
    }
}

void HUDResourceView::SetVisible(bool visible) {
    if (animator) {
        animator->SetEnabled(visible);
        animator->GetSceneObject()->SetActive(visible);
    }
}

void HUDResourceView::TweakAmount() {
    const int amount = currentViewAmount;
    // SetAmount ignores a repeated amount, so this steps away and back: 500 becomes 499, then 500.
    // Neither step is animated.
    SetAmount(amount - 1, maxAmount, false);
    SetAmount(amount, maxAmount, false);
}

}  // namespace kelvos
