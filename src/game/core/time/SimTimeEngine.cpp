/*
 * Saves up scaled game time and spends it in steps of timePerFrame, each passed to the observers.
 * OnUpdate limits the steps per frame and drops the backlog once it exceeds maxLag. Step can also
 * be called directly and leaves the saved time alone.
 */
#include "game/core/time/SimTimeEngine.h"

#include "game/core/Service.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

SimTimeEngine::SimTimeEngine(uint32_t timePerFrame) : timePerFrame(timePerFrame) {
    Service::SimTimeEngine = this;
    ScaleTime(1);
    // After a reload the game time is far from zero, and Now passes only one window per call.
    rolloverNext = std::floor(engine::Time::GameTime() / ROLLOVER_SECONDS) * ROLLOVER_SECONDS;
    timeLast = Now();
}

void SimTimeEngine::ScaleTime(uint32_t newScale) {
    scale = newScale;
    // At scale 2 with 50 ms steps the limit is 2 * 50 * 30 = 3000 ms. At scale 0 it is 0, so
    // leftover time is dropped.
    maxLag = scale * timePerFrame * MAX_SIM_FRAMES_LAG_BEFORE_RESET;
}

uint32_t SimTimeEngine::Now() {
    float seconds = engine::Time::GameTime() - rolloverNext;
    if (seconds >= ROLLOVER_SECONDS) {
        rolloverNext += ROLLOVER_SECONDS;
        seconds -= ROLLOVER_SECONDS;
    }
    return FloorToInt<uint32_t>(seconds * 1000.0f);
}

void SimTimeEngine::RegisterSimTimeObserver(ISimTimeObserver* observer, int32_t priority) {
    observers.Add(observer, priority);
}

void SimTimeEngine::UnregisterSimTimeObserver(ISimTimeObserver* observer) {
    observers.Remove(observer);
}

void SimTimeEngine::UnregisterAll() {
    observers.Clear();
}

void SimTimeEngine::OnUpdate() {
    const uint32_t now = Now();
    // Now starts again from zero each minute: from 59990 to 10 gives 10 + 60000 - 59990 = 20 ms.
    const uint32_t elapsed = now + (now < timeLast ? ROLLOVER_MILLISECONDS : 0) - timeLast;
    timeAccumulator += elapsed * scale;
    timeLast = now;

    // A frame runs `scale` steps, and one more to catch up if those were cheap.
    const double start = engine::Time::RealTime();
    for (uint32_t steps = 1; timeAccumulator >= timePerFrame; ++steps) {
        timeAccumulator -= timePerFrame;
        Step();
        // At scale 1, a second step runs only if the first took no more than 5.5 ms.
        if (steps > scale || (steps == scale && engine::Time::RealTime() - start > LOW_SIM_TIME_PER_FRAME)) {
            break;
        }
    }
    if (timeAccumulator > maxLag) {
        timeAccumulator = 0;
    }
}

void SimTimeEngine::Step() {
    observers.ForEach([this](ISimTimeObserver* observer) { observer->OnSimTime(timePerFrame); });
    ++frameCount;
}

}  // namespace kelvos
