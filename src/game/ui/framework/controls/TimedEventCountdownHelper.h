#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class ITimedEventVO;
class UXLabel;

// Shows how long it is until a timed event begins, ends, or stops giving its
// rewards.
class TimedEventCountdownHelper final : public Object, public virtual IViewClockTimeObserver {
public:
    TimedEventCountdownHelper(UXLabel* label, ITimedEventVO* campaign);

    // Six hex digits, or empty for the label's own colour.
    const std::string& TimerColor() const;
    void SetTimerColor(const std::string& hexColor);
    void UpdateTimeRemaining();
    void Destroy();

    void OnViewClockTime(float dt) override;

    Ref<ITimedEventVO> Campaign;

private:
    Ref<UXLabel> label;
    std::string timerColor;
};

}  // namespace kelvos
