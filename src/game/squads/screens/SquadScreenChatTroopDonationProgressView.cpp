/*
 * Shows how far the player's donations have come towards a reputation award, or a countdown once
 * the award is reached. OnScreenLoaded has to run first, since it fetches the elements that the
 * later methods write to. RefreshTroopDonationProgress is the one place that chooses between the
 * two groups; loading, showing, the progress event and the clock all lead to it, and it keeps the
 * one-second clock on only for the countdown. Hiding ends both the event and the clock
 * registration.
 */
#include "game/squads/screens/SquadScreenChatTroopDonationProgressView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"

namespace kelvos {

SquadScreenChatTroopDonationProgressView::SquadScreenChatTroopDonationProgressView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

void SquadScreenChatTroopDonationProgressView::OnScreenLoaded() {
    completeGroup = screen->GetElement<UXElement>("GroupDailyRepComplete");
    progressGroup = screen->GetElement<UXElement>("GroupDailyRepProgress");
    screen->GetElement<UXLabel>("LabelDailyRepCompleteTitle")->SetText(lang->Get("PERK_CHAT_DONATE_TITLE_COMPLETE"));
    screen->GetElement<UXLabel>("LabelDailyRepProgressTitle")->SetText(lang->Get("PERK_CHAT_DONATE_TITLE"));
    screen->GetElement<UXLabel>("LabelEarnDailyRep")
        ->SetText(lang->Get("PERK_CHAT_DONATE_DESC", GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD,
                            GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD));
    progressRewardAmountLabel = screen->GetElement<UXLabel>("LabelRepAmount");
    progressRewardAmountLabel->SetText(std::to_string(GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD));
    countdownTimerLabel = screen->GetElement<UXLabel>("LabelDailyRepTimer");
    progressAmountLabel = screen->GetElement<UXLabel>("LabelDailyRepProgress");
    progressBar = screen->GetElement<UXSlider>("PBarDonateRep");
    RefreshTroopDonationProgress();
}

void SquadScreenChatTroopDonationProgressView::ShowView() {
    // Until OnScreenLoaded has run there are no groups to switch, so there is nothing to register
    // or refresh for.
    if (!completeGroup) {
        return;
    }
    AbstractSquadScreenViewModule::RefreshView();
    Service::EventManager->RegisterObserver(this, EventId::TroopDonationTrackProgressUpdated);
    RefreshTroopDonationProgress();
}

void SquadScreenChatTroopDonationProgressView::HideView() {
    Service::EventManager->UnregisterObserver(this, EventId::TroopDonationTrackProgressUpdated);
    ObserveClock(false);
}

void SquadScreenChatTroopDonationProgressView::OnDestroyElement() {
    // Destroying goes the way of hiding, so that neither the event manager nor the clock goes on
    // calling a view that is finished.
    HideView();
}

EatResponse SquadScreenChatTroopDonationProgressView::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::TroopDonationTrackProgressUpdated) {
        RefreshTroopDonationProgress();
    }
    return EatResponse::NotEaten;
}

void SquadScreenChatTroopDonationProgressView::ObserveClock(bool observe) {
    // Repeated calls are normal, as each refresh asks for the state it needs. Only a change
    // reaches the engine, so one registration is matched by one removal.
    if (observe == observingClock) {
        return;
    }
    observingClock = observe;
    if (observe) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    } else {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
}

void SquadScreenChatTroopDonationProgressView::RefreshTroopDonationProgress() {
    const bool complete = Service::TroopDonationTrackController->IsTroopDonationProgressComplete();
    completeGroup->SetVisible(complete);
    progressGroup->SetVisible(!complete);
    if (complete) {
        // The clock goes on before the timer is written, because UpdateCountDownTimer may find the
        // wait over and refresh again, which turns the clock off. The other way round, it would be
        // left running behind the progress bar.
        ObserveClock(true);
        UpdateCountDownTimer();
    } else {
        ObserveClock(false);
        UpdateInProgress();
    }
}

void SquadScreenChatTroopDonationProgressView::UpdateCountDownTimer() {
    const int32_t seconds = Service::TroopDonationTrackController->GetTimeRemainingUntilNextProgressTrack();
    if (seconds < 1) {
        // Over, the track counts from zero again; content whose threshold is 0 would keep it complete for ever.
        if (!Service::TroopDonationTrackController->IsTroopDonationProgressComplete()) {
            RefreshTroopDonationProgress();
        }
        return;
    }
    countdownTimerLabel->SetText(lang->Get("PERK_CHAT_DONATE_TIMER", LangUtils::FormatTime(seconds)));
}

void SquadScreenChatTroopDonationProgressView::UpdateInProgress() {
    const int32_t threshold = GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD;
    // Donations past the threshold are cut to it: with a threshold of 20, an amount of 5 gives a
    // bar of 0.25, while 27 counts as 20 and gives 1.0.
    const int32_t amount = std::min(Service::TroopDonationTrackController->GetTroopDonationProgressAmount(), threshold);
    progressAmountLabel->SetText(lang->Get("PERK_CHAT_DONATE_PROGRESS", amount, threshold));
    // A threshold of 0 in the content would make the fraction undefined.
    progressBar->SetValue(threshold > 0 ? static_cast<float>(amount) / static_cast<float>(threshold) : 0.0f);
}

void SquadScreenChatTroopDonationProgressView::OnViewClockTime(float) {
    const TroopDonationProgress* progress = Service::CurrentPlayer->TroopDonationProgress.Get();
    if (progress && progress->DonationCooldownEndTime != 0) {
        UpdateCountDownTimer();
        return;
    }
    // No cooldown is recorded, so there is nothing to count down. The refresh that follows
    // registers the clock again if the track still reports itself complete.
    ObserveClock(false);
    RefreshTroopDonationProgress();
}

}  // namespace kelvos
