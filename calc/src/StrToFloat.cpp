// SPDX-License-Identifier: MIT
#include <cstdint>

#include "PowerOfTenScaling.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace {

[[noreturn, gnu::cold]] void RejectText(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' ist kein gültiger Gleitkommawert";
    throw EConvertError(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit accumulator v = v * 10 + d in Number arithmetic. While v stays
// below 2^64 every step is exact, so that stretch runs on a 64-bit integer
// and gives the same Number, only faster.
class DigitAccumulator {
public:
    void Take(unsigned digit) {
        if (!wide_) {
            if (whole_ <= kLastExact) {
                whole_ = whole_ * 10 + digit;
                return;
            }
            value_ = Number(whole_);
            wide_ = true;
        }
        value_ = value_ * 10 + Number(static_cast<int>(digit));
    }
    Number Value() const { return wide_ ? value_ : Number(whole_); }
    // Only the Number stretch can overflow; the 64-bit one never does.
    bool Overflowed() const { return wide_ && value_.IsInfinite(); }

private:
    // The largest v for which v * 10 + 9 still fits in 64 bits.
    static constexpr std::uint64_t kLastExact = (UINT64_MAX - 9) / 10;
    std::uint64_t whole_ = 0;
    Number value_ = 0;
    bool wide_ = false;
};

}  // namespace

Number StrToFloat(std::string_view text) {
    const char separator = DecimalSeparator();
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    DigitAccumulator v;
    bool tookMantissa = false;
    while (p != end && IsDigit(*p)) {
        v.Take(static_cast<unsigned>(*p - '0'));
        tookMantissa = true;
        ++p;
    }
    long fractionDigits = 0;
    if (p != end && *p == separator) {
        tookMantissa = true;
        ++p;
        while (p != end && IsDigit(*p)) {
            v.Take(static_cast<unsigned>(*p - '0'));
            ++fractionDigits;
            ++p;
        }
    }
    if (!tookMantissa) RejectText(text);

    long exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        // Digits are taken only while the exponent is below 500; a digit after
        // the one that reaches 500 is left over and rejects the text below.
        while (p != end && IsDigit(*p) && exponent < 500) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) RejectText(text);

    // An accumulator that overflowed stays infinite through every later digit;
    // it rejects the text even where the scaling would bring it back to 0.
    if (v.Overflowed()) RejectText(text);
    const long scale = exponent - fractionDigits;
    const Number scaled = detail::ScaleByPowerOfTen(v.Value(), scale);
    // Only scaling up can overflow; dividing a finite Number by powers of
    // ten (each at least 1) never does.
    if (scale > 0 && scaled.IsInfinite()) RejectText(text);
    return negative ? -scaled : scaled;
}
