// SPDX-License-Identifier: MIT
// Checks of the exact model itself, against the FPU and against the worked
// examples, so that a disagreement in the differential tests can be blamed on
// the library rather than on its oracle.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "ExactNumberModel.h"
#include "RandomNumbers.h"

namespace {

using model::NearestNumber;
using model::SameNumber;

mpq_class PowerOfTwo(long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 2, static_cast<unsigned long>(std::labs(n)));
    return n >= 0 ? mpq_class(p) : mpq_class(mpz_class(1), p);
}

// x87 arithmetic on long double rounds every operation correctly, subnormals
// included, so it is an independent witness for the model's rounding.
TEST(ExactModelRounding, AgreesWithTheFpuOnRandomOperations) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        const long double a = testing_numbers::AnyFiniteNumber(rng);
        // Partners near a's magnitude make sums cancel and products land in
        // the subnormal or overflow ranges.
        const long double b = i % 2 == 0 ? testing_numbers::AnyFiniteNumber(rng)
                                         : testing_numbers::NormalNumberWithExponent(rng, 1, 200);
        volatile long double sum = a + b, product = a * b;
        ASSERT_TRUE(SameNumber(model::Add(a, b), sum)) << model::Describe(a) << " + " << model::Describe(b);
        ASSERT_TRUE(SameNumber(model::Multiply(a, b), product)) << model::Describe(a) << " * " << model::Describe(b);
        if (b != 0) {
            volatile long double quotient = a / b;
            ASSERT_TRUE(SameNumber(model::Divide(a, b), quotient)) << model::Describe(a) << " / " << model::Describe(b);
        }
    }
}

TEST(ExactModelRounding, HandlesTheEdgesOfTheFormat) {
    const long double max = std::numeric_limits<long double>::max();
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double minNormal = std::numeric_limits<long double>::min();
    const long double minSubnormal = std::numeric_limits<long double>::denorm_min();
    const mpq_class halfUnitAtMax = PowerOfTwo(16383 - 64);
    const mpq_class minSub = PowerOfTwo(-16445);

    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(max) + halfUnitAtMax), inf));  // tie: max is odd
    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(max) + halfUnitAtMax - minSub), max));
    EXPECT_TRUE(SameNumber(NearestNumber(-(model::ExactValue(max) * 2)), -inf));
    EXPECT_TRUE(SameNumber(NearestNumber(minSub / 2), 0.0L));  // tie to the even zero
    EXPECT_TRUE(SameNumber(NearestNumber(minSub * 3 / 4), minSubnormal));
    EXPECT_TRUE(SameNumber(NearestNumber(minSub * 3 / 2), 2 * minSubnormal));  // tie to even
    // Half a unit above the largest subnormal rounds up to the smallest normal.
    EXPECT_TRUE(SameNumber(NearestNumber(model::ExactValue(minNormal) - minSub / 2), minNormal));
    EXPECT_TRUE(SameNumber(NearestNumber(mpq_class(1, 3)), 1.0L / 3));
    EXPECT_TRUE(SameNumber(NearestNumber(mpq_class(-1, 10)), -0.1L));
    EXPECT_TRUE(SameNumber(model::NearestPowerOfTen(4932), 1e4932L));
    EXPECT_TRUE(SameNumber(model::NearestPowerOfTen(-4940), 1e-4940L));
}

TEST(ExactModelRules, ReproducesTheWorkedExamples) {
    struct Read { const char* text; long double expected; };
    for (const Read& c : {Read{"1234,5", 1234.5L}, Read{"  12,  ", 12}, Read{",", 0}, Read{"2e-2", 0.02L},
                          Read{"1E", 1}, Read{"1E500", 1e500L}}) {
        const auto value = model::StrToFloat(c.text, ',');
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_TRUE(SameNumber(*value, c.expected)) << c.text << " -> " << model::Describe(*value);
    }
    for (const char* rejected : {"", "-", "E5", "1.5", "1,2,3", "1, 2", "1E4933", "1E5000"}) {
        EXPECT_FALSE(model::StrToFloat(rejected, ',').has_value()) << rejected;
    }

    struct Written { long double value; const char* text; };
    for (const Written& c : {Written{1234.5L, "1234,5"}, Written{2.0L / 3, "0,666666666666667"},
                             Written{0.00001L, "1E-5"}, Written{999999999999999.5L, "1E15"},
                             Written{1234567890123456.0L, "1,23456789012346E15"}, Written{-0.0L, "0"},
                             Written{0.1234567890123454999L, "0,123456789012346"}}) {
        EXPECT_EQ(model::FloatToStr(c.value, ','), c.text);
    }
    for (const Written& c : {Written{1.005L, "1,01    "}, Written{-0.004L, "0,00    "}, Written{-0.005L, "-0,01   "},
                             Written{123456.789L, "123456,79"}, Written{1e18L, "1E18    "},
                             Written{1234567890123456789.0L, "1,23456789012345679E18"}}) {
        EXPECT_EQ(model::FormatFixed(c.value, 8, 2, ','), c.text);
    }
}

}  // namespace
