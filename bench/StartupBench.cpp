/*
 * Measures a cold start by running the benchmark program again as a child for each iteration,
 * since processor time and peak memory are counted per process and would otherwise carry over from
 * one start to the next. The child plays the game up to HomeState and prints one line of three
 * numbers, which the parent reads back through a pipe. A failed start travels back as a non-zero
 * exit code, which the parent turns into an exception and then into a skipped benchmark.
 */
#include "StartupBench.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "game/startup/states/HomeState.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// Counts only the time the calling thread has spent on a processor, so sleeping adds nothing. Only
// the difference of two readings means anything.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

struct StartupFigures {
    double cpuSeconds = 0.0;
    double serverCpuSeconds = 0.0;
    double peakMegabytes = 0.0;
};

// Shared by printf and fscanf, so that writer and reader cannot drift apart. "%lf" suits both:
// fscanf needs the "l" for a double, and printf ignores it.
constexpr const char* STARTUP_FIGURES_FORMAT = "cpu %lf server %lf peak %lf";

}  // namespace

int StartToHomeState() {
    double serverSeconds = 0.0;
    try {
        GameHarness game;
        // The local server runs inside the process here, but is a program of its own for a player:
        // its share is measured apart.
        game.interceptor = [&](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            const double start = ThreadCpuSeconds();
            engine::HttpResponse response = serve(request);
            serverSeconds += ThreadCpuSeconds() - start;
            return std::optional(std::move(response));
        };
        game.Launch();
        game.WaitForState<HomeState>(60s);

        // Covers all threads of the process since it began, in user and in system mode.
        rusage used{};
        getrusage(RUSAGE_SELF, &used);
        // Linux gives ru_maxrss in kilobytes, so 204800 is printed as 200.
        std::printf(STARTUP_FIGURES_FORMAT, Seconds(used.ru_utime) + Seconds(used.ru_stime), serverSeconds,
                    static_cast<double>(used.ru_maxrss) / 1024.0);
        std::printf("\n");
        std::fflush(stdout);
        // A logged line fails the start even though the figures are already printed; the exit code
        // makes the parent discard them.
        if (!game.Log().Lines().empty()) {
            std::fprintf(stderr, "The start logged: %s\n", game.Log().Lines().front().c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game did not start: %s\n", error.what());
        return 1;
    }
}

namespace {

StartupFigures RunStartupChild() {
    // The quotes keep a path with spaces in one piece for the shell that popen starts.
    const std::string command =
        Concat("'", std::filesystem::read_symlink("/proc/self/exe").string(), "' ", STARTUP_CHILD_FLAG);
    FILE* child = popen(command.c_str(), "r");
    if (!child) {
        throw std::runtime_error("Could not start a child process");
    }
    StartupFigures figures;
    const int read = std::fscanf(child, STARTUP_FIGURES_FORMAT, &figures.cpuSeconds, &figures.serverCpuSeconds,
                                 &figures.peakMegabytes);
    // pclose stands first so that it runs whatever was read: it waits for the child and yields its
    // exit status.
    if (pclose(child) != 0 || read != 3) {
        throw std::runtime_error("The child process did not reach HomeState");
    }
    return figures;
}

// From the start of a process to a new player's base, without a window and with every wait skipped.
// The time is the processor's, of the whole process; "client" leaves out the local server's share.
void StartNewPlayerToHomeState(benchmark::State& state) {
    StartupFigures total;
    for (auto _ : state) {
        try {
            const StartupFigures figures = RunStartupChild();
            state.SetIterationTime(figures.cpuSeconds);
            total.cpuSeconds += figures.cpuSeconds;
            total.serverCpuSeconds += figures.serverCpuSeconds;
            total.peakMegabytes = std::max(total.peakMegabytes, figures.peakMegabytes);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    // Divides a sum by the iterations: three starts of 2 s add up to 6 and show as 2. The peak is
    // a maximum, not a sum, and is reported as it is.
    const auto perStart = [](double value) { return benchmark::Counter(value, benchmark::Counter::kAvgIterations); };
    state.counters["cpuSeconds"] = perStart(total.cpuSeconds);
    state.counters["clientCpuSeconds"] = perStart(total.cpuSeconds - total.serverCpuSeconds);
    state.counters["peakMB"] = total.peakMegabytes;
}
BENCHMARK(StartNewPlayerToHomeState)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
