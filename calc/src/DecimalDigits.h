// SPDX-License-Identifier: MIT
// The decimal digits that FloatToStr and Format write, derived from a Number
// in two roundings:
//
//   1. x is scaled to an integer s of 18 digits in Number arithmetic
//      (with the same power-of-ten steps as reading), rounded half to even;
//   2. that 18-digit string is cut to the wanted digits, half away from zero.
//
// So 1.005 (whose nearest Number lies just below 1.005) still gives "1,01":
// step 1 already rounds it to 100500000000000000.
#pragma once

#include "calc/NumberText.h"

namespace detail {

// x is about 0.d1 d2 ... d(count) * 10^exponent. count == 0 means zero: no
// digits and no sign, whatever the sign of x.
struct DecimalDigits {
    char digits[18];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

inline constexpr long kNoDecimalLimit = 1L << 30;

// precision: at most this many significant digits (<= 18).
// decimals: at most this many digits after the decimal point, where
//   kNoDecimalLimit leaves only the precision.
DecimalDigits DeriveDecimalDigits(Number x, int precision, long decimals);

// Writes the scientific form "-d,dddE-xx" of digits (count > 0) into out and
// returns the number of characters; out must hold at least 26.
int WriteScientific(const DecimalDigits& d, char separator, char* out);

}  // namespace detail
