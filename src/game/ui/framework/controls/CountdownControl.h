#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class UXLabel;
class UXSlider;

// Counts a label, and optionally a bar, down to a server time. It stops at zero
// or with its label.
class CountdownControl final : public Object, public virtual IEventObserver, public virtual IViewClockTimeObserver {
public:
    // The format has {0} for the time left.
    CountdownControl(UXLabel* label, std::string localizedFormat, int64_t deadline);
    CountdownControl(UXSlider* progressBar, UXLabel* label, std::string localizedFormat, int64_t deadline,
                     int totalTime, std::string deadlineText);

    void SetDeadline(int64_t serverTime);
    // With less time left than this the label takes the colour.
    void SetThreshold(int thresholdSeconds, const Color& color);
    // Ends this much before the deadline.
    void SetOffsetMinutes(int minutesOffset);
    void SetOffsetSeconds(int secondsOffset);
    void Destroy();

    void OnViewClockTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void Update();

    Ref<UXLabel> label;
    Ref<UXSlider> progressBar;
    std::string localizedFormat;
    std::string deadlineText;
    int totalTime;
    int64_t deadline = 0;
    int offset = 0;
    int warningSeconds = 0;
    Color warningColor;
    Color originalLabelColor;
};

}  // namespace kelvos
