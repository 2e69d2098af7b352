/*
 * Measures the game time that passes between calls of OnUpdate and hands it out in three forms:
 * physics steps of limited size, one whole delta per frame, and ticks of a size chosen per clock.
 * Physics observers are served first, then frame observers, then clocks. timeLast links the calls;
 * it also gives a newly registered clock its phase.
 */
#include "game/core/time/ViewTimeEngine.h"

#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

ViewTimeEngine::ViewTimeEngine(float timePerFrame) : timePerFrame(timePerFrame), timeLast(Now()) {
    Service::ViewTimeEngine = this;
}

float ViewTimeEngine::Now() const {
    return engine::Time::GameTime();
}

void ViewTimeEngine::RegisterPhysicsTimeObserver(IViewPhysicsTimeObserver* observer) {
    physTimeObservers.Add(observer);
}

void ViewTimeEngine::UnregisterPhysicsTimeObserver(IViewPhysicsTimeObserver* observer) {
    physTimeObservers.Remove(observer);
}

void ViewTimeEngine::RegisterFrameTimeObserver(IViewFrameTimeObserver* observer) {
    frameTimeObservers.Add(observer);
}

void ViewTimeEngine::UnregisterFrameTimeObserver(IViewFrameTimeObserver* observer) {
    frameTimeObservers.Remove(observer);
}

template <class Predicate>
ViewTimeEngine::ViewClockTimeObserver* ViewTimeEngine::FindClock(Predicate matches) {
    ViewClockTimeObserver* found = nullptr;
    clockTimeObservers.ForEach([&](ViewClockTimeObserver* clock) {
        // The walk has to end at the first match, because a further clock would overwrite found
        // with null.
        found = matches(*clock) ? clock : nullptr;
        return !found;
    });
    return found;
}

void ViewTimeEngine::RegisterClockTimeObserver(IViewClockTimeObserver* observer, float tickSize) {
    if (!observer || FindClock([&](const auto& clock) { return clock.Observer == observer; })) {
        return;
    }
    const ViewClockTimeObserver* twin = FindClock([&](const auto& clock) { return clock.TickSize == tickSize; });
    auto* clock = New<ViewClockTimeObserver>();
    clock->Observer = observer;
    clock->TickSize = tickSize;
    // A twin's accumulator puts both clocks in step. Without a twin the phase comes from game
    // time: at 10.3 with a tick of 1.0 it starts at 0.3, so the first tick is due at 11.0.
    clock->Accumulator = twin ? twin->Accumulator : MathUtils::FloatMod(timeLast, tickSize);
    clockTimeObservers.Add(clock);
}

void ViewTimeEngine::UnregisterClockTimeObserver(IViewClockTimeObserver* observer) {
    if (ViewClockTimeObserver* found = FindClock([&](const auto& clock) { return clock.Observer == observer; })) {
        // Emptied before removal so that the tick loop in OnUpdate stops if an observer
        // unregisters itself from its own callback.
        found->Observer = nullptr;
        clockTimeObservers.Remove(found);
    }
}

void ViewTimeEngine::UnregisterAll() {
    physTimeObservers.Clear();
    frameTimeObservers.Clear();
    clockTimeObservers.ForEach([](ViewClockTimeObserver* clock) { clock->Observer = nullptr; });
    clockTimeObservers.Clear();
}

void ViewTimeEngine::OnUpdate() {
    const float now = Now();
    const float dt = now - std::exchange(timeLast, now);

    float remaining = dt;
    // With timePerFrame 0.04, a dt of 0.1 gives steps of 0.04, 0.04 and 0.02. After a dt of 0.5
    // the cap of five steps covers 0.2, and the other 0.3 is dropped rather than carried over.
    for (int32_t steps = 0; steps < MAX_PHYS_FRAMES_PER_VIEW_FRAME && remaining > 0.0f; ++steps) {
        const float step = std::min(remaining, timePerFrame);
        physTimeObservers.ForEach([&](IViewPhysicsTimeObserver* observer) { observer->OnViewPhysicsTime(step); });
        remaining -= step;
    }

    frameTimeObservers.ForEach([&](IViewFrameTimeObserver* observer) { observer->OnViewFrameTime(dt); });

    clockTimeObservers.ForEach([&](ViewClockTimeObserver* clock) {
        clock->Accumulator += dt;
        // A long frame ticks several times and the rest is kept. Observer is tested again before
        // each tick since the previous one may have emptied it.
        while (clock->Observer && clock->TickSize > 0.0f && clock->Accumulator >= clock->TickSize) {
            clock->Accumulator -= clock->TickSize;
            clock->Observer->OnViewClockTime(clock->TickSize);
        }
    });
}

}  // namespace kelvos
