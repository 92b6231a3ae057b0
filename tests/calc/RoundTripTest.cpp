// SPDX-License-Identifier: MIT
// The recalculation reads its own captions back, so every FloatToStr text must
// be accepted by StrToFloat, and reading it must give a Number that is written
// the same way again, or later steps would show figures that drift from the
// ones on screen.
//
// The rules do not give the second property everywhere. Two kinds of Numbers
// break it, and the tests below pin them down instead of hiding them:
//  - the smallest normal Numbers, whose 15-digit text lies below the smallest
//    normal Number and so reads back as a subnormal one, written "0";
//  - Numbers right at some powers of two below 10^-205, where the decimal
//    exponent estimate (e * 19728 / 65536) is one too high on one side of the
//    power: there the text carries a leading 0 digit and only 14 significant
//    digits ("0,99671949510976E-205" for 2^-681), so crossing the power of two
//    when reading back changes the text.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ExactNumberModel.h"
#include "RandomNumbers.h"
#include "SeparatorGuard.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr int kBias = model::kExponentBias;

class RoundTrip : public ::testing::Test {
    SeparatorGuard comma_{','};
};

// Whether the estimate D = floor(e * 19728 / 65536) + 1 is too high for 2^e,
// that is, 10^(D-1) > 2^e: then the lower part of the binade starting at 2^e
// gets a digit string with a leading zero.
bool EstimateOvershoots(long e) {
    const long D = (e * 19728 >= 0 ? e * 19728 / 65536 : -((-e * 19728 + 65535) / 65536)) + 1;
    mpz_class two, ten;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, static_cast<unsigned long>(std::labs(e)));
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(D - 1)));
    const mpq_class powerOfTwo = e >= 0 ? mpq_class(two) : mpq_class(mpz_class(1), two);
    const mpq_class powerOfTen = D - 1 >= 0 ? mpq_class(ten) : mpq_class(mpz_class(1), ten);
    return powerOfTen > powerOfTwo;
}

// Indexed by biased exponent.
const std::vector<bool>& OvershootingBinades() {
    static const std::vector<bool> binades = [] {
        std::vector<bool> b(model::kMaxBiasedExponent + 2, false);
        for (int biased = 1; biased <= model::kMaxBiasedExponent; ++biased) b[biased] = EstimateOvershoots(biased - kBias);
        return b;
    }();
    return binades;
}

// Reading back moves a Number by less than 2^15 units in the last place (the
// 14- or 15-digit rounding of its text); 2^17 leaves a margin.
constexpr std::uint64_t kUnitsAroundPowerOfTwo = std::uint64_t{1} << 17;

bool NearOvershootingPowerOfTwo(Number x) {
    const model::NumberBits bits = model::Decode(x);
    if (bits.biasedExponent == 0) return false;
    const auto& overshoots = OvershootingBinades();
    const bool justAbove = bits.significand - kLeadingBit < kUnitsAroundPowerOfTwo && overshoots[bits.biasedExponent];
    const bool justBelow = ~bits.significand < kUnitsAroundPowerOfTwo && overshoots[bits.biasedExponent + 1];
    return justAbove || justBelow;
}

// The Numbers from the smallest normal one up to this significand all have the
// text 3,36210314311209E-4932.
constexpr std::uint64_t kLastSignificandWithTheSmallestNormalText = 0x8000000000000FF3;

bool AmongTheSmallestNormals(Number x) {
    const model::NumberBits bits = model::Decode(x);
    return bits.biasedExponent == 1 && bits.significand <= kLastSignificandWithTheSmallestNormalText;
}

// Numbers across the range: for every binade its first two and last Numbers,
// one just outside each window around the power of two, and random ones; each
// with both signs.
std::vector<Number> SweepOfNumbers() {
    std::mt19937_64 rng(0xC0FFEE);
    std::vector<Number> numbers;
    for (int biased = 0; biased <= model::kMaxBiasedExponent; ++biased) {
        const std::uint64_t top = biased == 0 ? kLeadingBit - 1 : ~std::uint64_t{0};
        const std::uint64_t bottom = biased == 0 ? 1 : kLeadingBit;
        for (const std::uint64_t significand :
             {bottom, bottom + 1, top, bottom + kUnitsAroundPowerOfTwo, top - kUnitsAroundPowerOfTwo,
              (rng() & (top - bottom)) | bottom}) {
            numbers.push_back(model::Encode({false, biased, significand}));
            numbers.push_back(model::Encode({true, biased, significand}));
        }
    }
    for (int i = 0; i < 20000; ++i) numbers.push_back(testing_numbers::MixedNumber(rng));
    return numbers;
}

TEST_F(RoundTrip, EveryTextOfFloatToStrIsAcceptedAgain) {
    for (const Number x : SweepOfNumbers()) {
        const std::string text = FloatToStr(x);
        EXPECT_NO_THROW(StrToFloat(text)) << text << " from " << model::Describe(x);
    }
}

TEST_F(RoundTrip, TextReadsBackToANumberWithTheSameText) {
    int failures = 0;
    for (const Number x : SweepOfNumbers()) {
        if (AmongTheSmallestNormals(x) || NearOvershootingPowerOfTwo(x)) continue;
        const std::string text = FloatToStr(x);
        const std::string again = FloatToStr(StrToFloat(text));
        EXPECT_EQ(again, text) << "from " << model::Describe(x);
        if (again != text && ++failures == 20) FAIL() << "stopping after 20 failures";
    }
}

// A text in fixed notation has at most 15 digits and at most 18 decimals, so
// reading it rounds only once: to the Number nearest to the decimal it shows.
TEST_F(RoundTrip, FixedNotationReadsBackAsTheNearestNumber) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 5000; ++i) {
        const Number x = testing_numbers::NormalNumberWithExponent(rng, kBias - 14, kBias + 50);
        const std::string text = FloatToStr(x);
        if (text.find('E') != std::string::npos) continue;
        std::string digits;
        std::size_t decimals = 0;
        const std::size_t separator = text.find(',');
        for (std::size_t j = 0; j < text.size(); ++j) {
            if (text[j] == ',') continue;
            digits += text[j];
            if (separator != std::string::npos && j > separator) ++decimals;
        }
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, decimals);
        mpq_class shown(mpz_class(digits, 10), scale);
        shown.canonicalize();
        EXPECT_TRUE(model::SameNumber(StrToFloat(text), model::NearestNumber(shown)))
            << text << " read as " << model::Describe(StrToFloat(text));
    }
}

TEST_F(RoundTrip, SmallestNormalNumbersReadBackAsSubnormal) {
    const Number smallestNormal = model::Encode({false, 1, kLeadingBit});
    const Number lastWithItsText = model::Encode({false, 1, kLastSignificandWithTheSmallestNormalText});
    const Number firstWithTheNextText = model::Encode({false, 1, kLastSignificandWithTheSmallestNormalText + 1});

    // 3.36210314311209350626e-4932 is written with 15 digits, rounded down...
    EXPECT_EQ(FloatToStr(smallestNormal), "3,36210314311209E-4932");
    EXPECT_EQ(FloatToStr(-lastWithItsText), "-3,36210314311209E-4932");
    // ...so the text stands for less than the smallest normal Number.
    const Number readBack = StrToFloat("3,36210314311209E-4932");
    EXPECT_TRUE(readBack.BiasedExponent() == 0 && readBack != 0);
    EXPECT_EQ(FloatToStr(readBack), "0");
    EXPECT_EQ(FloatToStr(StrToFloat("-3,36210314311209E-4932")), "0");

    // The next Number up is the first one past the exception.
    EXPECT_EQ(FloatToStr(firstWithTheNextText), "3,3621031431121E-4932");
    EXPECT_EQ(FloatToStr(StrToFloat("3,3621031431121E-4932")), "3,3621031431121E-4932");
}

TEST_F(RoundTrip, TextsChangeAcrossPowersOfTwoWhereTheExponentEstimateOvershoots) {
    // 2^-681 is the largest power of two where the estimate is too high.
    EXPECT_FALSE(EstimateOvershoots(-680));
    EXPECT_TRUE(EstimateOvershoots(-681));
    const Number power = model::Encode({false, kBias - 681, kLeadingBit});
    const Number below = model::Encode({false, kBias - 682, ~std::uint64_t{0}});

    // 2^-681 = 9.96719495109756753551e-206: 18 digits "099671949510975675",
    // one too few, so the text starts with 0 and keeps 14 significant digits.
    EXPECT_EQ(FloatToStr(power), "0,99671949510976E-205");
    EXPECT_EQ(FloatToStr(StrToFloat("0,99671949510976E-205")), "0,99671949510976E-205");

    // The Number just below it has a regular text, which rounds up past 2^-681
    // and so reads back as a Number with the leading-zero text.
    EXPECT_EQ(FloatToStr(below), "9,96719495109757E-206");
    EXPECT_GE(StrToFloat("9,96719495109757E-206"), power);
    EXPECT_EQ(FloatToStr(StrToFloat("9,96719495109757E-206")), "0,99671949510976E-205");

    // Near the bottom of the range the other side breaks: the leading-zero
    // text of 2^-16324 rounds down below it and reads back with a regular text.
    const Number low = model::Encode({false, 59, kLeadingBit});
    EXPECT_EQ(FloatToStr(low), "0,96906025360005E-4914");
    EXPECT_EQ(FloatToStr(StrToFloat("0,96906025360005E-4914")), "9,6906025360005E-4915");
}

}  // namespace
