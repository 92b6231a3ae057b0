#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows side, checked on Linux: builds the program and its installer
# (scripts/build-windows.sh), cross-compiles the calculation library's
# tests, a probe of the program's resources and the tests' own helper with
# Debian's mingw-w64, and runs every Windows test under Wine on a virtual
# display (tests/windows/CMakeLists.txt lists them): the library's tests,
# the Linux/Windows transcript comparison, the program end to end, its show
# command, and the installer.
#
# GoogleTest for mingw-w64 is built here from Debian's own GoogleTest source
# (package googletest, /usr/src/googletest). The test builds and the one Wine
# prefix go to build-windows/; a second run reuses them. scripts/test.sh
# runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows
bash scripts/build-windows.sh

build="build-windows"
toolchain=$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake
mkdir -p "$build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

source scripts/lib/cross-googletest.sh
cross_googletest "$build" "$toolchain"

# A check, so warnings fail it as they fail scripts/test.sh.
cmake -S tests/windows -B "$build/native" "${launcher[@]}" -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/native" -j"$(nproc)" --target calc_transcript

version=$(sed -n 's/^project(Dizidozivuzude VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
cmake -S tests/windows -B "$build/mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DDIZI_WARNINGS_AS_ERRORS=ON \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
  -DDIZI_WINE_PREFIX="$PWD/$build/wine-prefix" \
  -DDIZI_NATIVE_TRANSCRIPT="$PWD/$build/native/calc_transcript" \
  -DDIZI_WINDOWS_PROGRAM="$PWD/build/win/dizidozivuzude.exe" \
  -DDIZI_WINDOWS_INSTALLER="$PWD/build/win/dizidozivuzude-$version-setup.exe" >/dev/null
cmake --build "$build/mingw" -j"$(nproc)"

ctest --test-dir "$build/mingw" --output-on-failure
