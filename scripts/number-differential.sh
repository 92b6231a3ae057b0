#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The software Number against the x87 unit at length: number_hardware_tests
# with PAIRS operand pairs per class (default 2,000,000: 18 million pairs in
# nine classes, 72 million results and the comparisons). x86-64 only; the
# test command runs the same test with 12,000 pairs per class.
#   scripts/number-differential.sh [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
build=build-differential
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDIZI_BUILD_APP=OFF -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target number_hardware_tests
time DIZI_HARDWARE_PAIRS="${1:-2000000}" "$build/tests/calc/number_hardware_tests"
