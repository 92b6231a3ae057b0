// SPDX-License-Identifier: MIT
#include <stdexcept>

#include "DecimalDigits.h"
#include "calc/NumberText.h"

namespace {

// The length of a text of `length` characters left-justified in `width`:
// spaces are appended up to `width`; a longer text is never cut.
std::size_t TextLength(std::size_t length, int width) {
    return width > 0 && static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width)
                                                                  : length;
}

std::string LeftJustified(const char* text, std::size_t length, int width) {
    std::string result(TextLength(length, width), ' ');
    result.replace(0, length, text, length);
    return result;
}

// Writes the fixed form of d into out[0, total): "-" if d has a sign; the
// integer part, "0" when d.exponent <= 0 and otherwise the first exponent
// digits, with zeros where the digits run out; the separator; `decimals`
// decimals, where decimal place p shows digit p + exponent, or "0" where
// there is none; then spaces up to `total`.
void WriteFixed(const detail::DecimalDigits& d, int decimals, char separator, char* out,
                std::size_t total) {
    const auto digitAt = [&d](long i) { return i >= 0 && i < d.count ? d.digits[i] : '0'; };
    char* p = out;
    if (d.negative) *p++ = '-';
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i) *p++ = digitAt(i);
    } else {
        *p++ = '0';
    }
    *p++ = separator;
    for (int place = 0; place < decimals; ++place) *p++ = digitAt(static_cast<long>(place) + d.exponent);
    while (p != out + total) *p++ = ' ';
}

}  // namespace

std::string Format(std::string_view pattern, int width, int decimals, Number value) {
    if (pattern != "%-*.*f") {
        throw std::invalid_argument("Format supports only the pattern \"%-*.*f\", not \"" +
                                    std::string(pattern) + "\"");
    }
    if (decimals < 0) throw std::invalid_argument("Format needs decimals >= 0");

    const detail::DecimalDigits d = detail::DeriveDecimalDigits(value, 18, decimals);
    const char separator = DecimalSeparator();

    if (d.count > 0 && d.exponent > 18) {
        char buffer[32];
        return LeftJustified(buffer, static_cast<std::size_t>(detail::WriteScientific(d, separator, buffer)), width);
    }

    // Sign, integer part, separator, exactly `decimals` decimals, then spaces
    // up to `width`.
    const int integerDigits = d.exponent > 0 ? d.exponent : 1;
    const std::size_t length = static_cast<std::size_t>((d.negative ? 1 : 0) + integerDigits + 1) +
                               static_cast<std::size_t>(decimals);
    const std::size_t total = TextLength(length, width);
    // Everyday texts are put together on the stack and copied out once;
    // filling a std::string and then appending the spaces cost more than
    // writing the digits.
    constexpr std::size_t kShortText = 64;
    if (total <= kShortText) {
        char buffer[kShortText];
        WriteFixed(d, decimals, separator, buffer, total);
        return std::string(buffer, total);
    }
    std::string text(total, ' ');
    WriteFixed(d, decimals, separator, text.data(), total);
    return text;
}
