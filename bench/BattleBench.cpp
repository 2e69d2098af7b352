#include <benchmark/benchmark.h>

#include <ctime>

#include "FortressBattle.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"

namespace kelvos {
namespace {

constexpr double STEP_SECONDS = 0.033;
// The first half minute of the battle, when the army walks in and meets the walls and turrets.
constexpr int64_t BATTLE_STEPS = 910;
constexpr int64_t BATTLE_FRAMES = 900;

// The processor time of the calling thread. The machines that run these are shared, and a wall
// clock would also count the time that others had the processor.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> values, int32_t percent) {
    std::ranges::sort(values);
    if (values.empty()) {
        return 0.0;
    }
    return values[std::min(values.size() * static_cast<size_t>(percent) / 100, values.size() - 1)];
}

void ReportProgress(benchmark::State& state, const FortressBattle& fight) {
    state.counters["destroyedPercent"] = fight.DestroyedPercent();
    state.counters["attackersLost"] = fight.AttackersLost();
}

// The simulation's steps alone, as the battle against the fortress is fought: only the step is
// timed, in processor time, and the rest of each frame runs untimed beside it with the game's own
// clock held, so that what is only shown (projectiles, health bars and their timers) keeps pace as
// it would in play. "timesRealTime" is the battle time simulated per second of stepping.
void SimulateTheFortressBattle(benchmark::State& state) {
    try {
        FortressBattle fight(static_cast<int32_t>(state.range(0)));
        SimTimeEngine& clock = *Service::SimTimeEngine;
        clock.ScaleTime(0);
        double stepping = 0.0;
        for (auto _ : state) {
            fight.RunFrame();
            const double start = ThreadSeconds();
            clock.Step();
            const double seconds = ThreadSeconds() - start;
            state.SetIterationTime(seconds);
            stepping += seconds;
        }
        state.counters["timesRealTime"] = STEP_SECONDS * static_cast<double>(state.iterations()) / stepping;
        ReportProgress(state, fight);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(SimulateTheFortressBattle)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(BATTLE_STEPS)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Whole frames of the same battle, of 33 ms each, without drawing: input, the simulation's step, the
// views, the interface and the end of the frame. The time is the processor's; "p99ms" is the 99th
// percentile of a frame's, and "wallP99ms" the same by the wall clock, which the load of a shared
// machine inflates.
void PlayTheFortressBattle(benchmark::State& state) {
    try {
        FortressBattle fight(static_cast<int32_t>(state.range(0)));
        std::vector<double> processor;
        std::vector<double> wall;
        processor.reserve(BATTLE_FRAMES);
        wall.reserve(BATTLE_FRAMES);
        for (auto _ : state) {
            const double start = ThreadSeconds();
            const double wallStart = WallSeconds();
            fight.RunFrame();
            processor.push_back(ThreadSeconds() - start);
            wall.push_back(WallSeconds() - wallStart);
            state.SetIterationTime(processor.back());
        }
        state.counters["p99ms"] = 1000.0 * Percentile(processor, 99);
        state.counters["maxms"] = 1000.0 * Percentile(processor, 100);
        state.counters["wallP99ms"] = 1000.0 * Percentile(wall, 99);
        ReportProgress(state, fight);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(PlayTheFortressBattle)->Arg(100)->Iterations(BATTLE_FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
