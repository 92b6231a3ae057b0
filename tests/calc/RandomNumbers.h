// SPDX-License-Identifier: MIT
// Random Numbers for the property and differential tests, drawn so that the
// rare places where conversions go wrong are hit often: subnormals, both ends
// of the exponent range, the Numbers around each power of ten, and Numbers
// within a few units in the last place of a decimal half-way point.
#pragma once

#include <random>

#include "calc/Number.h"

namespace testing_numbers {

// Any finite Number: a random sign, biased exponent and significand, with the
// explicit leading bit set exactly for normal Numbers (no unnormals).
Number AnyFiniteNumber(std::mt19937_64& rng);

// A normal Number whose biased exponent lies in [lowest, highest].
Number NormalNumberWithExponent(std::mt19937_64& rng, int lowest, int highest);

// A Number a few units in the last place away from the one nearest to 10^k,
// for a random k in [lowest, highest] and a random sign.
Number NearPowerOfTen(std::mt19937_64& rng, int lowest, int highest);

// A Number a few units in the last place away from a decimal with `digits`
// significant digits whose last digit is 5, that is, from a half-way point of
// rounding to digits - 1 places; its decimal exponent is random in
// [lowest, highest], its sign random.
Number NearDecimalHalfway(std::mt19937_64& rng, int digits, int lowest, int highest);

// A Number moved by `steps` units in the last place (either sign of steps),
// staying finite.
Number MovedByUnits(Number x, int steps);

// One of the above, mixed for a sweep across the whole range.
Number MixedNumber(std::mt19937_64& rng);

}  // namespace testing_numbers
