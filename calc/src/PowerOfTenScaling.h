// SPDX-License-Identifier: MIT
// Scaling a Number by a power of ten, the one place where both directions of
// conversion lose precision, so both must do it in the same steps:
//
//   10^k = 10^(k mod 32) * 10^(32 * ((k div 32) mod 16)) * 10^(512 * (k div 512))
//
// Each factor is the Number nearest to that power of ten and each
// multiplication (or division, for k < 0) is rounded on its own, in this
// order. k <= -5120 gives 0. Example: k = 1000 multiplies by 10^8, then by
// 10^480, then by 10^512.
#pragma once

#include <array>
#include <cstddef>

#include "calc/NumberText.h"

namespace detail {

// Nearest Numbers to 10^i (i < 32; exact up to 10^27), to 10^(32 i) (i < 16)
// and to 10^(512 i) (i < 10).
extern const Number kPowersOfTenUnits[32];
extern const Number kPowersOfTenThirtyTwos[16];
extern const Number kPowersOfTenFiveTwelves[10];
// The same Numbers as divisors known ahead: dividing by them gives the same
// bits as dividing by the Numbers above, without a division instruction.
extern const std::array<Number::Divisor, 32> kDivisorsUnits;
extern const std::array<Number::Divisor, 16> kDivisorsThirtyTwos;
extern const std::array<Number::Divisor, 10> kDivisorsFiveTwelves;

// m / 10^a for 0 < a < 5120, in the steps above: out of line, as the
// division by a Number was, which keeps the callers' own code small.
Number DivideByPowerOfTen(Number m, std::size_t a);

inline Number ScaleByPowerOfTen(Number m, long k) {
    if (k == 0) return m;
    if (k <= -5120) return 0;
    const bool divide = k < 0;
    const auto a = static_cast<std::size_t>(divide ? -k : k);
    if (divide) return DivideByPowerOfTen(m, a);
    const std::size_t thirtyTwos = (a / 32) % 16;
    const std::size_t fiveTwelves = a / 512;
    m *= kPowersOfTenUnits[a % 32];
    if (thirtyTwos != 0) m *= kPowersOfTenThirtyTwos[thirtyTwos];
    if (fiveTwelves != 0) m *= kPowersOfTenFiveTwelves[fiveTwelves];
    return m;
}

}  // namespace detail
