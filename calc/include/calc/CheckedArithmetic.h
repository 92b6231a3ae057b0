// SPDX-License-Identifier: MIT
// Arithmetic that reports its faults as exceptions instead of producing
// infinities or NaN. Faults are detected from the operands and the result
// alone; Number keeps no status flags to consult. Underflow and inexact results pass silently, as rounding always has.
//
// The operands are always finite Numbers here (they come from StrToFloat),
// so an infinite result can only mean overflow.
#pragma once

#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace checked {

inline Number Overflowing(Number result) {
    if (result.IsInfinite()) throw EOverflow();
    return result;
}

inline Number Add(Number a, Number b) { return Overflowing(a + b); }
inline Number Sub(Number a, Number b) { return Overflowing(a - b); }
inline Number Mul(Number a, Number b) { return Overflowing(a * b); }

inline Number Div(Number dividend, Number divisor) {
    if (divisor == 0) {
        if (dividend == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    return Overflowing(dividend / divisor);
}

}  // namespace checked
