# SPDX-License-Identifier: MIT
# Sourced by the cross checks (Windows, arm64, WebAssembly): GoogleTest built
# with a cross toolchain from Debian's own source (package googletest,
# /usr/src/googletest), installed into BUILD/googletest, once.
#   cross_googletest BUILD TOOLCHAIN [CMAKE ARGUMENTS...]
# Sets gtest_prefix to the installed tree.
cross_googletest() {
  local build=$1 toolchain=$2
  shift 2
  gtest_prefix=$PWD/$build/googletest
  if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF "$@" >/dev/null
    cmake --build "$build/googletest-build" -j"$(nproc)"
    cmake --install "$build/googletest-build" >/dev/null
  fi
}
