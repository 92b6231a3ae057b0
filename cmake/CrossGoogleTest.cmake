# SPDX-License-Identifier: MIT
# GoogleTest for a cross build (Windows, arm64, WebAssembly), compiled in
# this build tree with its toolchain from Debian's own source (package
# googletest, /usr/src/googletest): Debian has no GoogleTest for mingw-w64
# or WebAssembly, and the source needs no arm64 packages beyond the C++
# library. Only what the tests link is built. SYSTEM: its headers are
# outside our warnings.
set(DIZI_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source for the cross builds")
if(NOT EXISTS ${DIZI_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's source is missing (${DIZI_GOOGLETEST_SOURCE}): "
                      "scripts/install-deps.sh installs the package googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "GoogleTest without GoogleMock")
set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is not installed with the program")
add_subdirectory(${DIZI_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
