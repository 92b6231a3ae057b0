// SPDX-License-Identifier: MIT
// The software Number against the x87 unit, bit for bit: every operation on
// operands drawn from each class where rounding goes wrong, in large numbers;
// division twice, by a Number and by the same Number as a Number::Divisor.
// The program's digits come from Number alone, so this is what ties them to
// the 80-bit hardware that defines them.
//
// DIZI_HARDWARE_PAIRS sets the pairs per class and operation (default 12000,
// about 400,000 results in all); scripts/number-differential.sh runs tens of
// millions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "HardwareNumber.h"
#include "NumberPrinting.h"

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

long PairsPerClass() {
    const char* const text = std::getenv("DIZI_HARDWARE_PAIRS");
    return text != nullptr ? std::atol(text) : 12000;
}

// Each draw in a statement of its own: the order in which a compiler
// evaluates two draws in one expression differs between targets.
Number Normal(std::mt19937_64& rng, int lowest, int highest) {
    const auto biased = static_cast<std::uint16_t>(lowest + static_cast<int>(rng() % static_cast<std::uint64_t>(highest - lowest + 1)));
    const bool negative = (rng() & 1) != 0;
    return Number::FromParts(negative, biased, rng() | kLeadingBit);
}

Number Subnormal(std::mt19937_64& rng) {
    const bool negative = (rng() & 1) != 0;
    const std::uint64_t bits = rng();
    return Number::FromParts(negative, 0, (bits >> (rng() % 64)) & ~kLeadingBit);
}

// A significand with few bits set at its top: its products and sums with
// other Numbers often fall exactly half-way between two Numbers.
Number Short(std::mt19937_64& rng, int lowest, int highest) {
    const Number x = Normal(rng, lowest, highest);
    const int bits = 1 + static_cast<int>(rng() % 4);
    return Number::FromParts(x.Negative(), x.BiasedExponent(), x.Significand() & ~(~std::uint64_t{0} >> bits));
}

Number Special(std::mt19937_64& rng) {
    switch (rng() % 4) {
        case 0: return Number::Infinity((rng() & 1) != 0);
        case 1: return Number::FromParts((rng() & 1) != 0, 0, 0);
        case 2: return Number::FromParts((rng() & 1) != 0, Number::kMaxExponent - 1, ~std::uint64_t{0});  // largest
        default: return Number::FromParts((rng() & 1) != 0, 1, kLeadingBit);  // smallest normal
    }
}

// b close to a or to -a: sums cancel, quotients sit near 1.
Number Neighbour(std::mt19937_64& rng, Number a) {
    const std::int64_t shift = static_cast<std::int64_t>(rng() % 9) - 4;
    std::uint64_t significand = a.Significand() + static_cast<std::uint64_t>(shift);
    if (a.BiasedExponent() != 0) significand |= kLeadingBit;
    else significand &= ~kLeadingBit;
    return Number::FromParts((rng() & 1) != 0, a.BiasedExponent(), significand);
}

struct OperandClass {
    const char* name;
    std::function<std::pair<Number, Number>(std::mt19937_64&)> draw;
};

std::pair<Number, Number> Pair(Number a, Number b) { return {a, b}; }

const OperandClass kClasses[] = {
    {"everyday", [](auto& rng) { const Number a = Normal(rng, 16383 - 80, 16383 + 80); return Pair(a, Normal(rng, 16383 - 80, 16383 + 80)); }},
    {"anywhere", [](auto& rng) { const Number a = Normal(rng, 1, 32766); return Pair(a, Normal(rng, 1, 32766)); }},
    {"subnormal", [](auto& rng) { const Number a = Subnormal(rng); return Pair(a, (rng() & 1) != 0 ? Subnormal(rng) : Normal(rng, 1, 80)); }},
    {"into the subnormals", [](auto& rng) { const Number a = Normal(rng, 1, 200); return Pair(a, Normal(rng, 16383 - 200, 16383 + 70)); }},
    {"overflow", [](auto& rng) { const Number a = Normal(rng, 32766 - 200, 32766); return Pair(a, Normal(rng, 16383 - 70, 16383 + 200)); }},
    {"ties", [](auto& rng) { const Number a = Normal(rng, 16383 - 64, 16383 + 64); return Pair(a, Short(rng, 16383 - 70, 16383 + 70)); }},
    {"ties at the subnormals", [](auto& rng) { const Number a = Normal(rng, 1, 70); return Pair(a, Short(rng, 16383 - 70, 16383 + 3)); }},
    {"cancellation", [](auto& rng) { const Number a = Normal(rng, 1, 32766); return Pair(a, Neighbour(rng, a)); }},
    {"infinity, zero, extremes", [](auto& rng) { const Number a = Special(rng); return Pair(a, (rng() & 1) != 0 ? Special(rng) : Normal(rng, 1, 32766)); }},
};

bool SameResult(Number ours, Number hardware) {
    if (ours.IsNaN() || hardware.IsNaN()) return ours.IsNaN() && hardware.IsNaN();
    return ours.Negative() == hardware.Negative() && ours.BiasedExponent() == hardware.BiasedExponent() &&
           ours.Significand() == hardware.Significand();
}

TEST(NumberAgainstTheX87Unit, EveryOperationOnEveryClassOfOperands) {
    const long pairs = PairsPerClass();
    std::mt19937_64 rng(20261215);
    long mismatches = 0;
    for (const OperandClass& operands : kClasses) {
        for (long i = 0; i < pairs; ++i) {
            const auto [a, b] = operands.draw(rng);
            // volatile: the hardware computes each result itself, at run time.
            volatile long double ha = ToHardware(a), hb = ToHardware(b);
            const struct {
                char op;
                Number ours;
                long double hardware;
            } results[] = {{'+', a + b, ha + hb},
                           {'-', a - b, ha - hb},
                           {'*', a * b, ha * hb},
                           {'/', a / b, ha / hb},
                           // b as a divisor known ahead, as the power-of-ten tables hold them
                           {'d', a / Number::Divisor(b), ha / hb}};
            for (const auto& r : results) {
                if (!SameResult(r.ours, FromHardware(r.hardware)) && ++mismatches <= 10) {
                    ADD_FAILURE() << operands.name << ": " << ::testing::PrintToString(a) << ' ' << r.op << ' '
                                  << ::testing::PrintToString(b) << " gives " << ::testing::PrintToString(r.ours)
                                  << ", the x87 unit " << ::testing::PrintToString(FromHardware(r.hardware));
                }
            }
            const bool lessAgrees = (a < b) == (ha < hb) && (a <= b) == (ha <= hb);
            const bool equalAgrees = (a == b) == (ha == hb) && (a != b) == (ha != hb);
            if (!(lessAgrees && equalAgrees) && ++mismatches <= 10) {
                ADD_FAILURE() << operands.name << ": comparing " << ::testing::PrintToString(a) << " with "
                              << ::testing::PrintToString(b);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << pairs * static_cast<long>(std::size(kClasses)) * 6 << " results";
    std::printf("%ld pairs in %zu classes, 5 operations and the comparisons: %ld mismatches\n",
                pairs * static_cast<long>(std::size(kClasses)), std::size(kClasses), mismatches);
}

// Whole integers: exact in both, including the 64-bit ones that fill the
// significand.
TEST(NumberAgainstTheX87Unit, IntegersConvertExactly) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = rng();
        const std::uint64_t wide = bits >> (rng() % 64);
        const int narrow = static_cast<int>(static_cast<std::uint32_t>(rng()));
        ASSERT_TRUE(SameResult(Number(wide), FromHardware(static_cast<long double>(wide)))) << wide;
        ASSERT_TRUE(SameResult(Number(narrow), FromHardware(static_cast<long double>(narrow)))) << narrow;
    }
}

}  // namespace
