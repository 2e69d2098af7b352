#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <ranges>
#include <thread>

#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/GraphicsDevice.h"
#include "runtime/engine/render/Image.h"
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

// The starter base, settled, drawn into the software rasteriser's window.
void StartOnTheStarterBase(GameHarness& game, engine::Desktop& window) {
    game.graphics = window.MakeBackend().graphics;
    game.options.width = DRAWN_WIDTH;
    game.options.height = DRAWN_HEIGHT;
    game.Start();
    game.Advance(3s);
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
        StartOnTheStarterBase(game, *window);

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

// The settled starter base as a player who only looks at it gets it: a frame drawn and shown every thirtieth of a
// second, the time left over slept, as the desktop's own loop does. `coresWhileIdle` is the processor time of the
// whole process, the rasteriser's threads with it, over the wall clock: how much of the machine a game that sits
// still takes. `changedFrames` is the share of frames whose picture differs from the one before, read back one by
// one in a second pass, and `changedPixels` the share of the picture that differs: where no frame is like the one
// before, drawing only when the picture changes saves nothing.
void IdleOnTheStarterBase(benchmark::State& state) {
    constexpr int32_t IDLE_FRAMES = 150;
    constexpr int32_t COMPARED_FRAMES = 60;
    engine::Desktop* window = SoftwareWindow();
    if (!window) {
        state.SkipWithError("No software rasteriser could be reached.");
        return;
    }
    try {
        GameHarness game;
        StartOnTheStarterBase(game, *window);

        double wallSeconds = 0.0;
        double processSeconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double processStart = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
            auto due = start;
            for (int32_t frame = 0; frame < IDLE_FRAMES; ++frame) {
                game.Clock().Advance(DRAWN_FRAME_SECONDS);
                game.Application().Step(true);
                due = std::max(due + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(DRAWN_FRAME_SECONDS)),
                               std::chrono::steady_clock::now());
                std::this_thread::sleep_until(due);
            }
            benchmark::DoNotOptimize(game.graphics->ReadScreen());
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            processSeconds += ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        }
        const auto frames = static_cast<double>(state.iterations() * IDLE_FRAMES);
        state.counters["coresWhileIdle"] = processSeconds / wallSeconds;
        state.counters["framesPerSecond"] = frames / wallSeconds;
        state.counters["processMsPerFrame"] = 1000.0 * processSeconds / frames;

        int32_t changed = 0;
        size_t changedPixels = 0;
        engine::Image before = game.graphics->ReadScreen();
        for (int32_t frame = 0; frame < COMPARED_FRAMES; ++frame) {
            game.Clock().Advance(DRAWN_FRAME_SECONDS);
            game.Application().Step(true);
            engine::Image now = game.graphics->ReadScreen();
            const auto differing = static_cast<size_t>(
                std::ranges::count_if(std::views::iota(size_t{0}, now.pixels.size()), [&](size_t pixel) {
                    return pixel >= before.pixels.size() || now.pixels[pixel] != before.pixels[pixel];
                }));
            changed += differing > 0 ? 1 : 0;
            changedPixels += differing;
            before = std::move(now);
        }
        state.counters["changedFrames"] = static_cast<double>(changed) / COMPARED_FRAMES;
        // Of the whole picture, on average from one frame to the next.
        state.counters["changedPixels"] =
            static_cast<double>(changedPixels) / (static_cast<double>(COMPARED_FRAMES) * DRAWN_WIDTH * DRAWN_HEIGHT);
        game.Quit();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    Object::DestructAll();
}
BENCHMARK(IdleOnTheStarterBase)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
