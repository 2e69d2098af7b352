#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr double CORE_FRAME_SECONDS = 1.0 / 30.0;

// The engine without a window, with the event bus, both clocks and their timers, and no game.
class BareCore {
public:
    BareCore() {
        engine::Backend backend;
        backend.clock = clock;
        application = std::make_unique<engine::Application>(std::move(backend));
        // Disabled, so that it hosts routines without booting the game.
        auto* host = New<engine::SceneObject>("Engine")->AddComponent<Engine>();
        host->SetEnabled(false);
        Service::Engine = host;
        New<Logger>()->Start();
        New<EventManager>();
        New<WWWManager>();
        New<Rand>();
        New<SimTimeEngine>(Engine::SIM_TIME_PER_FRAME);
        New<ViewTimeEngine>(Engine::VIEW_PHYSICS_TIME_PER_FRAME);
        New<SimTimerManager>();
        New<ViewTimerManager>();
    }

    ~BareCore() {
        Service::ResetAll();
        application.reset();
        Object::DestructAll();
    }

    // The frame's time, as the main loop would begin it, without the rest of the frame.
    void BeginFrame() {
        clock->Advance(CORE_FRAME_SECONDS);
        engine::Time::BeginFrame();
    }

private:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Application> application;
};

// Listens to everything at once and counts what it hears. One of them raises a second event from
// inside the first, as a screen that closes on a click does, so that dispatches nest.
class BusyListener final : public Object,
                           public virtual IEventObserver,
                           public virtual ISimTimeObserver,
                           public virtual IViewPhysicsTimeObserver,
                           public virtual IViewFrameTimeObserver,
                           public virtual IViewClockTimeObserver {
public:
    explicit BusyListener(bool raisesAnother) : raisesAnother(raisesAnother) {}

    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        heard += cookie.Is<Object>() ? 1 : 2;
        if (raisesAnother && id == EventId::BuildingSelected) {
            Service::EventManager->SendEvent(EventId::BuildingDeselected, id);
        }
        return EatResponse::NotEaten;
    }
    void OnSimTime(uint32_t dt) override { heard += dt; }
    void OnViewPhysicsTime(float) override { ++heard; }
    void OnViewFrameTime(float) override { ++heard; }
    void OnViewClockTime(float) override { ++heard; }
    void OnTimer(uint32_t, const Cookie&) { ++heard; }

    int64_t heard = 0;

private:
    bool raisesAnother;
};

std::vector<Ref<BusyListener>> Listeners(int count) {
    std::vector<Ref<BusyListener>> listeners;
    for (int i = 0; i < count; ++i) {
        listeners.push_back(New<BusyListener>(i == count / 2));
    }
    return listeners;
}

// Ten observers of three priorities, one of which raises a second event while the first is under way.
void RaiseAnEvent(benchmark::State& state) {
    const BareCore core;
    const std::vector<Ref<BusyListener>> listeners = Listeners(10);
    constexpr EventPriority PRIORITIES[] = {EventPriority::BeforeDefault, EventPriority::Default,
                                            EventPriority::AfterDefault};
    for (size_t i = 0; i < listeners.size(); ++i) {
        Service::EventManager->RegisterObserver(listeners[i], {EventId::BuildingSelected, EventId::BuildingDeselected},
                                                PRIORITIES[i % CountOf(PRIORITIES)]);
    }
    Ref<Object> selected = listeners.front();
    Service::EventManager->SendEvent(EventId::BuildingSelected, selected.Get());

    const AllocationsSince warm;
    for (auto _ : state) {
        Service::EventManager->SendEvent(EventId::BuildingSelected, selected.Get());
    }
    warm.Report(state);
    state.counters["observers"] = static_cast<double>(listeners.size());
}
BENCHMARK(RaiseAnEvent);

// One frame of both clocks, each with observers of every kind and timers that fire now and then.
void PassBothClocks(benchmark::State& state) {
    BareCore core;
    const std::vector<Ref<BusyListener>> listeners = Listeners(10);
    for (size_t i = 0; i < listeners.size(); ++i) {
        BusyListener* listener = listeners[i];
        Service::SimTimeEngine->RegisterSimTimeObserver(listener);
        Service::ViewTimeEngine->RegisterPhysicsTimeObserver(listener);
        Service::ViewTimeEngine->RegisterFrameTimeObserver(listener);
        Service::ViewTimeEngine->RegisterClockTimeObserver(listener, i % 2 ? 1.0f : 0.25f);
        // Repeating timers of a few periods, from every step to every few seconds, and single ones
        // that lie in wait.
        const auto period = static_cast<uint32_t>(33 * (i + 1) * (i + 1));
        Service::SimTimerManager->CreateSimTimer(period, true, Bind(listener, &BusyListener::OnTimer));
        Service::SimTimerManager->CreateSimTimer(3'600'000, false, Bind(listener, &BusyListener::OnTimer));
        Service::ViewTimerManager->CreateViewTimer(0.001f * static_cast<float>(period), true,
                                                   Bind(listener, &BusyListener::OnTimer));
        Service::ViewTimerManager->CreateViewTimer(3600.0f, false, Bind(listener, &BusyListener::OnTimer));
    }
    // Warm, with every timer fired and rescheduled once.
    for (int frame = 0; frame < 100; ++frame) {
        core.BeginFrame();
        Service::SimTimeEngine->OnUpdate();
        Service::ViewTimeEngine->OnUpdate();
    }

    const AllocationsSince warm;
    const uint32_t stepsBefore = Service::SimTimeEngine->GetFrameCount();
    for (auto _ : state) {
        core.BeginFrame();
        Service::SimTimeEngine->OnUpdate();
        Service::ViewTimeEngine->OnUpdate();
    }
    warm.Report(state);
    state.counters["simSteps"] = benchmark::Counter(
        static_cast<double>(Service::SimTimeEngine->GetFrameCount() - stepsBefore), benchmark::Counter::kAvgIterations);
    if (listeners.front()->heard == 0) {
        state.SkipWithError("The clocks called nobody.");
    }
}
BENCHMARK(PassBothClocks);

}  // namespace
}  // namespace kelvos
