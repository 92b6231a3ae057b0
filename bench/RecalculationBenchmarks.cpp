// SPDX-License-Identifier: MIT
// One whole recalculation with all four inputs filled, beside the same steps
// done with strtold and snprintf. One iteration recalculates every everyday
// input set once; items are recalculations.
//
// "allocs/run" counts the heap allocations per recalculation. Every input
// and caption here is at most 15 characters long, so it must be 0 for ours:
// the texts fit in std::string's own buffer and no step needs the heap.
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "EverydayNumbers.h"
#include "ReferenceRecalculation.h"
#include "calc/FieldRecord.h"
#include "calc/Recalculation.h"

namespace {

std::vector<FieldRecord> Records(bool fullStop) {
    std::vector<FieldRecord> records;
    for (const InputSet& set : EverydayInputSets()) {
        FieldRecord record;
        const auto text = [&](int i) { return fullStop ? set.inputs[i].fullStop : set.inputs[i].comma; };
        record.Edit_BestandStueck = text(0);
        record.Edit_BestandKaufkurs = text(1);
        record.Edit_aktKurs = text(2);
        record.Edit_Zukauf = text(3);
        records.push_back(record);
    }
    return records;
}

template <typename Recalculation>
void RecalculateAll(benchmark::State& state, std::vector<FieldRecord> records, Recalculation recalculate) {
    // Only allocations inside the recalculations count, not those that the
    // benchmark library itself makes now and then between iterations.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        for (FieldRecord& record : records) {
            const std::uint64_t before = HeapAllocationsSoFar();
            recalculate(record);
            allocations += HeapAllocationsSoFar() - before;
            benchmark::DoNotOptimize(record);
        }
    }
    const auto runs = state.iterations() * static_cast<std::int64_t>(records.size());
    state.SetItemsProcessed(runs);
    ReportAllocations(state, allocations, runs);
}

void RecalculateOurs(benchmark::State& state) {
    RecalculateAll(state, Records(false), [](FieldRecord& record) { Recalculate(record); });
}

void RecalculateReference(benchmark::State& state) {
    RecalculateAll(state, Records(true), [](FieldRecord& record) { ReferenceRecalculate(record); });
}

}  // namespace

BENCHMARK(RecalculateOurs)->Name("Recalculate/ours");
BENCHMARK(RecalculateReference)->Name("Recalculate/strtold+snprintf");
