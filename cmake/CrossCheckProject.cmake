# SPDX-License-Identifier: MIT
# The common start of the projects that build the calculation library alone
# for another target (tests/windows, tests/arm64, tests/wasm,
# tests/transcript), after their own project(): C++20, a default build type
# (DIZI_DEFAULT_BUILD_TYPE, else RelWithDebInfo), the warnings, the library
# and the transcript program. Sets `root` to the source tree.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  if(NOT DIZI_DEFAULT_BUILD_TYPE)
    set(DIZI_DEFAULT_BUILD_TYPE RelWithDebInfo)
  endif()
  set(CMAKE_BUILD_TYPE ${DIZI_DEFAULT_BUILD_TYPE} CACHE STRING "Build type" FORCE)
endif()

get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${root}/cmake/Warnings.cmake)
add_subdirectory(${root}/calc calc)
include(${root}/tests/transcript/Transcript.cmake)
