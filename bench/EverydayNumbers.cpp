// SPDX-License-Identifier: MIT
#include "EverydayNumbers.h"

#include "Nearest.h"

#include <algorithm>

// Builds the fixed figures the benchmarks run on: texts, computed Numbers and input sets. Each
// text is written once with a decimal comma, and its full-stop twin is derived from it, so both
// sides of a comparison convert the same figure. Each list is a function-local static, built on
// the first call and then handed out by reference, so later calls cost no rebuilding.
std::string WithFullStop(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

namespace {
// "12,34" becomes {"12,34", "12.34"}; a text without a comma, such as "150", gets two equal
// halves.
TextPair Pair(const char* comma) { return {comma, WithFullStop(comma)}; }
}  // namespace

const std::vector<TextPair>& EverydayTexts() {
    static const std::vector<TextPair> texts = {
        Pair("12,34"),  Pair("1234,50"), Pair("0,99"),    Pair("87,65"),
        Pair("150"),    Pair("25"),      Pair("1000"),    Pair("7"),
        Pair("800"),    Pair("-200"),    Pair("92587,5"), Pair("1851"),
        Pair("33,3333333333333"),        Pair("9,33333333333333"),
        Pair("0,333333333333333"),       Pair("85,7142857142857"),
    };
    return texts;
}

const std::vector<TextPair>& LongTexts() {
    static const std::vector<TextPair> texts = {
        Pair("1234567,1234567"),  Pair("98765432,123456"), Pair("98765432109876"),  Pair("314159265358979"),
        Pair("4500000,0000001"),  Pair("-12345678,901234"), Pair("86400000,000012"), Pair("123456789,12345"),
        Pair("27182818284,5905"), Pair("1000000,0000005"), Pair("-7654321,765432"),  Pair("55555555,555555"),
    };
    return texts;
}

const std::vector<TextPair>& MixedTexts() {
    static const std::vector<TextPair> texts = [] {
        // Copies the everyday list, since the shared one is const and must stay as it is, then
        // appends the long one: 16 + 12 = 28 pairs.
        std::vector<TextPair> all = EverydayTexts();
        all.insert(all.end(), LongTexts().begin(), LongTexts().end());
        return all;
    }();
    return texts;
}

// Computed at run time in Number arithmetic, as the recalculation does; the
// Nearest(...) are the Numbers nearest to the prices as typed.
const std::vector<Number>& EverydayValues() {
    static const std::vector<Number> values = [] {
        volatile int hundred = 100;  // keeps the compiler from folding
        // Every element below involves h or a Nearest(...), which keeps its division out of int
        // arithmetic: h / 3 gives 33.33..., where 100 / 3 in int would give 33.
        const Number h = hundred;
        return std::vector<Number>{
            150 * Nearest("12.34"),       h * 8,           h * 8 - 1000,       50 * Nearest("8.0"),
            75 * Nearest("1234.5"),       h / 3,           1400 / (h + 50),    3 * Nearest("0.1"),
            1200 / (h * 14) * h, 25 * Nearest("87.65"),    Nearest("0.99") * 1000,       (h / 50) / 3,
            200 * Nearest("45.67"),       h * Nearest("52.1"),       Nearest("92587.5") - Nearest("89043.75"), 1851 + Nearest("1234.5"),
        };
    }();
    return values;
}

const std::vector<Number>& EverydayPercentagesAndPrices() {
    static const std::vector<Number> values = [] {
        volatile int hundred = 100;
        const Number h = hundred;
        // The first is 800 / 1000 * 100 - 100 = -20, a loss; the third, 250 / 200 * 100 - 100 =
        // 25, a gain.
        return std::vector<Number>{
            800 / (h * 10) * h - h,   1200 / (h * 14) * h - h, 250 / (h * 2) * h - h,
            500 / (h * Nearest("4.5")) * h - h, 1400 / (h + 50),         450 / (h / 5),
            Nearest("89043.75") / Nearest("92587.5") * h - h, Nearest("1234.5"),             Nearest("0.99"),
            Nearest("12.34") * 3,               10420 / (h * 3) ,        -Nearest("7.5"),
        };
    }();
    return values;
}

const std::vector<InputSet>& EverydayInputSets() {
    // The order within a set matters, as the benchmark's Records assigns the inputs by index. In
    // the first set, 100 at 10 plus 50 at 8 cost 1400, or 9.33... each.
    static const std::vector<InputSet> sets = {
        {{Pair("100"), Pair("10"), Pair("8"), Pair("50")}},
        {{Pair("10"), Pair("20"), Pair("25"), Pair("10")}},
        {{Pair("150"), Pair("12,34"), Pair("13,5"), Pair("25")}},
        {{Pair("75"), Pair("1234,50"), Pair("1187,25"), Pair("10")}},
        {{Pair("200"), Pair("45,67"), Pair("52,1"), Pair("100")}},
        {{Pair("3"), Pair("0,1"), Pair("0,12"), Pair("7")}},
    };
    return sets;
}
