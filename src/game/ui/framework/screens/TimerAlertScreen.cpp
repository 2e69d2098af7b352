/*
 * Keeps an alert's timer label in step with the server's clock. SetupControls writes the first
 * text and registers for clock ticks, each tick works the time out anew from endTimeStamp, and
 * OnDestroyElement ends the registration.
 */
#include "game/ui/framework/screens/TimerAlertScreen.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXLabel.h"

namespace kelvos {

TimerAlertScreen::TimerAlertScreen(const std::string& titleUID, std::string timerTextUID, const std::string& messageUID,
                                   const std::string& buttonLabelUID, int endTimeStamp,
                                   OnScreenModalResult onModalResult)
    : AlertScreen(false, Service::Lang->Get(titleUID), Service::Lang->Get(messageUID), "", false),
      endTimeStamp(endTimeStamp),
      timerTextUID(std::move(timerTextUID)) {
    // The base class is constructed by now, so lang can be used; the initializer list goes through
    // Service::Lang.
    primaryLabelOverride = lang->Get(buttonLabelUID);
    OnModalResult = std::move(onModalResult);
}

void TimerAlertScreen::SetupControls() {
    AlertScreen::SetupControls();
    labelTimer->SetVisible(true);
    UpdateTimerText();
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

void TimerAlertScreen::UpdateTimerText() {
    // Widened to 64 bits so that the time can go below zero: an end of 100 at server time 130
    // gives -30.
    const std::string time = LangUtils::FormatTime(int64_t{endTimeStamp} - Service::ServerAPI->ServerTime());
    labelTimer->SetText(timerTextUID.empty() ? time : lang->Get(timerTextUID, time));
}

void TimerAlertScreen::OnViewClockTime(float) {
    UpdateTimerText();
}

void TimerAlertScreen::OnDestroyElement() {
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
