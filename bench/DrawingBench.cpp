#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/GraphicsDevice.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

constexpr int32_t DRAWN_WIDTH = 1280;
constexpr int32_t DRAWN_HEIGHT = 720;
constexpr double DRAWN_FRAME_SECONDS = 1.0 / 30.0;

// The game's own window, drawn by the software rasteriser without a display: what a player without
// a graphics card gets, down to the copy into the window and the swap. Made once, and never
// destructed, since the driver may be gone by the time static objects are.
engine::Desktop* SoftwareWindow() {
    static engine::Desktop* const desktop = []() -> engine::Desktop* {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        try {
            return new engine::Desktop("Kelvos", DRAWN_WIDTH, DRAWN_HEIGHT);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }();
    return desktop;
}

double ProcessorSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Whole frames of the starter base, drawn and shown. The rasteriser works behind the game by a frame
// or two, so the rate is taken over many frames, the last of them read back to be sure it is done.
// The rasteriser's threads share the machine with whatever else runs on it, so beside the rate by
// the wall clock stand the processor's milliseconds per frame: of the game's own thread, and of the
// whole process with the rasteriser's threads.
void DrawTheStarterBase(benchmark::State& state) {
    engine::Desktop* window = SoftwareWindow();
    if (!window) {
        state.SkipWithError("No software rasteriser could be reached.");
        return;
    }
    try {
        GameHarness game;
        game.graphics = window->MakeBackend().graphics;
        game.options.width = DRAWN_WIDTH;
        game.options.height = DRAWN_HEIGHT;
        game.Start();
        game.Advance(3s);

        const auto start = std::chrono::steady_clock::now();
        const double processStart = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        engine::FrameStats stats;
        for (auto _ : state) {
            game.Clock().Advance(DRAWN_FRAME_SECONDS);
            game.Application().Step(true);
            stats = game.Application().Stats();
        }
        benchmark::DoNotOptimize(game.graphics->ReadScreen());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto frames = static_cast<double>(state.iterations());
        state.counters["framesPerSecond"] = frames / seconds;
        state.counters["threadMsPerFrame"] =
            1000.0 * (ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
        state.counters["processMsPerFrame"] =
            1000.0 * (ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / frames;
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        game.Quit();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    Object::DestructAll();
}
BENCHMARK(DrawTheStarterBase)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
