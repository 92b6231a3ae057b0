// SPDX-License-Identifier: MIT
#include <cstring>

#include "DecimalDigits.h"
#include "calc/NumberText.h"

std::string FloatToStr(Number value) {
    const detail::DecimalDigits d = detail::DeriveDecimalDigits(value, 15, detail::kNoDecimalLimit);
    // Zero and subnormals come back without digits or sign; leaving here lets the branches below
    // rely on at least one digit.
    if (d.count == 0) return std::string(1, '0');

    const char separator = DecimalSeparator();
    char buffer[32];
    char* p = buffer;
    // The digits start right after the point: 10^15 has exponent 16 and gives 1E15, while 0,0001
    // has -3 and is still written out.
    if (d.exponent > 15 || d.exponent < -3) {
        p += detail::WriteScientific(d, separator, buffer);
    } else if (d.exponent >= 1) {
        // 1234,5: the first `exponent` digits, padded with zeros, then the rest.
        if (d.negative) *p++ = '-';
        // Trailing zeros are not in d.count: 1200 has the digits 12 and exponent 4, so two zeros
        // are added.
        for (int i = 0; i < d.exponent; ++i) *p++ = i < d.count ? d.digits[i] : '0';
        if (d.count > d.exponent) {
            *p++ = separator;
            std::memcpy(p, d.digits + d.exponent, static_cast<std::size_t>(d.count - d.exponent));
            p += d.count - d.exponent;
        }
    } else {
        // 0,000123: "0", the separator, -exponent zeros, all digits.
        if (d.negative) *p++ = '-';
        *p++ = '0';
        *p++ = separator;
        for (int i = 0; i < -d.exponent; ++i) *p++ = '0';
        std::memcpy(p, d.digits, static_cast<std::size_t>(d.count));
        p += d.count;
    }
    return std::string(buffer, p);
}
