#include "DecimalDigits.h"

#include <cstdint>
#include <cstring>

#include "PowerOfTenScaling.h"

namespace detail {

namespace {

constexpr std::uint64_t kTenToEighteen = 1000000000000000000ULL;

// Rounds 0 <= t < 2^63 to an integer, ties to even, by looking at the
// fraction itself rather than trusting the FPU's current rounding mode.
std::uint64_t RoundHalfEven(Number t) {
    std::uint64_t whole = static_cast<std::uint64_t>(t);  // truncates
    const Number fraction = t - static_cast<Number>(whole);  // exact
    if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) ++whole;
    return whole;
}

// The biased 15-bit exponent of an x87 extended Number (bytes 8 and 9).
int BiasedExponent(Number m) {
    unsigned char bytes[sizeof(Number)];
    std::memcpy(bytes, &m, sizeof bytes);
    return ((bytes[9] & 0x7F) << 8) | bytes[8];
}

}  // namespace

DecimalDigits DeriveDecimalDigits(Number x, int precision, long decimals) {
    DecimalDigits d;
    if (x == 0) return d;
    const Number m = x < 0 ? -x : x;
    const int biased = BiasedExponent(m);
    if (biased == 0) return d;  // subnormal
    const int e = biased - 16383;

    // floor(e * log10(2)) + 1, with 19728 / 65536 for log10(2); the shift of
    // a negative product rounds towards minus infinity.
    int exponent = ((e * 19728) >> 16) + 1;

    std::uint64_t s = RoundHalfEven(ScaleByPowerOfTen(m, 18L - exponent));
    if (s >= kTenToEighteen) {
        s = RoundHalfEven(static_cast<Number>(s) / 10);
        ++exponent;
    }
    for (int i = 17; i >= 0; --i) {
        d.digits[i] = static_cast<char>('0' + s % 10);
        s /= 10;
    }

    long wanted = decimals == kNoDecimalLimit ? precision : exponent + decimals;
    if (wanted < 0) return d;
    if (wanted > precision) wanted = precision;
    int count = static_cast<int>(wanted);

    if (count < 18 && d.digits[count] >= '5') {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        if (i < 0) {
            d.digits[0] = '1';
            count = 1;
            ++exponent;
        } else {
            ++d.digits[i];
            count = i + 1;  // the nines after it became zeros, dropped below
        }
    }
    while (count > 0 && d.digits[count - 1] == '0') --count;
    if (count == 0) return d;

    d.count = count;
    d.exponent = exponent;
    d.negative = x < 0;
    return d;
}

int WriteScientific(const DecimalDigits& d, char separator, char* out) {
    char* p = out;
    if (d.negative) *p++ = '-';
    *p++ = d.digits[0];
    if (d.count > 1) {
        *p++ = separator;
        std::memcpy(p, d.digits + 1, static_cast<std::size_t>(d.count - 1));
        p += d.count - 1;
    }
    *p++ = 'E';
    int power = d.exponent - 1;
    if (power < 0) {
        *p++ = '-';
        power = -power;
    }
    char reversed[8];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + power % 10);
        power /= 10;
    } while (power != 0);
    while (n > 0) *p++ = reversed[--n];
    return static_cast<int>(p - out);
}

}  // namespace detail
