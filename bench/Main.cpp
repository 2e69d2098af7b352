#include <benchmark/benchmark.h>

#include "StartupBench.h"

// The benchmarks; or, given STARTUP_CHILD_FLAG first, a fresh process that only starts the game.
int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == kelvos::STARTUP_CHILD_FLAG) {
        return kelvos::StartToHomeState();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
