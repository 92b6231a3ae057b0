// SPDX-License-Identifier: MIT
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The eight bytes of text at `at`, the first in the lowest byte.
std::uint64_t LoadEight(const char* at) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i, bytes >>= 8) reversed = reversed << 8 | (bytes & 0xFF);
        bytes = reversed;
    }
    return bytes;
}

// Up to eight bytes of text from p on, the first in the lowest byte, and
// zero bytes past `end` (a zero byte is no digit). The text ends at `end`
// and is at least eight bytes long: near its end, its last eight bytes are
// read and shifted, so nothing outside the text is read.
std::uint64_t EightBytes(const char* p, const char* end) {
    const std::ptrdiff_t left = end - p;
    if (left >= 8) return LoadEight(p);
    if (left <= 0) return 0;
    return LoadEight(end - 8) >> (8 * (8 - left));
}

constexpr std::uint64_t kPowersOfTen[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// 19 digits are below 10^19 < 2^64: their value is exact, as a Number too.
constexpr long kMostExact = 19;

struct DigitRun {
    std::uint64_t value = 0;  // of the digits while there are at most kMostExact
    long count = 0;           // all digits, also those beyond kMostExact
};

// Takes the decimal digits from p on into run and returns where they end.
// A text of eight bytes or more goes eight bytes at a time: the bytes are
// tested together and the digits among them summed with three
// multiplications, instead of a test and a multiply-add for each digit.
[[gnu::always_inline]] inline const char* TakeDigits(const char* begin, const char* p, const char* end,
                                                     DigitRun& run) {
    if (end - begin < 8) {  // a short text, digit by digit
        for (; p != end && IsDigit(*p); ++p, ++run.count) {
            if (run.count < kMostExact) run.value = run.value * 10 + static_cast<unsigned>(*p - '0');
        }
        return p;
    }
    for (;;) {
        // Digits become 0 ... 9, every other byte at least 10 or above 127;
        // notDigits has the top bit of each of those.
        const std::uint64_t values = EightBytes(p, end) ^ 0x3030303030303030;
        const std::uint64_t notDigits =
            (((values & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | values) & 0x8080808080808080;
        const int digits = notDigits == 0 ? 8 : std::countr_zero(notDigits) / 8;
        if (digits == 0) return p;
        if (run.count + digits <= kMostExact) {
            // The digits moved to the top bytes, zeros before them, then
            // summed in pairs, fours and eights.
            std::uint64_t v = values << (8 * (8 - digits));
            v = v * 10 + (v >> 8);
            v = ((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
                 ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
                32;
            run.value = run.value * kPowersOfTen[digits] + (v & 0xFFFFFFFF);
        }
        run.count += digits;
        p += digits;
        if (digits < 8) return p;
    }
}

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

    const char* const mantissa = p;
    DigitRun run;
    p = TakeDigits(text.data(), p, end, run);
    const long wholeDigits = run.count;
    bool tookMantissa = wholeDigits > 0;
    if (p != end && *p == separator) {
        tookMantissa = true;
        p = TakeDigits(text.data(), p + 1, end, run);
    }
    if (!tookMantissa) RejectText(text);
    const long fractionDigits = run.count - wholeDigits;

    // Up to 19 digits the value is run.value, exactly. More take the same
    // steps as one digit at a time would: v = v * 10 + d in Number
    // arithmetic, exact while v is below 2^64 and rounded from there on.
    Number value(run.value);
    if (run.count > kMostExact) {
        DigitAccumulator v;
        for (const char* q = mantissa; q != p; ++q) {
            if (IsDigit(*q)) v.Take(static_cast<unsigned>(*q - '0'));
        }
        // An accumulator that overflowed stays infinite through every later
        // digit; the text is rejected even where the scaling would bring it
        // back to 0.
        if (v.Overflowed()) RejectText(text);
        value = v.Value();
    }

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

    const long scale = exponent - fractionDigits;
    const Number scaled = detail::ScaleByPowerOfTen(value, scale);
    // Only scaling up can overflow; dividing a finite Number by powers of
    // ten (each at least 1) never does.
    if (scale > 0 && scaled.IsInfinite()) RejectText(text);
    return negative ? -scaled : scaled;
}
