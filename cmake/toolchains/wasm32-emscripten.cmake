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

# CMake reads this file more than once, so the flags are set, not appended.
# The memory grows as needed instead of stopping at its first 16 MB: a text
# of a million characters is input like any other. The runtime is left to
# end by itself (no -sEXIT_RUNTIME): node then ends once its output is
# written, where process.exit() would cut off what is still on its way
# through a pipe; the exit code comes through either way, and a last line
# without its newline would be lost, which none of our programs prints.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
