#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The arm64 side (64-bit ARM Linux: Raspberry Pi, ARM laptops and servers),
# checked on an x86-64 machine: cross-builds the program with Debian's
# aarch64 cross compiler against Debian's arm64 Qt, and the calculation
# library with its tests, and runs the arm64 builds under qemu's user-mode
# emulator (tests/arm64/CMakeLists.txt lists the tests): the library's tests,
# the arm64/x86-64 transcript comparison, the program end to end on a
# virtual display, and its .deb for arm64.
#
# GoogleTest for arm64 is built here from Debian's own GoogleTest source
# (package googletest, /usr/src/googletest). Everything goes to
# build-arm64/; a second run reuses it. scripts/test.sh runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh arm64

build="build-arm64"
toolchain=$PWD/cmake/toolchains/aarch64-linux-gnu.cmake
mkdir -p "$build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

source scripts/lib/cross-googletest.sh
cross_googletest "$build" "$toolchain"

# The program in a release build, packaged with CPack. Warnings fail it, as
# they fail scripts/test.sh. It goes as a few large units (CMake's unity
# build), each parsing Qt's headers once rather than once per file: a third
# of the time. Should two files of app/ ever clash in one unit (the same name
# in two anonymous namespaces), rename one; the tests, full of such helpers,
# are built file by file.
step_start=$SECONDS
cmake -S . -B "$build/program" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_BUILD_TYPE=Release -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/program" -j"$(nproc)"
echo "arm64 program build: $((SECONDS - step_start)) s"

# The reference transcript from the build machine.
step_start=$SECONDS
cmake -S tests/transcript -B "$build/native" "${launcher[@]}" -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/native" -j"$(nproc)" --target calc_transcript

cmake -S tests/arm64 -B "$build/check" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DCMAKE_UNITY_BUILD=OFF \
  -DDIZI_WARNINGS_AS_ERRORS=ON \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
  -DDIZI_NATIVE_TRANSCRIPT="$PWD/$build/native/calc_transcript" \
  -DDIZI_ARM64_PROGRAM="$PWD/$build/program/app/dizidozivuzude" \
  -DDIZI_ARM64_BUILD="$PWD/$build/program" >/dev/null
cmake --build "$build/check" -j"$(nproc)"
echo "arm64 library tests build: $((SECONDS - step_start)) s"

step_start=$SECONDS
ctest --test-dir "$build/check" --output-on-failure -j"$(nproc)"
echo "arm64 tests under qemu: $((SECONDS - step_start)) s"
