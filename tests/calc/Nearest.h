// SPDX-License-Identifier: MIT
// Nearest("0.1"): the Number nearest to a decimal, for the tables of
// examples; the value a long double literal 0.1L has on x86-64, on any CPU.
//
// The decimal's digits must fit 64 bits and its power of ten lie within
// 10^-27 ... 10^27, where the power is itself an exact Number: then one
// rounded multiplication or division gives the nearest Number. Anything else
// throws; write such a Number by its bits (Number::FromParts).
//   Nearest("1234.5")   Nearest("-0.00001234")   Nearest("1e18")
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/Number.h"

inline Number Nearest(std::string_view decimal) {
    const std::string text(decimal);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int exponent = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (digit > 9 || digits > (UINT64_MAX - digit) / 10) throw std::invalid_argument("Nearest: " + text);
        digits = digits * 10 + digit;
        if (afterPoint) --exponent;
    }
    if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
    if (exponent < -27 || exponent > 27) throw std::invalid_argument("Nearest: " + text);

    // 10^k = 5^k * 2^k, both exact, and so their product.
    const int k = exponent < 0 ? -exponent : exponent;
    std::uint64_t fives = 1;
    for (int j = 0; j < k; ++j) fives *= 5;
    const Number power = Number(fives) * Number(std::uint64_t{1} << k);
    const Number value = exponent < 0 ? Number(digits) / power : Number(digits) * power;
    return negative ? -value : value;
}
