// SPDX-License-Identifier: MIT
#include "EverydayNumbers.h"

#include <algorithm>

std::string WithFullStop(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

namespace {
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

// Computed at run time in Number arithmetic, as the recalculation does; the
// literals are the Numbers nearest to the prices as typed.
const std::vector<Number>& EverydayValues() {
    static const std::vector<Number> values = [] {
        volatile Number hundred = 100;  // keeps the compiler from folding
        const Number h = hundred;
        return std::vector<Number>{
            150 * 12.34L,       h * 8,           h * 8 - 1000,       50 * 8.0L,
            75 * 1234.5L,       h / 3,           1400 / (h + 50),    3 * 0.1L,
            1200 / (h * 14) * h, 25 * 87.65L,    0.99L * 1000,       (h / 50) / 3,
            200 * 45.67L,       h * 52.1L,       92587.5L - 89043.75L, 1851 + 1234.5L,
        };
    }();
    return values;
}

const std::vector<Number>& EverydayPercentagesAndPrices() {
    static const std::vector<Number> values = [] {
        volatile Number hundred = 100;
        const Number h = hundred;
        return std::vector<Number>{
            800 / (h * 10) * h - h,   1200 / (h * 14) * h - h, 250 / (h * 2) * h - h,
            500 / (h * 4.5L) * h - h, 1400 / (h + 50),         450 / (h / 5),
            89043.75L / 92587.5L * h - h, 1234.5L,             0.99L,
            12.34L * 3,               10420 / (h * 3) ,        -7.5L,
        };
    }();
    return values;
}

const std::vector<InputSet>& EverydayInputSets() {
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
