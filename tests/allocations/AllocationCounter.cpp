/*
 * Replaces the program's global new and delete with versions on malloc and free, where both forms
 * of new add one to a shared counter that GetAllocationCount reads. Array new lands here as well,
 * since the library's default forwards to these.
 */
#include "tests/allocations/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The count publishes no other data between threads, so relaxed order is enough.
std::atomic<std::uint64_t> s_allocations{0};

}  // namespace

std::uint64_t Testing::GetAllocationCount() {
    return s_allocations.load(std::memory_order_relaxed);
}

#if !defined(__SANITIZE_ADDRESS__)

void* operator new(std::size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory here, so zero bytes become
    // one.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

#endif
