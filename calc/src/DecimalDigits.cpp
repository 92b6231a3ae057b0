// SPDX-License-Identifier: MIT
#include "DecimalDigits.h"

#include <cstdint>
#include <cstring>

#include "PowerOfTenScaling.h"

namespace detail {

namespace {

constexpr std::uint64_t kTenToEighteen = 1000000000000000000ULL;

// Rounds 0 <= t < 2^63 to an integer, ties to even.
//
// The whole part and the fraction are cut from t's own 64-bit significand
// (t = significand * 2^(e - 63)): the bits above the binary point are the
// whole part, the bits below it the fraction, and the fraction's top bit
// alone is exactly one half.
std::uint64_t RoundHalfEven(Number t) {
    const std::uint64_t significand = t.Significand();
    const int e = t.BiasedExponent() - Number::kExponentBias;  // 2^e <= t < 2^(e+1)

    if (e < -1) return 0;  // t < 0.5, including 0 and subnormals
    if (e == -1) return significand > (1ULL << 63) ? 1 : 0;  // 0.5 <= t < 1; 0.5 is even 0
    if (e >= 63) return significand;  // no fraction bits
    const int fractionBits = 63 - e;
    std::uint64_t whole = significand >> fractionBits;
    const std::uint64_t fraction = significand & ((1ULL << fractionBits) - 1);
    const std::uint64_t half = 1ULL << (fractionBits - 1);
    if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
    return whole;
}

// "00" "01" ... "99": two digits per division instead of one.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v < 10^4 as exactly four digits, with leading zeros.
void WriteFourDigits(std::uint32_t v, char* out) {
    std::memcpy(out, kDigitPairs + 2 * (v / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (v % 100), 2);
}

// Writes v < 10^9 as exactly nine digits, with leading zeros.
void WriteNineDigits(std::uint32_t v, char* out) {
    const std::uint32_t lastEight = v % 100000000;
    out[0] = static_cast<char>('0' + v / 100000000);
    WriteFourDigits(lastEight / 10000, out + 1);
    WriteFourDigits(lastEight % 10000, out + 5);
}

// Writes s < 10^18 as exactly 18 decimal digits, with leading zeros, or only the
// first nine of them when no more are `needed`. Digit by digit on the 64-bit
// value this was a chain of 18 dependent divisions; split into halves,
// quarters and pairs the pieces are independent and a few divisions deep,
// so the processor works on them side by side.
void WriteEighteenDigits(std::uint64_t s, char* out, int needed) {
    constexpr std::uint64_t kTenToNine = 1000000000;
    // s < 10^18 (see DeriveDecimalDigits), so s / 10^9 has at most nine digits.
    WriteNineDigits(static_cast<std::uint32_t>(s / kTenToNine), out);
    if (needed > 9) WriteNineDigits(static_cast<std::uint32_t>(s % kTenToNine), out + 9);
}

}  // namespace

DecimalDigits DeriveDecimalDigits(Number x, int precision, long decimals) {
    DecimalDigits d;
    if (x == 0) return d;
    const Number m = x.Negative() ? -x : x;
    const int biased = x.BiasedExponent();
    if (biased == 0) return d;  // subnormal
    const int e = biased - Number::kExponentBias;

    // floor(e * log10(2)) + 1, with 19728 / 65536 for log10(2); the shift of
    // a negative product rounds towards minus infinity.
    int exponent = ((e * 19728) >> 16) + 1;

    std::uint64_t s = RoundHalfEven(ScaleByPowerOfTen(m, 18L - exponent));
    if (s >= kTenToEighteen) {
        s = RoundHalfEven(DivideByPowerOfTen(Number(s), 1));
        ++exponent;
    }
    // Now s < 10^18: the estimate of the exponent is at most one too small,
    // so the scaled value stays below 2.4 * 10^18 for every finite Number
    // (largest for e = 16188), and a tenth of it rounds to less than 10^18.

    long wanted = decimals == kNoDecimalLimit ? precision : exponent + decimals;
    if (wanted < 0) return d;
    if (wanted > precision) wanted = precision;
    int count = static_cast<int>(wanted);

    // Nothing below looks past d(count+1), so two decimals of an everyday
    // amount need only the first nine digits.
    WriteEighteenDigits(s, d.digits, count + 1);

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
    d.negative = x.Negative();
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
