#pragma once
// Counts the heap allocations of the benchmark executable: AllocationCounter.cpp replaces the global
// operator new. Sanitizer builds keep their own allocator, and then nothing is counted.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace Bench {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool CountsAllocations = false;
#else
inline constexpr bool CountsAllocations = true;
#endif

// Allocations made by the process so far.
std::uint64_t GetAllocationCount();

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
