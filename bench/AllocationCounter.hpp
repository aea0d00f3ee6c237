#pragma once
// Heap allocations per benchmark iteration, from the counting operator new the benchmark executable
// links (tests/allocations).
#include <benchmark/benchmark.h>

#include "tests/allocations/AllocationCounter.hpp"

namespace Bench {

using Testing::CountsAllocations;
using Testing::GetAllocationCount;

// Allocations from construction to Report, which sets the counter "allocs_per_call" (per iteration).
class AllocationMeter {
public:
    AllocationMeter() : start(GetAllocationCount()) {}
    void Report(benchmark::State& state) const {
        if (!CountsAllocations || state.iterations() == 0) return;
        state.counters["allocs_per_call"] =
            static_cast<double>(GetAllocationCount() - start) / static_cast<double>(state.iterations());
    }

private:
    std::uint64_t start;
};

}  // namespace Bench
