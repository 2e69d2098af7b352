#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// An alert that counts down to a server time, and on past it. The opener adds
// it to the stack.
class TimerAlertScreen final : public AlertScreen, public virtual IViewClockTimeObserver {
public:
    TimerAlertScreen(const std::string& titleUID, std::string timerTextUID, const std::string& messageUID,
                     const std::string& buttonLabelUID, int endTimeStamp, OnScreenModalResult onModalResult);

    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;

private:
    void SetupControls() override;
    void UpdateTimerText();

    int endTimeStamp;
    std::string timerTextUID;
};

}  // namespace kelvos
