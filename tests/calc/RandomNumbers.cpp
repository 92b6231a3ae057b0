// SPDX-License-Identifier: MIT
#include "RandomNumbers.h"

#include <cmath>
#include <limits>

#include "ExactNumberModel.h"

namespace testing_numbers {

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

int Uniform(std::mt19937_64& rng, int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(rng);
}

bool Coin(std::mt19937_64& rng) { return (rng() & 1) != 0; }

mpz_class RandomDecimalInteger(std::mt19937_64& rng, int digits) {
    std::string text(1, static_cast<char>('1' + rng() % 9));
    for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
    return mpz_class(text);
}

}  // namespace

long double AnyFiniteNumber(std::mt19937_64& rng) {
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

long double NormalNumberWithExponent(std::mt19937_64& rng, int lowest, int highest) {
    return model::Encode({Coin(rng), Uniform(rng, lowest, highest), rng() | kLeadingBit});
}

long double MovedByUnits(long double x, int steps) {
    const long double towards = steps < 0 ? -std::numeric_limits<long double>::infinity()
                                          : std::numeric_limits<long double>::infinity();
    for (int i = 0; i < std::abs(steps); ++i) {
        const long double next = std::nextafter(x, towards);
        if (std::isinf(next)) break;
        x = next;
    }
    return x;
}

long double NearPowerOfTen(std::mt19937_64& rng, int lowest, int highest) {
    const long double power = model::NearestPowerOfTen(Uniform(rng, lowest, highest));
    const long double moved = MovedByUnits(power, Uniform(rng, -3, 3));
    return Coin(rng) ? -moved : moved;
}

long double NearDecimalHalfway(std::mt19937_64& rng, int digits, int lowest, int highest) {
    const mpz_class halfway = RandomDecimalInteger(rng, digits - 1) * 10 + 5;
    const int exponent = Uniform(rng, lowest, highest);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    const mpq_class value = exponent >= 0 ? mpq_class(halfway * scale) : mpq_class(halfway, scale);
    const long double moved = MovedByUnits(model::NearestNumber(value), Uniform(rng, -2, 2));
    return Coin(rng) ? -moved : moved;
}

long double MixedNumber(std::mt19937_64& rng) {
    switch (rng() % 8) {
        case 0: return NearPowerOfTen(rng, -4951, 4932);
        case 1: return NearDecimalHalfway(rng, 16, -4950, 4910);     // 15-digit rounding
        case 2: return NearDecimalHalfway(rng, 19, -4950, 4910);     // 18-digit rounding
        case 3: return NormalNumberWithExponent(rng, 1, 200);         // smallest normals
        case 4: return NormalNumberWithExponent(rng, 32566, 32766);  // largest
        case 5: return NormalNumberWithExponent(rng, 16383 - 70, 16383 + 70);  // everyday range
        default: return AnyFiniteNumber(rng);
    }
}

}  // namespace testing_numbers
