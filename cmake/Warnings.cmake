# SPDX-License-Identifier: MIT
# Strict warnings on our own code. Floating-point contraction is switched off
# so that every operation is rounded on its own, as the number texts require;
# nothing here (or anywhere) may relax IEEE semantics such as -ffast-math.
#
# Warnings become errors only on request (scripts/test.sh and the "dev" and
# "ci" presets ask): a distributor's newer compiler finds new warnings, and
# those must not break the build of a program that works. It goes through
# CMake's COMPILE_WARNING_AS_ERROR, so --compile-no-warning-as-error still
# switches it off for one build.
option(DIZI_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors" OFF)

function(dizi_strict_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ${DIZI_WARNINGS_AS_ERRORS})
endfunction()

# The program's own code, calc/ and app/, also keeps every conversion that
# may change a value and every name that hides another in plain sight.
function(dizi_conversion_checked_target target)
  dizi_strict_target(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wshadow)
endfunction()
