// SPDX-License-Identifier: MIT
// The exact model and Number's own arithmetic checked against each other,
// and the model against the worked examples, so that a disagreement in the
// differential tests can be blamed on the library rather than on its oracle.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "ExactNumberModel.h"
#include "Nearest.h"
#include "RandomNumbers.h"

namespace {

using model::NearestNumber;
using model::SameNumber;

// The Number nearest to 10^500, as a C++ compiler reads 1e500L on x86-64.
constexpr Number kNearestTenToFiveHundred = Number::FromParts(false, 0x467b, 0xf9b2ff649b8695d7);

mpq_class PowerOfTwo(long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 2, static_cast<unsigned long>(std::labs(n)));
    return n >= 0 ? mpq_class(p) : mpq_class(mpz_class(1), p);
}

// Number's arithmetic and the model compute every operation in two
// unrelated ways (64-bit words against exact rationals), so each is a
// witness for the other's rounding, subnormals and overflow included.
TEST(ExactModelRounding, AgreesWithNumberArithmeticOnRandomOperations) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 6000; ++i) {
        const Number a = testing_numbers::AnyFiniteNumber(rng);
        // Partners near a's magnitude make sums cancel and products land in
        // the subnormal or overflow ranges.
        const Number b = i % 3 == 0   ? testing_numbers::AnyFiniteNumber(rng)
                         : i % 3 == 1 ? testing_numbers::NormalNumberWithExponent(rng, 1, 200)
                                      : testing_numbers::MovedByUnits(-a, static_cast<int>(rng() % 7) - 3);
        ASSERT_TRUE(SameNumber(model::Add(a, b), a + b)) << model::Describe(a) << " + " << model::Describe(b);
        ASSERT_TRUE(SameNumber(model::Multiply(a, b), a * b)) << model::Describe(a) << " * " << model::Describe(b);
        if (b != 0) {
            ASSERT_TRUE(SameNumber(model::Divide(a, b), a / b)) << model::Describe(a) << " / " << model::Describe(b);
        }
    }
}

TEST(ExactModelRounding, HandlesTheEdgesOfTheFormat) {
    const Number max = Number::FromParts(false, 32766, ~std::uint64_t{0});
    const Number inf = Number::Infinity();
    const Number minNormal = Number::FromParts(false, 1, std::uint64_t{1} << 63);
    const Number minSubnormal = Number::FromParts(false, 0, 1);
    const mpq_class halfUnitAtMax = PowerOfTwo(16383 - 64);
    const mpq_class minSub = PowerOfTwo(-16445);

    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(max) + halfUnitAtMax), inf));  // tie: max is odd
    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(max) + halfUnitAtMax - minSub), max));
    EXPECT_TRUE(SameNumber(NearestNumber(-(model::ExactValue(max) * 2)), -inf));
    EXPECT_TRUE(SameNumber(NearestNumber(minSub / 2), Number()));  // tie to the even zero
    EXPECT_TRUE(SameNumber(NearestNumber(minSub * 3 / 4), minSubnormal));
    EXPECT_TRUE(SameNumber(NearestNumber(minSub * 3 / 2), 2 * minSubnormal));  // tie to even
    // Half a unit above the largest subnormal rounds up to the smallest normal.
    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(minNormal) - minSub / 2), minNormal));
    EXPECT_TRUE(SameNumber(NearestNumber(mpq_class(1, 3)), Number(1) / 3));
    EXPECT_TRUE(SameNumber(NearestNumber(mpq_class(-1, 10)), -Nearest("0.1")));
    EXPECT_TRUE(SameNumber(model::NearestPowerOfTen(4932), Number::FromParts(false, 0x7ffe, 0xd72cb2a95c7ef6cd)));
    EXPECT_TRUE(SameNumber(model::NearestPowerOfTen(-4940), Number::FromParts(false, 0, 0x0000000663278e62)));
}

TEST(ExactModelRules, ReproducesTheWorkedExamples) {
    struct Read { const char* text; Number expected; };
    for (const Read& c : {Read{"1234,5", Nearest("1234.5")}, Read{"  12,  ", 12}, Read{",", 0}, Read{"2e-2", Nearest("0.02")},
                          Read{"1E", 1}, Read{"1E500", kNearestTenToFiveHundred}}) {
        const auto value = model::StrToFloat(c.text, ',');
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_TRUE(SameNumber(*value, c.expected)) << c.text << " -> " << model::Describe(*value);
    }
    for (const char* rejected : {"", "-", "E5", "1.5", "1,2,3", "1, 2", "1E4933", "1E5000"}) {
        EXPECT_FALSE(model::StrToFloat(rejected, ',').has_value()) << rejected;
    }

    struct Written { Number value; const char* text; };
    for (const Written& c : {Written{Nearest("1234.5"), "1234,5"}, Written{Number(2) / 3, "0,666666666666667"},
                             Written{Nearest("0.00001"), "1E-5"}, Written{Nearest("999999999999999.5"), "1E15"},
                             Written{Nearest("1234567890123456.0"), "1,23456789012346E15"}, Written{-Number(), "0"},
                             Written{Nearest("0.1234567890123454999"), "0,123456789012346"}}) {
        EXPECT_EQ(model::FloatToStr(c.value, ','), c.text);
    }
    for (const Written& c : {Written{Nearest("1.005"), "1,01    "}, Written{-Nearest("0.004"), "0,00    "}, Written{-Nearest("0.005"), "-0,01   "},
                             Written{Nearest("123456.789"), "123456,79"}, Written{Nearest("1e18"), "1E18    "},
                             Written{Nearest("1234567890123456789.0"), "1,23456789012345679E18"}}) {
        EXPECT_EQ(model::FormatFixed(c.value, 8, 2, ','), c.text);
    }
}

}  // namespace
