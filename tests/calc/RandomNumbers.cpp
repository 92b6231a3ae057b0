// SPDX-License-Identifier: MIT
#include "RandomNumbers.h"

#include <cstdlib>

#include "ExactNumberModel.h"

namespace testing_numbers {

namespace {

// The significand has an explicit integer bit, which is set when the biased exponent is at least 1
// and clear when it is 0.
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// Both bounds are included. The standard leaves the distribution's algorithm open, so one seed may
// give other numbers with another standard library.
int Uniform(std::mt19937_64& rng, int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(rng);
}

bool Coin(std::mt19937_64& rng) { return (rng() & 1) != 0; }

// The first digit is never 0, so the result has exactly `digits` digits for digits >= 1.
mpz_class RandomDecimalInteger(std::mt19937_64& rng, int digits) {
    std::string text(1, static_cast<char>('1' + rng() % 9));
    for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
    return mpz_class(text);
}

}  // namespace

Number AnyFiniteNumber(std::mt19937_64& rng) {
    model::NumberBits bits;
    bits.negative = Coin(rng);
    bits.biasedExponent = Uniform(rng, 0, model::kMaxBiasedExponent);
    bits.significand = rng();
    if (bits.biasedExponent == 0) {
        bits.significand &= ~kLeadingBit;
    } else {
        bits.significand |= kLeadingBit;
    }
    return model::Encode(bits);
}

Number NormalNumberWithExponent(std::mt19937_64& rng, int lowest, int highest) {
    // Braces evaluate left to right, which fixes the order of the draws. `lowest` must be at least
    // 1, since exponent 0 does not go with a set leading bit.
    return model::Encode({Coin(rng), Uniform(rng, lowest, highest), rng() | kLeadingBit});
}

// The next Number away from zero or towards it (x != 0), on the bits: a carry out of
// the significand moves to the next binade, and the largest subnormal and the
// smallest normal are neighbours.
Number NextMagnitude(Number x, bool larger) {
    model::NumberBits bits = model::Decode(x);
    if (larger) {
        // Adding 1 here would wrap to 0. From the largest finite Number the step yields infinity,
        // which MovedByUnits catches.
        if (bits.significand == ~std::uint64_t{0}) {
            bits.significand = kLeadingBit;
            ++bits.biasedExponent;
        } else {
            ++bits.significand;
            // 0x7FFFFFFFFFFFFFFF at exponent 0 steps to 0x8000000000000000 at exponent 1; both
            // exponents share one scale, so the gap is still one unit.
            if (bits.biasedExponent == 0 && bits.significand == kLeadingBit) bits.biasedExponent = 1;
        }
    } else if (bits.significand == kLeadingBit && bits.biasedExponent > 0) {
        --bits.biasedExponent;
        bits.significand = bits.biasedExponent == 0 ? kLeadingBit - 1 : ~std::uint64_t{0};
    } else {
        --bits.significand;
    }
    return model::Encode(bits);
}

Number MovedByUnits(Number x, int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
        const bool up = steps > 0;
        // Zero has no magnitude to step from, so it goes to the smallest subnormal, signed by
        // direction. For a negative x, moving up means a smaller magnitude.
        const Number next = x == 0 ? Number::FromParts(!up, 0, 1) : NextMagnitude(x, up != x.Negative());
        if (next.IsInfinite()) break;
        x = next;
    }
    return x;
}

Number NearPowerOfTen(std::mt19937_64& rng, int lowest, int highest) {
    const Number power = model::NearestPowerOfTen(Uniform(rng, lowest, highest));
    const Number moved = MovedByUnits(power, Uniform(rng, -3, 3));
    return Coin(rng) ? -moved : moved;
}

Number NearDecimalHalfway(std::mt19937_64& rng, int digits, int lowest, int highest) {
    // With digits = 16, 15 random digits are followed by a 5.
    const mpz_class halfway = RandomDecimalInteger(rng, digits - 1) * 10 + 5;
    const int exponent = Uniform(rng, lowest, highest);
    mpz_class scale;
    // GMP takes an unsigned power, so a negative exponent becomes a denominator: 12345 with
    // exponent -2 is 12345/100. The value stays exact until NearestNumber rounds it.
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    const mpq_class value = exponent >= 0 ? mpq_class(halfway * scale) : mpq_class(halfway, scale);
    const Number moved = MovedByUnits(model::NearestNumber(value), Uniform(rng, -2, 2));
    return Coin(rng) ? -moved : moved;
}

Number MixedNumber(std::mt19937_64& rng) {
    switch (rng() % 8) {
        case 0: return NearPowerOfTen(rng, -4951, 4932);
        // Sixteen digits at 10^4910 stay below 10^4926, within the finite range.
        case 1: return NearDecimalHalfway(rng, 16, -4950, 4910);     // 15-digit rounding
        case 2: return NearDecimalHalfway(rng, 19, -4950, 4910);     // 18-digit rounding
        case 3: return NormalNumberWithExponent(rng, 1, 200);         // smallest normals
        case 4: return NormalNumberWithExponent(rng, 32566, 32766);  // largest
        case 5: return NormalNumberWithExponent(rng, 16383 - 70, 16383 + 70);  // everyday range
        // Cases 6 and 7 both land here, a quarter of the draws.
        default: return AnyFiniteNumber(rng);
    }
}

}  // namespace testing_numbers
