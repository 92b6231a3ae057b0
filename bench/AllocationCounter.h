// SPDX-License-Identifier: MIT
// Counts every call of the global operator new in this binary, so a
// benchmark can show how many heap allocations one run of the measured code
// makes. The counting operator new lives in AllocationCounter.cpp and
// replaces the library's for the whole program.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

std::uint64_t HeapAllocationsSoFar() noexcept;

// Reports `allocations` as the counter "allocs/run", averaged over `runs`
// runs of the measured code.
void ReportAllocations(benchmark::State& state, std::uint64_t allocations, std::int64_t runs);
