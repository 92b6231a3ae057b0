# SPDX-License-Identifier: MIT
# Strict warnings on our own code. Floating-point contraction is switched off
# so that every operation is rounded on its own, as the number texts require;
# nothing here (or anywhere) may relax IEEE semantics such as -ffast-math.
function(dizi_strict_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off)
endfunction()
