// SPDX-License-Identifier: MIT
// The figures the benchmarks convert: what a user types and what the
// recalculation writes and reads back. Every text is at most 17 characters
// long; the inputs and captions of the recalculation sets at most 15.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/NumberText.h"

// A text as the program reads it (decimal comma) and the same figure with a
// full stop, as strtold reads it in the "C" locale.
struct TextPair {
    std::string comma;
    std::string fullStop;
};

// Prices with two decimals, share counts, 15-digit quotients and captions
// of the recalculation: "12,34", "150", "33,3333333333333", "-200", ...
const std::vector<TextPair>& EverydayTexts();

// Long typed figures: 14 to 15 significant digits with up to 7 decimals,
// such as "1234567,1234567" and "98765432109876".
const std::vector<TextPair>& LongTexts();

// The texts StrToFloat is timed on: the everyday ones and the long ones.
const std::vector<TextPair>& MixedTexts();

// Numbers FloatToStr writes in a recalculation: products of prices and share
// counts, sums, differences and 15-digit quotients such as 100 / 3.
const std::vector<Number>& EverydayValues();

// Numbers Format writes with two decimals: per-cent changes such as
// 1200 / 1400 * 100 - 100 and average prices such as 1400 / 150.
const std::vector<Number>& EverydayPercentagesAndPrices();

// The four inputs of one recalculation: shares held, purchase price,
// current price, shares to buy. All four are filled.
struct InputSet {
    std::array<TextPair, 4> inputs;
};

// 100 / 10 / 8 / 50 and a few other everyday sets.
const std::vector<InputSet>& EverydayInputSets();

// The text with every decimal comma replaced by a full stop.
std::string WithFullStop(std::string text);
