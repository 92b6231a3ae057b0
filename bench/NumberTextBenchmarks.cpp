// SPDX-License-Identifier: MIT
// Each conversion beside its glibc counterpart, on the same everyday figures.
// One iteration converts the whole list; items are single conversions, so
// the time per conversion is 1 / items_per_second.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "EverydayNumbers.h"
#include "ReferenceConversions.h"
#include "calc/NumberText.h"

namespace {

std::vector<std::string> CommaTexts(const std::vector<TextPair>& pairs) {
    std::vector<std::string> texts;
    for (const TextPair& pair : pairs) texts.push_back(pair.comma);
    return texts;
}

std::vector<std::string> FullStopTexts(const std::vector<TextPair>& pairs) {
    std::vector<std::string> texts;
    for (const TextPair& pair : pairs) texts.push_back(pair.fullStop);
    return texts;
}

// Runs convert on every element of inputs per iteration and reports the
// conversions and the heap allocations per conversion.
template <typename Input, typename Convert>
void ConvertAll(benchmark::State& state, const std::vector<Input>& inputs, Convert convert) {
    const auto runs = [&] { return state.iterations() * static_cast<std::int64_t>(inputs.size()); };
    const std::uint64_t before = HeapAllocationsSoFar();
    for (auto _ : state) {
        for (const Input& input : inputs) benchmark::DoNotOptimize(convert(input));
    }
    state.SetItemsProcessed(runs());
    // Counted over the whole loop, so the library's own rare allocations show
    // as a few billionths per conversion; whole numbers are ours.
    ReportAllocations(state, HeapAllocationsSoFar() - before, runs());
}

void StrToFloatOurs(benchmark::State& state, const std::vector<TextPair>& (*pairs)()) {
    const std::vector<std::string> texts = CommaTexts(pairs());
    ConvertAll(state, texts, [](const std::string& text) { return StrToFloat(text); });
}

void StrToFloatStrtold(benchmark::State& state, const std::vector<TextPair>& (*pairs)()) {
    const std::vector<std::string> texts = FullStopTexts(pairs());
    ConvertAll(state, texts, [](const std::string& text) { return ReferenceStrToFloat(text); });
}

void FloatToStrOurs(benchmark::State& state) {
    ConvertAll(state, EverydayValues(), [](Number value) { return FloatToStr(value); });
}

void FloatToStrSnprintf(benchmark::State& state) {
    ConvertAll(state, EverydayValues(), [](Number value) { return ReferenceFloatToStr(value); });
}

void FormatOurs(benchmark::State& state) {
    ConvertAll(state, EverydayPercentagesAndPrices(),
               [](Number value) { return Format("%-*.*f", 8, 2, value); });
}

void FormatSnprintf(benchmark::State& state) {
    ConvertAll(state, EverydayPercentagesAndPrices(), [](Number value) { return ReferenceFormat(value); });
}

}  // namespace

// The mix, and its two halves on their own.
BENCHMARK_CAPTURE(StrToFloatOurs, mix, MixedTexts)->Name("StrToFloat/ours");
BENCHMARK_CAPTURE(StrToFloatStrtold, mix, MixedTexts)->Name("StrToFloat/strtold");
BENCHMARK_CAPTURE(StrToFloatOurs, everyday, EverydayTexts)->Name("StrToFloat/everyday/ours");
BENCHMARK_CAPTURE(StrToFloatStrtold, everyday, EverydayTexts)->Name("StrToFloat/everyday/strtold");
BENCHMARK_CAPTURE(StrToFloatOurs, long, LongTexts)->Name("StrToFloat/long/ours");
BENCHMARK_CAPTURE(StrToFloatStrtold, long, LongTexts)->Name("StrToFloat/long/strtold");
BENCHMARK(FloatToStrOurs)->Name("FloatToStr/ours");
BENCHMARK(FloatToStrSnprintf)->Name("FloatToStr/snprintf");
BENCHMARK(FormatOurs)->Name("Format/ours");
BENCHMARK(FormatSnprintf)->Name("Format/snprintf");
