# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten (package emscripten): its own CMake
# platform file, plus what this program needs on top of it.
#
# - C++ exceptions: emscripten leaves them off by default, and the
#   calculation library reports every error by throwing, so they go on for
#   compiling and for linking (the link picks the run-time libraries that
#   can unwind).
# - Linking runs emscripten's JavaScript optimiser, which loads the acorn
#   parser from Debian's node module directory; node only looks there when
#   NODE_PATH says so, and a variable set here would not reach the build, so
#   the link step carries it.
# - ctest runs the programs with node. Node 18 and later would load the
#   .wasm beside the program with their built-in fetch, which takes no file
#   paths; without it the program reads the file itself.
#
# Debian ships emscripten's system libraries prebuilt (a frozen cache in
# /usr/share/emscripten/cache), so a build compiles only our own code and
# writes nothing outside its build directory.
find_program(DIZI_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DIZI_NODE} --no-experimental-fetch)

find_program(DIZI_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${DIZI_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE DIZI_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
include(${DIZI_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
# A program ends as in C: atexit handlers and static destructors run and
# the output is flushed (emscripten keeps the runtime alive by default). The
# memory grows as needed instead of stopping at its first 16 MB: a text of a
# million characters is input like any other.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
