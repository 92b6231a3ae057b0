#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the calculation library optimised (Release, in build-bench) and runs
# its benchmarks: each conversion and one whole recalculation beside the same
# work done with glibc's strtold and snprintf. Then prints, for each pair, our
# time, the reference time, the ratio and the goal. Any further arguments go
# to the benchmark program, e.g. --benchmark_filter=Format.
#
# Times are medians of nine repetitions, per single conversion or per
# recalculation. The goals are not tests: the script fails only when the
# build or the run fails, never because a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh bench

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DDIZI_BUILD_APP=OFF -DBUILD_TESTING=OFF -DDIZI_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target calc_benchmarks

json="$build/calc_benchmarks.json"
# Repetitions run in random order, so a burst of load elsewhere on the
# machine spreads over both sides of a pair instead of hitting one.
"$build/bench/calc_benchmarks" \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json "$@"

python3 - "$json" <<'PY'
import json
import sys

# Our benchmark, the reference beside it, and how many times faster ours
# should be.
PAIRS = [
    ("StrToFloat", "StrToFloat/ours", "StrToFloat/strtold", 3),
    ("  everyday texts", "StrToFloat/everyday/ours", "StrToFloat/everyday/strtold", 3),
    ("  long texts", "StrToFloat/long/ours", "StrToFloat/long/strtold", 3),
    ("FloatToStr", "FloatToStr/ours", "FloatToStr/snprintf", 4),
    ("Format %-*.*f 8 2", "Format/ours", "Format/snprintf", 3),
    ("Recalculate", "Recalculate/ours", "Recalculate/strtold+snprintf", 3),
]

with open(sys.argv[1]) as f:
    results = json.load(f)["benchmarks"]

median = {}
for r in results:
    if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median":
        median[r["run_name"]] = r

def ns_per_item(name):
    return 1e9 / median[name]["items_per_second"]

print()
print(f"{'pair':<19}{'ours ns':>10}{'ref ns':>10}{'ratio':>8}{'goal':>7}  met  allocs/run (ours)")
for label, ours, reference, goal in PAIRS:
    if ours not in median or reference not in median:
        continue  # filtered out
    t_ours, t_ref = ns_per_item(ours), ns_per_item(reference)
    ratio = t_ref / t_ours
    met = "yes" if ratio >= goal else "NO"
    allocs = median[ours].get("allocs/run", float("nan"))
    print(f"{label:<19}{t_ours:>10.1f}{t_ref:>10.1f}{ratio:>7.2f}x{goal:>6}x  {met:<4} {allocs:.2f}")
print("\nratio = reference time / our time; times are medians per conversion or per recalculation.")

print(f"\n{'Number operation':<19}{'software ns':>12}{'x87 ns':>10}")
for op in ("add", "subtract", "multiply", "divide"):
    software, hardware = f"Number/{op}/software", f"Number/{op}/x87"
    if software in median and hardware in median:
        print(f"{op:<19}{ns_per_item(software):>12.1f}{ns_per_item(hardware):>10.1f}")
PY
