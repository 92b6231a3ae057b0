// SPDX-License-Identifier: MIT
// How GoogleTest shows a Number in a failure message: its exact value as
// significand * 2^power, which tells apart Numbers one unit apart.
#pragma once

#include <ostream>

#include "calc/Number.h"

inline void PrintTo(Number x, std::ostream* out) {
    const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    *out << (x.Negative() ? "-" : "+") << "0x" << std::hex << x.Significand() << std::dec << " * 2^"
         << biased - Number::kExponentBias - 63;
}
