/*
 * Declares a view that switches between two groups of elements, driven by an event observer for
 * donations and a clock observer for the countdown.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class UXElement;
class UXLabel;
class UXSlider;

// The daily donation reward under the feed: the donations made towards it, or, once earned, the time until the
// next round begins.
class SquadScreenChatTroopDonationProgressView final : public AbstractSquadScreenViewModule,
                                                       public virtual IEventObserver,
                                                       public virtual IViewClockTimeObserver {
public:
    explicit SquadScreenChatTroopDonationProgressView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    void RefreshTroopDonationProgress();

private:
    void UpdateCountDownTimer();
    void UpdateInProgress();
    void ObserveClock(bool observe);

    // These are empty until OnScreenLoaded fills them from the screen; ShowView tests
    // completeGroup to tell whether that has happened.
    Ref<UXElement> completeGroup;
    Ref<UXElement> progressGroup;
    Ref<UXLabel> progressAmountLabel;
    Ref<UXLabel> progressRewardAmountLabel;
    Ref<UXLabel> countdownTimerLabel;
    Ref<UXSlider> progressBar;
    // Mirrors whether the view is registered with the view clock. Only ObserveClock changes it,
    // together with the registration itself.
    bool observingClock = false;
};

}  // namespace kelvos
