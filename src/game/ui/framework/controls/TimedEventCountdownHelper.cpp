/*
 * Keeps a label counting down to the next turning point of a timed event. The constructor signs up
 * with the view clock and fills the label at once; after that, each clock call and each change of
 * colour runs the same update from the event's present state. Destroy ends the clock calls and
 * lets go of both label and event, after which an update does nothing.
 */
#include "game/ui/framework/controls/TimedEventCountdownHelper.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/player/progress/Campaign.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXLabel.h"

namespace kelvos {

TimedEventCountdownHelper::TimedEventCountdownHelper(UXLabel* label, ITimedEventVO* campaign)
    : Campaign(campaign), label(label) {
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    UpdateTimeRemaining();
}

const std::string& TimedEventCountdownHelper::TimerColor() const {
    return timerColor;
}

void TimedEventCountdownHelper::SetTimerColor(const std::string& hexColor) {
    timerColor = hexColor;
    UpdateTimeRemaining();
}

void TimedEventCountdownHelper::UpdateTimeRemaining() {
    static const std::map<TimedEventState, std::string> TEXT_IDS = {{TimedEventState::Upcoming, "CAMPAIGN_BEGINS_IN"},
                                                                    {TimedEventState::Live, "CAMPAIGN_ENDS_IN"},
                                                                    {TimedEventState::Closing, "REWARD_DURATION"}};
    const TimedEventState state = Campaign && label ? TimedEventUtils::GetState(Campaign) : TimedEventState::Invalid;
    const std::string* textId = Find(TEXT_IDS, state);
    // A missing label or event gives Invalid, which has no entry in the table, so the label keeps
    // its text.
    if (!textId) {
        return;
    }
    // Closing counts down the store's time, the other two states the event's own.
    const int seconds = state == TimedEventState::Closing ? TimedEventUtils::GetStoreSecondsRemaining(Campaign)
                                                          : TimedEventUtils::GetSecondsRemaining(Campaign);
    // An empty translation leaves the last text in place.
    if (const std::string text = Service::Lang->Get(*textId, LangUtils::FormatTime(seconds)); !text.empty()) {
        label->SetText(UXUtils::WrapTextInColor(text, timerColor));
    }
}

void TimedEventCountdownHelper::OnViewClockTime(float) {
    UpdateTimeRemaining();
}

void TimedEventCountdownHelper::Destroy() {
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    label = nullptr;
    Campaign = nullptr;
}

}  // namespace kelvos
