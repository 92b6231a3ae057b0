// SPDX-License-Identifier: MIT
#include "ReferenceConversions.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "HardwareNumber.h"

// Does the three conversions with the C library's strtold and snprintf, going through long double
// on the way in and out, as a yardstick for the program's own. Decimal signs follow the C locale,
// so texts need a full stop when that is "C".
Number ReferenceStrToFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const Number value = FromHardware(std::strtold(begin, &end));
    // Refuses text without a number and text with a remainder: in the "C" locale "12,34" stops at
    // the comma and throws.
    if (end == begin || *end != '\0') throw std::invalid_argument(text);
    return value;
}

std::string ReferenceFloatToStr(Number value) {
    char buffer[40];
    // 15 significant digits with sign, point and a four-digit exponent take 23 characters, so the
    // buffer cannot overflow.
    const int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", ToHardware(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ReferenceFormat(Number value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%-8.2Lf", ToHardware(value));
    // snprintf returns the full length even when it had to cut: 10^60 needs 61 digits and ".00",
    // 64 characters, leaving no room for the terminator.
    if (length < static_cast<int>(sizeof buffer)) return std::string(buffer, static_cast<std::size_t>(length));
    // Beyond every figure measured here (|value| >= 10^60), but not wrong.
    std::string text(static_cast<std::size_t>(length), ' ');
    // The extra one lets snprintf write its terminator onto the string's own.
    std::snprintf(text.data(), text.size() + 1, "%-8.2Lf", ToHardware(value));
    return text;
}
