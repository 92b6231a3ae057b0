#include <stdexcept>

#include "DecimalDigits.h"
#include "calc/NumberText.h"

namespace {

// Appends spaces on the right up to `width`; never cuts.
std::string LeftJustified(const char* text, std::size_t length, int width) {
    const std::size_t total = width > 0 && static_cast<std::size_t>(width) > length
                                  ? static_cast<std::size_t>(width)
                                  : length;
    std::string result(total, ' ');
    result.replace(0, length, text, length);
    return result;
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

    // Sign, integer part, separator, exactly `decimals` decimals.
    const int integerDigits = d.exponent > 0 ? d.exponent : 1;
    std::string text(static_cast<std::size_t>((d.negative ? 1 : 0) + integerDigits + 1) +
                         static_cast<std::size_t>(decimals),
                     '0');
    std::size_t at = 0;
    if (d.negative) text[at++] = '-';
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i, ++at) {
            if (i < d.count) text[at] = d.digits[i];
        }
    } else {
        ++at;  // the "0" of the integer part
    }
    text[at++] = separator;
    // Digit i of the string stands at decimal place i - exponent (0-based);
    // places before the first digit and after the last stay "0".
    for (int i = d.exponent > 0 ? d.exponent : 0; i < d.count; ++i) {
        const long place = static_cast<long>(i) - d.exponent;
        if (place >= decimals) break;
        text[at + static_cast<std::size_t>(place)] = d.digits[i];
    }
    if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}
