#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

# Runs a check that exits with 77 where it has skipped itself (naming the
# tool that is missing); that is no failure of the run.
may_skip() {
  local status=0
  "$@" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
}

# The "ci" preset: build/test, RelWithDebInfo, the tests, warnings as errors.
cmake --preset ci
cmake --build --preset ci -j"$(nproc)"
ctest --preset ci -j"$(nproc)"

# The Windows program and its installer, cross-built with mingw-w64 and
# tested under Wine on a virtual display (one prefix, made on the first run).
windows_start=$SECONDS
bash scripts/windows-cross-check.sh
echo "Windows build and tests: $((SECONDS - windows_start)) s"

# The program and the library's tests cross-built for arm64 and run under
# qemu, the program on a virtual display; its .deb for arm64.
arm64_start=$SECONDS
bash scripts/arm64-cross-check.sh
echo "arm64 build and tests: $((SECONDS - arm64_start)) s"

# The calculation library in WebAssembly: its tests and the transcript
# comparison with this machine's build, run under node (77: skipped).
wasm_start=$SECONDS
may_skip bash scripts/wasm-check.sh
echo "WebAssembly build and tests: $((SECONDS - wasm_start)) s"

# Every test once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the run-time options and the leak suppressions for system libraries are in
# the "asan-ubsan" test preset).
sanitizer_start=$SECONDS
cmake --preset asan-ubsan
cmake --build --preset asan-ubsan -j"$(nproc)"
ctest --preset asan-ubsan -j"$(nproc)"
echo "Sanitizer build and tests: $((SECONDS - sanitizer_start)) s"

# Each fuzz target for a short while from its seeds; scripts/fuzz.sh alone runs
# them for ten minutes each.
fuzz_start=$SECONDS
bash scripts/fuzz.sh 20 --scratch
echo "Fuzz build and runs: $((SECONDS - fuzz_start)) s"

# The web page, built with emscripten and tested in Chromium, Firefox ESR and WebKitGTK
# (77: skipped, where emscripten is missing).
web_start=$SECONDS
may_skip bash scripts/web-check.sh
echo "Web page build and browser tests: $((SECONDS - web_start)) s"
