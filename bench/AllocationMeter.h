#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"

// Reports the heap allocations made while it lives, per iteration of the benchmark's loop.
class AllocationMeter {
public:
    explicit AllocationMeter(benchmark::State& state) : state_(state), start_(AllocationCounter::Count()) {}
    ~AllocationMeter() {
        state_.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start_),
                                                            benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    uint64_t start_;
};
