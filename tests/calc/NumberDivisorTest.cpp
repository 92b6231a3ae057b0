// SPDX-License-Identifier: MIT
// Division by a Number::Divisor, whose quotient comes from the divisor's
// reciprocal, against operator/, whose quotient comes from a division: the
// same bits for every pair of operands, on every CPU (the x87 unit checks
// both on x86-64 in HardwareDifferentialTest; here they are checked against
// each other wherever the tests run, WebAssembly and arm64 included).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "NumberPrinting.h"
#include "calc/Number.h"

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

constexpr bool SameBits(Number a, Number b) {
    return a.Negative() == b.Negative() && a.BiasedExponent() == b.BiasedExponent() &&
           a.Significand() == b.Significand();
}

Number Normal(std::uint16_t biased, std::uint64_t significand) {
    return Number::FromParts(false, biased, significand | kLeadingBit);
}

// The divisors' significands where the reciprocal's corrections are taken:
// the smallest and largest, and a few beside them.
const std::uint64_t kEdgeSignificands[] = {
    kLeadingBit,     kLeadingBit + 1,   kLeadingBit + 2,       ~std::uint64_t{0},    ~std::uint64_t{0} - 1,
    0xC000000000000000, 0xAAAAAAAAAAAAAAAA, 0xCCCCCCCCCCCCCCCD, 0xA000000000000000, 0xFFFFFFFF00000000,
};

TEST(NumberDivisor, GivesTheQuotientOfOperatorDivideAtTheEdges) {
    int compared = 0;
    for (const std::uint64_t divisor : kEdgeSignificands) {
        const Number b = Normal(16383, divisor);
        const Number::Divisor d(b);
        for (const std::uint64_t dividend : kEdgeSignificands) {
            for (const std::int64_t step : {-2, -1, 0, 1, 2}) {
                const std::uint64_t m = dividend + static_cast<std::uint64_t>(step);
                const Number a = Normal(16383, m);
                EXPECT_TRUE(SameBits(a / d, a / b)) << ::testing::PrintToString(a) << " / "
                                                    << ::testing::PrintToString(b);
                ++compared;
            }
        }
        // The dividend equal to the divisor and one unit either side.
        for (const std::uint64_t m : {divisor - 1, divisor, divisor + 1}) {
            const Number a = Normal(16400, m);
            EXPECT_TRUE(SameBits(a / d, a / b)) << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
        }
    }
    EXPECT_EQ(compared, 500);
}

TEST(NumberDivisor, GivesTheQuotientOfOperatorDivideOnRandomOperands) {
    std::mt19937_64 rng(2027);
    long mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        // Exponents from the middle to both ends of the range, so that some
        // quotients overflow or fall into the subnormals.
        const auto ea = static_cast<std::uint16_t>(1 + rng() % 32766);
        const auto eb = static_cast<std::uint16_t>(i % 2 == 0 ? 16383 - 80 + static_cast<int>(rng() % 160)
                                                              : 1 + static_cast<int>(rng() % 32766));
        const std::uint64_t ma = rng();
        const std::uint64_t mb = rng();
        const bool sa = (rng() & 1) != 0;
        const Number a = Number::FromParts(sa, ea, ma | kLeadingBit);
        const Number b = Number::FromParts((rng() & 1) != 0, eb, mb | kLeadingBit);
        const Number got = a / Number::Divisor(b);
        if (!SameBits(got, a / b) && ++mismatches <= 10) {
            ADD_FAILURE() << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b) << " gives "
                          << ::testing::PrintToString(got) << ", operator/ " << ::testing::PrintToString(a / b);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Operands that are not both normal take operator/'s own way.
TEST(NumberDivisor, GivesTheQuotientOfOperatorDivideForZerosSubnormalsAndInfinities) {
    const Number operands[] = {
        Number(0),        -Number(0),        Number::FromParts(false, 0, 1),  Number::FromParts(true, 0, kLeadingBit - 1),
        Number::Infinity(), Number::Infinity(true), Number(3),                 Number::FromParts(false, 1, kLeadingBit),
        Number::FromParts(false, Number::kMaxExponent - 1, ~std::uint64_t{0}),
    };
    for (const Number a : operands) {
        for (const Number b : operands) {
            const Number got = a / Number::Divisor(b);
            const Number expected = a / b;
            EXPECT_TRUE(got.IsNaN() ? expected.IsNaN() : SameBits(got, expected))
                << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
        }
    }
}

// The tables' divisors are worked out by the compiler.
constexpr Number::Divisor kTen(Number(10));
static_assert(SameBits(Number(1000) / kTen, Number(100)));

}  // namespace
