#pragma once
// Counts the heap allocations of the executable that links vossary_allocation_counter:
// AllocationCounter.cpp replaces the global operator new. Sanitizer builds keep their own allocator,
// and then nothing is counted.
#include <cstdint>

namespace Testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool CountsAllocations = false;
#else
inline constexpr bool CountsAllocations = true;
#endif

// Allocations made by the process so far.
std::uint64_t GetAllocationCount();

}  // namespace Testing
