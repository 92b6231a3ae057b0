// SPDX-License-Identifier: MIT
// Runs the benchmarks in the "C" locale, so that strtold and snprintf use
// the full stop, with the comma as our decimal separator; but only after
// every pair has been shown to give the same results.
#include <clocale>
#include <iostream>

#include <benchmark/benchmark.h>

#include "SameResultsCheck.h"
#include "calc/NumberText.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    SetDecimalSeparator(',');
    if (!PairsGiveSameResults()) {
        std::cerr << "calc_benchmarks: the pairs above do different work; nothing measured\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
