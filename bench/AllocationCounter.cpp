// SPDX-License-Identifier: MIT
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// The benchmarks run on one thread; a relaxed counter would do as well, but
// a plain one adds nothing to the time being measured.
std::uint64_t g_allocations = 0;

void* CountedAllocation(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t HeapAllocationsSoFar() noexcept { return g_allocations; }

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, std::int64_t runs) {
    const auto made = static_cast<double>(allocations);
    state.counters["allocs/run"] = runs > 0 ? made / static_cast<double>(runs) : 0.0;
}

// Replacements of the global allocation functions (the aligned ones are left
// to the library; nothing measured here over-aligns).
void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
