#pragma once

#include "game/core/containers/ObserverList.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

// The clock of the simulation: turns frame time into a bounded number of fixed steps, so that a
// battle advances alike at any frame rate.
class SimTimeEngine final : public Object {
public:
    explicit SimTimeEngine(uint32_t timePerFrame);

    // 0 pauses; a replay runs at 1 to 4.
    void ScaleTime(uint32_t newScale);
    bool IsPaused() const { return scale == 0; }
    // Milliseconds within the current minute of game time.
    uint32_t Now();
    uint32_t GetFrameCount() const { return frameCount; }

    // Observers of a higher priority see each step first; the timers and the systems see it at the default.
    static constexpr int32_t AHEAD_OF_TIMERS = 1;
    void RegisterSimTimeObserver(ISimTimeObserver* observer, int32_t priority = 0);
    void UnregisterSimTimeObserver(ISimTimeObserver* observer);
    bool IsSimTimeObserver(const ISimTimeObserver* observer) const { return observers.Contains(observer); }
    void UnregisterAll();

    void OnUpdate();
    // One step, whatever the time.
    void Step();

private:
    static constexpr uint32_t MAX_SIM_FRAMES_LAG_BEFORE_RESET = 30;
    static constexpr uint32_t ROLLOVER_MILLISECONDS = 60000;
    static constexpr float ROLLOVER_SECONDS = 60.0f;
    static constexpr float LOW_SIM_TIME_PER_FRAME = 0.0055f;

    uint32_t timePerFrame;
    uint32_t scale = 1;
    uint32_t maxLag = 0;
    uint32_t timeLast = 0;
    uint32_t timeAccumulator = 0;
    float rolloverNext = 0.0f;
    uint32_t frameCount = 0;
    ObserverList<ISimTimeObserver> observers;
};

}  // namespace kelvos
