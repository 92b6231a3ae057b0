// SPDX-License-Identifier: MIT
// Before anything is timed: each benchmark pair must give the same results
// on the same figures, or its ratio would compare different work. Our texts
// must equal glibc's once the comma stands in for the full stop, our
// Numbers must equal strtold's bit for bit, and both recalculations must
// leave the same nine captions and three colours. The recalculation's
// inputs and captions must also stay within 15 characters, the length up
// to which it promises not to touch the heap.
#pragma once

// Prints every difference to stderr; true when there is none.
bool PairsGiveSameResults();
