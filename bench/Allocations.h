#pragma once

#include <benchmark/benchmark.h>

namespace kelvos {

// Every allocation of the benchmark program is counted, so that a benchmark can say how many its
// loop makes.
int64_t AllocationCount();

// Counts the allocations from its making to Report(), which gives them per iteration.
class AllocationsSince {
public:
    AllocationsSince() : start(AllocationCount()) {}

    void Report(benchmark::State& state, const char* name = "allocations") const {
        state.counters[name] =
            benchmark::Counter(static_cast<double>(AllocationCount() - start), benchmark::Counter::kAvgIterations);
    }

private:
    int64_t start;
};

}  // namespace kelvos
