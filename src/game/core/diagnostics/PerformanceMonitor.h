#pragma once

#include "game/core/containers/ObserverList.h"
#include "game/core/diagnostics/IPerformanceObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

// While anybody listens, reports the frame rate each second and the longest frame every five; a
// debug build reports memory figures with the latter. A new listener gets zeros at once.
class PerformanceMonitor final : public Object, public virtual IViewFrameTimeObserver {
public:
    PerformanceMonitor();

    void RegisterFPSObserver(IPerformanceObserver* observer);
    void UnregisterFPSObserver(IPerformanceObserver* observer);
    void RegisterMemObserver(IPerformanceObserver* observer);
    void UnregisterMemObserver(IPerformanceObserver* observer);

    void OnViewFrameTime(float dt) override;

private:
    static constexpr float SECONDS_PER_SAMPLE = 1.0f;
    static constexpr float SECONDS_PER_PEAK = 5.0f;

    void DisableIfUnheard();
    void ReportMemory();

    ObserverList<IPerformanceObserver> fpsObservers;
    ObserverList<IPerformanceObserver> memObservers;
    int32_t currentFrames = 0;
    float currentSeconds = 0.0f;
    float currentSecondsForPeak = 0.0f;
    float peakFrameTime = 0.0f;
};

}  // namespace kelvos
