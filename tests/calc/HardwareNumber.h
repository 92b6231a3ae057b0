// SPDX-License-Identifier: MIT
// Number to and from the x87 unit's own 80-bit long double, for the test that
// holds the software arithmetic against the hardware. Only where long double
// is that type (x86-64 with GCC or Clang, not MSVC).
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "calc/Number.h"

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "HardwareNumber.h needs the x87 80-bit long double");

// Bytes 0 to 7 hold the significand, bytes 8 and 9 the sign and exponent.
inline long double ToHardware(Number x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.Significand();
    const auto signAndExponent = static_cast<std::uint16_t>((x.Negative() ? 0x8000 : 0) | x.BiasedExponent());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double h;
    std::memcpy(&h, bytes, sizeof h);
    return h;
}

inline Number FromHardware(long double h) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &h, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return Number::FromParts((signAndExponent & 0x8000) != 0, static_cast<std::uint16_t>(signAndExponent & 0x7FFF),
                             significand);
}
