#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and runs each of them for a while, side
# by side on a machine with two cores or more.
#
#   scripts/fuzz.sh [SECONDS] [--scratch | --merge]
#
#   SECONDS    per target, 600 unless given
#   --scratch  keep new inputs in a temporary folder, deleted at the end
#              (for a one-off run)
#   --merge    afterwards add to fuzz/corpus/<target>/ those new inputs that
#              reach code the seeds do not; review and commit them by hand
#
# Without --scratch, new inputs collect in $DIZI_FUZZ_WORK_DIR/<target>/
# (default ~/.cache/dizidozivuzude-fuzz), outside the repository, and the
# next run starts from them. An input that fails is saved under
# <build>/artifacts/<target>/ and its run's log is printed; put it into
# fuzz/regressions/<target>/ so that the tests replay it from then on.
# The build folder is $DIZI_FUZZ_BUILD_DIR, build/fuzz (the "fuzz" preset)
# unless set; scripts/test.sh runs the short runs as that preset's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
mode=keep
for argument in "$@"; do
  case "$argument" in
    --scratch) mode=scratch ;;
    --merge) mode=merge ;;
    ''|*[!0-9]*) echo "usage: $0 [SECONDS] [--scratch | --merge]" >&2; exit 2 ;;
    *) seconds=$argument ;;
  esac
done

targets=(str_to_float recalculation)
build=${DIZI_FUZZ_BUILD_DIR:-build/fuzz}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ "$mode" = scratch ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  work=${DIZI_FUZZ_WORK_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dizidozivuzude-fuzz}
fi

# One fuzzer: new inputs into the work folder (libFuzzer writes into the
# first folder it is given), the seeds and the regressions read only.
# -timeout: an input that takes 10 s is a hang.
fuzz_one() {
  local target=$1
  local seeds=(fuzz/corpus/"$target")
  [ -d fuzz/regressions/"$target" ] && seeds+=(fuzz/regressions/"$target")
  mkdir -p "$work/$target" "$build/artifacts/$target" "$build/logs"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict=fuzz/number_text.dict -artifact_prefix="$build/artifacts/$target/" \
    "$work/$target" "${seeds[@]}" >"$build/logs/$target.log" 2>&1
}

statuses=()
if [ "$(nproc)" -ge 2 ]; then
  pids=()
  for target in "${targets[@]}"; do
    fuzz_one "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    if wait "$pid"; then statuses+=(0); else statuses+=(1); fi
  done
else
  for target in "${targets[@]}"; do
    if fuzz_one "$target"; then statuses+=(0); else statuses+=(1); fi
  done
fi

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if [ "${statuses[$i]}" -eq 0 ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: no failure in ${seconds} s, $runs inputs"
  else
    status=1
    echo "fuzz_$target FAILED; log $build/logs/$target.log, inputs in $build/artifacts/$target/:" >&2
    grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)' "$build/logs/$target.log" | tail -60 >&2
  fi
done

if [ "$mode" = merge ] && [ "$status" -eq 0 ]; then
  for target in "${targets[@]}"; do
    "$build/fuzz/fuzz_$target" -merge=1 -dict=fuzz/number_text.dict \
      fuzz/corpus/"$target" "$work/$target" >"$build/logs/$target-merge.log" 2>&1
    echo "fuzz/corpus/$target: $(ls fuzz/corpus/"$target" | wc -l) inputs after the merge"
  done
fi
exit "$status"
