# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 in its POSIX
# thread flavour (package g++-mingw-w64-x86-64-posix). Its long double is the
# x87 80-bit type, as with GCC on x86-64 Linux, so the calculation library
# builds unchanged. Programs are linked statically, so they run (under Wine,
# too) without the compiler's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DIZI_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DIZI_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DIZI_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DIZI_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DIZI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# ctest runs the Windows programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
