# SPDX-License-Identifier: MIT
# libFuzzer comes with clang only, so the fuzz targets need a build directory
# of their own, configured with clang (the "fuzz" preset, or CC=clang
# CXX=clang++). Every target there gets the coverage instrumentation that
# guides the fuzzer, so that it sees the branches inside the calc library and
# not only those of the fuzz targets themselves.
if(DIZI_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "DIZI_BUILD_FUZZERS needs clang (libFuzzer); configure a separate "
                        "build directory with CC=clang CXX=clang++ or with --preset fuzz")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
