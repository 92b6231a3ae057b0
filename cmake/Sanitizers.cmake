# SPDX-License-Identifier: MIT
# AddressSanitizer and UndefinedBehaviorSanitizer for every target that is
# defined after this file is included: our libraries, the program, the tests
# and the fuzz targets. Qt, GoogleTest and GMP stay uninstrumented; that only
# means faults inside them go unseen, not that our code is checked less.
#
# float-cast-overflow is named on its own because GCC leaves it out of
# "undefined"; a long double that does not fit the integer it is cast to is
# undefined behaviour like any other. No recovery: the first report fails the
# test that caused it.
#
# The run-time options (leak suppressions for Qt's libraries among them) live
# in the "asan-ubsan" test preset of CMakePresets.json.
option(DIZI_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# The fuzz targets always run with both: a fuzzer that only finds crashes
# misses the silent faults these turn into crashes.
if(DIZI_SANITIZE OR DIZI_BUILD_FUZZERS)
  set(DIZI_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all)
  add_compile_options(${DIZI_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${DIZI_SANITIZER_FLAGS})
endif()
