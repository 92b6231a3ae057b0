// SPDX-License-Identifier: MIT
// An independent model of the three number-text conversions, built on exact
// rational arithmetic (GMP) so that it can serve as the oracle for the
// library's fast floating-point code.
//
// Every "Number arithmetic" step of the rules is modelled as: take the exact
// values of the operands, compute the exact result as a rational, round it
// once to the nearest 80-bit Number (ties to even). Number serves only as a
// container of sign, exponent and significand: none of its arithmetic is
// used, so the model checks that arithmetic too. Nothing here calls the
// conversions of the calc library.
//
// Example of why the exactness matters: reading "1E4000" divides nothing and
// multiplies 1 by the Numbers nearest to 10^0, 10^416 and 10^3584 in turn,
// each product rounded; the model forms those three factors from 10^k as
// integers, so an entry of the library's tables that is off by one unit in
// the last place, or a product rounded in a different order, shows up.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Number.h"

namespace model {

// The fields of the x87 double-extended format.
struct NumberBits {
    bool negative = false;
    int biasedExponent = 0;      // 0: zero or subnormal; 32767: infinity or NaN
    std::uint64_t significand = 0;  // explicit leading bit (bit 63) for normal Numbers
};

inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxBiasedExponent = 32766;  // the largest finite one

NumberBits Decode(Number x);
Number Encode(const NumberBits& bits);

// Same sign, exponent and significand: tells -0 from +0.
bool SameNumber(Number a, Number b);

// A readable description of the bits, for failure messages.
std::string Describe(Number x);

// The exact value of a finite Number.
mpq_class ExactValue(Number x);

// The Number nearest to q, ties to even: subnormal below 2^-16382, +-infinity
// from (largest finite + half a unit in the last place) on. Zero gives +0.
Number NearestNumber(const mpq_class& q);

// One rounded operation each, in Number arithmetic.
Number Add(Number a, Number b);
Number Multiply(Number a, Number b);
Number Divide(Number a, Number b);  // b != 0

// The Number nearest to 10^k, from the exact integer (or its reciprocal).
Number NearestPowerOfTen(int k);

// m >= 0 scaled by 10^k in up to three rounded steps: 10^(k mod 32), then
// 10^(32 * ((k div 32) mod 16)) if that is not 10^0, then 10^(512 * (k div 512))
// if that is not 10^0; dividing for k < 0; 0 for k <= -5120. May overflow to
// infinity.
Number ScaleByPowerOfTen(Number m, long k);

// The reading rules; nullopt where the text is rejected.
std::optional<Number> StrToFloat(std::string_view text, char separator);

// The general text (15 digits).
std::string FloatToStr(Number x, char separator);

// Format "%-*.*f" with width and decimals.
std::string FormatFixed(Number x, int width, int decimals, char separator);

}  // namespace model
