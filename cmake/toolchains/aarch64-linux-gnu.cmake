# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit ARM Linux (Debian's arm64) with Debian's cross
# compiler (package g++-aarch64-linux-gnu) against Debian's multiarch
# libraries: Qt, GMP and the rest installed as ":arm64" packages, with their
# libraries in /usr/lib/aarch64-linux-gnu beside the build machine's. Qt's
# tools (moc, uic, rcc) are the build machine's own, which Qt's arm64 CMake
# files find under /usr/lib/qt6/libexec.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(DIZI_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${DIZI_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DIZI_CROSS_TRIPLET}-g++)
# Libraries and CMake packages are looked for in the target's multiarch
# directory (/usr/lib/aarch64-linux-gnu), never in the build machine's; the
# cross compiler finds the arm64 headers on its own.
set(CMAKE_LIBRARY_ARCHITECTURE ${DIZI_CROSS_TRIPLET})
# pkg-config, which Qt's CMake files ask about some optional libraries, reads
# the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${DIZI_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# ctest runs the arm64 programs under qemu's user-mode emulator; the arm64
# C library's loader and libraries are where the programs look for them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
