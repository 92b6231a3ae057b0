// SPDX-License-Identifier: MIT
// An independent model of the three number-text conversions, built on exact
// rational arithmetic (GMP) so that it can serve as the oracle for the
// library's fast floating-point code.
//
// Every "Number arithmetic" step of the rules is modelled as: take the exact
// values of the operands, compute the exact result as a rational, round it
// once to the nearest 80-bit Number (ties to even). The hardware is never
// asked to round anything; long double serves only as a container of the
// ten bytes. Nothing here calls the calc library.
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

namespace model {

// The fields of the x87 double-extended format.
struct NumberBits {
    bool negative = false;
    int biasedExponent = 0;      // 0: zero or subnormal; 32767: infinity or NaN
    std::uint64_t significand = 0;  // explicit leading bit (bit 63) for normal Numbers
};

inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxBiasedExponent = 32766;  // the largest finite one

NumberBits Decode(long double x);
long double Encode(const NumberBits& bits);

// Same sign, exponent and significand: tells -0 from +0, ignores the padding
// bytes that long double carries beyond its ten.
bool SameNumber(long double a, long double b);

// A readable description of the bits, for failure messages.
std::string Describe(long double x);

// The exact value of a finite Number.
mpq_class ExactValue(long double x);

// The Number nearest to q, ties to even: subnormal below 2^-16382, +-infinity
// from (largest finite + half a unit in the last place) on. Zero gives +0.
long double NearestNumber(const mpq_class& q);

// One rounded operation each, in Number arithmetic.
long double Add(long double a, long double b);
long double Multiply(long double a, long double b);
long double Divide(long double a, long double b);  // b != 0

// The Number nearest to 10^k, from the exact integer (or its reciprocal).
long double NearestPowerOfTen(int k);

// m >= 0 scaled by 10^k in up to three rounded steps: 10^(k mod 32), then
// 10^(32 * ((k div 32) mod 16)) if that is not 10^0, then 10^(512 * (k div 512))
// if that is not 10^0; dividing for k < 0; 0 for k <= -5120. May overflow to
// infinity.
long double ScaleByPowerOfTen(long double m, long k);

// The reading rules; nullopt where the text is rejected.
std::optional<long double> StrToFloat(std::string_view text, char separator);

// The general text (15 digits).
std::string FloatToStr(long double x, char separator);

// Format "%-*.*f" with width and decimals.
std::string FormatFixed(long double x, int width, int decimals, char separator);

}  // namespace model
