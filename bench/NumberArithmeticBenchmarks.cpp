// SPDX-License-Identifier: MIT
// Number's software arithmetic beside the x87 unit's, per operation, on the
// operands a recalculation meets: amounts, prices, share counts, ratios.
// Items are single operations, so ns per operation is 1 / items_per_second.
#include <vector>

#include <benchmark/benchmark.h>

#include "EverydayNumbers.h"
#include "HardwareNumber.h"

namespace {

// Times one arithmetic operator at a time on neighbouring values of the everyday list, once as
// Number and once as long double. The type parameter of each benchmark selects the operand list,
// and the shared loop applies the operator to it. The long double list is converted from the
// Number list, so both sides calculate with the same figures in the same order.
template <typename Value, typename Operate>
void OperateOnPairs(benchmark::State& state, const std::vector<Value>& values, Operate operate) {
    for (auto _ : state) {
        // Pairs overlap, each value being the right operand once and then the left: 16 values give
        // 15 operations per pass, the count reported below.
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            // Without this the compiler could drop an operation whose result nobody uses.
            benchmark::DoNotOptimize(operate(values[i], values[i + 1]));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() - 1));
}

const std::vector<Number>& Software() { return EverydayValues(); }

// Converts on the first call only. The benchmarks fetch their operands before the timed loop
// starts, so the conversion is not measured.
const std::vector<long double>& Hardware() {
    static const std::vector<long double> values = [] {
        std::vector<long double> converted;
        for (const Number value : EverydayValues()) converted.push_back(ToHardware(value));
        return converted;
    }();
    return values;
}

// Declared without a general definition: only the two specialisations below can be used, and
// another type would fail at link time.
template <typename Value>
const std::vector<Value>& Operands();
template <>
const std::vector<Number>& Operands<Number>() { return Software(); }
template <>
const std::vector<long double>& Operands<long double>() { return Hardware(); }

template <typename Value>
void Add(benchmark::State& state) { OperateOnPairs(state, Operands<Value>(), [](Value a, Value b) { return a + b; }); }
template <typename Value>
void Subtract(benchmark::State& state) { OperateOnPairs(state, Operands<Value>(), [](Value a, Value b) { return a - b; }); }
template <typename Value>
void Multiply(benchmark::State& state) { OperateOnPairs(state, Operands<Value>(), [](Value a, Value b) { return a * b; }); }
// No value in the list is zero, so each divisor is valid; the first division is 1851 / 800.
template <typename Value>
void Divide(benchmark::State& state) { OperateOnPairs(state, Operands<Value>(), [](Value a, Value b) { return a / b; }); }

}  // namespace

// The names share a prefix per operation, so a filter such as "Number/divide" runs both sides
// together.
BENCHMARK(Add<Number>)->Name("Number/add/software");
BENCHMARK(Add<long double>)->Name("Number/add/x87");
BENCHMARK(Subtract<Number>)->Name("Number/subtract/software");
BENCHMARK(Subtract<long double>)->Name("Number/subtract/x87");
BENCHMARK(Multiply<Number>)->Name("Number/multiply/software");
BENCHMARK(Multiply<long double>)->Name("Number/multiply/x87");
BENCHMARK(Divide<Number>)->Name("Number/divide/software");
BENCHMARK(Divide<long double>)->Name("Number/divide/x87");
