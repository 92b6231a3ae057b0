# SPDX-License-Identifier: MIT
# The reference a cross build's transcript must match byte for byte:
# calc_transcript built for the build machine, with its own compiler. One
# CMake tree has one compiler, so this is the small project tests/transcript
# built inside the cross build's tree (native-transcript/) as a step of it.
# Sets DIZI_NATIVE_TRANSCRIPT to the program.
include(ExternalProject)
ExternalProject_Add(native_transcript
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/transcript
  BINARY_DIR ${CMAKE_BINARY_DIR}/native-transcript
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIZI_WARNINGS_AS_ERRORS=${DIZI_WARNINGS_AS_ERRORS}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target calc_transcript
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
set(DIZI_NATIVE_TRANSCRIPT ${CMAKE_BINARY_DIR}/native-transcript/calc_transcript)
