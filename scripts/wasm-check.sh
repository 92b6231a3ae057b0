#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculation library in WebAssembly, checked under node: builds the
# library, its tests and the transcript program with Debian's emscripten
# (cmake/toolchains/wasm32-emscripten.cmake) and runs them with ctest
# (tests/wasm/CMakeLists.txt lists them): the library's tests, and the
# transcript against the one of the native x86-64 build, byte for byte.
#
# GoogleTest for WebAssembly is built here from Debian's GoogleTest source
# (package googletest, /usr/src/googletest). Everything goes to build-wasm/;
# a second run reuses it. Exits with 77 (skipped) where emscripten or node
# is missing. scripts/test.sh runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh wasm
source scripts/lib/tools.sh
skip_unless_installed wasm em++:emscripten node:nodejs

build="build-wasm"
toolchain=$PWD/cmake/toolchains/wasm32-emscripten.cmake
mkdir -p "$build"

source scripts/lib/cross-googletest.sh
# No threads: the programs run on node's one thread.
cross_googletest "$build" "$toolchain" -Dgtest_disable_pthreads=ON

# Checks, so warnings fail them as they fail scripts/test.sh.
cmake -S tests/transcript -B "$build/native" -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/native" -j"$(nproc)" --target calc_transcript

# Configured once: emscripten's tools take seconds to start, and the build
# configures itself again when a CMakeLists.txt changes.
if [ ! -f "$build/wasm/CMakeCache.txt" ]; then
  cmake -S tests/wasm -B "$build/wasm" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DDIZI_WARNINGS_AS_ERRORS=ON \
    -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
    -DDIZI_NATIVE_TRANSCRIPT="$PWD/$build/native/calc_transcript" >/dev/null
fi
cmake --build "$build/wasm" -j"$(nproc)"

ctest --test-dir "$build/wasm" -j"$(nproc)" --output-on-failure
