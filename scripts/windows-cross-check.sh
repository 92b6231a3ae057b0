#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows side on Linux: cross-compiles the calculation library,
# its tests and a probe of the program's Windows resources with Debian's
# mingw-w64, and runs them under Wine (tests/windows/CMakeLists.txt says
# what each one covers). Then compares a transcript of conversions and
# recalculations from the Windows build with the same transcript from a
# Linux build: they must be byte for byte the same.
#
# GoogleTest for mingw-w64 is built here from Debian's own GoogleTest source
# (package googletest, /usr/src/googletest). Everything goes to
# build-windows/; a second run reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows

build="build-windows"
toolchain=$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake
mkdir -p "$build"

# Wine in a prefix of its own, without the Mono and Gecko installers (the
# console programs need neither) and without its debug chatter.
export WINEPREFIX=$PWD/$build/wine-prefix
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix..."
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi

gtest_prefix=$PWD/$build/googletest
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$build/googletest-build" -j2
  cmake --install "$build/googletest-build" >/dev/null
fi

# A check, so warnings fail it as they fail scripts/test.sh.
cmake -S tests/windows -B "$build/mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/mingw" -j2
cmake -S tests/windows -B "$build/native" -DDIZI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build/native" -j2 --target calc_transcript

ctest --test-dir "$build/mingw" --output-on-failure

echo "Comparing the Windows transcript with the Linux one..."
"$build/native/calc_transcript" >"$build/transcript-linux.txt"
wine "$build/mingw/calc_transcript.exe" | tr -d '\r' >"$build/transcript-windows.txt"
if ! cmp -s "$build/transcript-linux.txt" "$build/transcript-windows.txt"; then
  diff "$build/transcript-linux.txt" "$build/transcript-windows.txt" | head -20 >&2
  echo "The Windows build computes differently from the Linux build." >&2
  exit 1
fi
echo "Windows and Linux transcripts agree ($(wc -l <"$build/transcript-linux.txt") lines)."
