#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test: one
# workflow of CMakePresets.json per check, each configure, build and test in
# its own tree. What CMake cannot do stays in scripts: the packages
# (install-deps.sh) and the npm tools of the browser tests (web-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
packages_start=$SECONDS
bash scripts/install-deps.sh test
echo "Packages: $((SECONDS - packages_start)) s"
source scripts/lib/tools.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# Runs one workflow, timed; with TOOL[:PACKAGE]... it skips (77, naming
# them) where one is missing, which is no failure of the run.
workflow() {
  local name=$1 start=$SECONDS status=0
  shift
  (skip_unless_installed "$name" "$@"; cmake --workflow --preset "$name") || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
  echo "workflow $name: $((SECONDS - start)) s"
}

workflow native        # build/test: the program and every test, warnings as errors
workflow windows       # build-windows: program, installer and tests under Wine
workflow arm64         # build-arm64: program, library tests and .deb under qemu
workflow wasm em++:emscripten node:nodejs  # build-wasm: library tests under node
workflow asan-ubsan    # build/asan-ubsan: every test again under ASan and UBSan
workflow fuzz          # build/fuzz: each fuzz target for 20 s from its seeds
web_start=$SECONDS     # build-web: the page in Chromium, Firefox and WebKit
(bash scripts/web-check.sh) || { status=$?; [ "$status" -eq 77 ] || exit "$status"; }
echo "workflow web: $((SECONDS - web_start)) s"
