// SPDX-License-Identifier: MIT
#include "ExactNumberModel.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace model {

namespace {

// The top bit of a normal significand is stored, not implied, so a Number is significand *
// 2^(biased exponent - bias - 63).
constexpr int kSignificandBits = 64;
constexpr int kMinNormalExponent = 1 - kExponentBias;  // -16382
constexpr int kMaxExponent = kMaxBiasedExponent - kExponentBias;  // 16383
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

mpz_class PowerOfTwo(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, n);
    return r;
}

mpz_class PowerOfTen(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

mpz_class FromUint64(std::uint64_t value) {
    static_assert(sizeof(unsigned long) == 8, "mpz_class takes 64 bits via unsigned long");
    return mpz_class(static_cast<unsigned long>(value));
}

// The sign of a - b * 2^e for positive integers a, b.
int CompareWithScaled(const mpz_class& a, const mpz_class& b, long e) {
    // Only the side that gains a power of two is shifted left, so both sides stay integers and the
    // comparison is exact.
    if (e >= 0) return cmp(a, mpz_class(b << static_cast<mp_bitcnt_t>(e)));
    return cmp(mpz_class(a << static_cast<mp_bitcnt_t>(-e)), b);
}

// The integer nearest to the non-negative rational r, ties to even.
mpz_class RoundToIntegerHalfEven(const mpq_class& r) {
    // Twice the remainder against the denominator decides the rounding: 5/2 leaves 2 with a tie
    // and stays 2, while 7/2 leaves an odd 3 with a tie and becomes 4. The test also holds for a
    // fraction that is not reduced.
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), r.get_num_mpz_t(), r.get_den_mpz_t());
    const int c = cmp(mpz_class(remainder * 2), r.get_den());
    if (c > 0 || (c == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    return quotient;
}

// Marks overflow inside the model. ExactValue throws on it, so code that may hold one asks
// IsInfinite before calculating further.
Number Infinity(bool negative) {
    return Encode({negative, kMaxBiasedExponent + 1, kLeadingBit});
}

bool IsInfinite(Number x) { return Decode(x).biasedExponent == kMaxBiasedExponent + 1; }

Number Negated(Number x) {
    NumberBits bits = Decode(x);
    bits.negative = !bits.negative;
    return Encode(bits);
}

// C++ division truncates towards zero, which would put negative exponents one too high: -19728 /
// 65536 is 0, but the floor is -1.
long FloorDivide(long a, long b) {
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The three factor tables of the scaling, each entry rounded from the exact
// power of ten once, on first use.
struct FactorTables {
    std::array<Number, 32> units;
    std::array<Number, 16> thirtyTwos;
    std::array<Number, 10> fiveTwelves;
};

const FactorTables& Factors() {
    // NearestPowerOfTen must not go through ScaleByPowerOfTen, because that calls back into
    // Factors while this static is still being initialised.
    static const FactorTables tables = [] {
        FactorTables t{};
        for (int i = 0; i < 32; ++i) t.units[i] = NearestPowerOfTen(i);
        for (int i = 0; i < 16; ++i) t.thirtyTwos[i] = NearestPowerOfTen(32 * i);
        for (int i = 0; i < 10; ++i) t.fiveTwelves[i] = NearestPowerOfTen(512 * i);
        return t;
    }();
    return tables;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a Number: x is about 0.d1 d2 ... * 10^exponent. No digits
// stands for zero (no sign either).
struct Digits {
    std::string digits;
    long exponent = 0;
    bool negative = false;
};

constexpr long kNoDecimalLimit = -1;

// Scales |x| to an integer of 18 digits, then cuts it to precision digits or to the given
// decimals, whichever keeps fewer. For 2.5 with two decimals the exponent is 1, the integer is
// 250000000000000000, three digits are wanted, and "250" is stripped to "25".
Digits DeriveDigits(Number x, int precision, long decimals) {
    const NumberBits bits = Decode(x);
    if (bits.biasedExponent == 0) return {};  // zero or subnormal

    const Number m = Encode({false, bits.biasedExponent, bits.significand});
    const long e = bits.biasedExponent - kExponentBias;
    // 19728 / 65536 is slightly below log10(2), so this estimates the decimal exponent from the
    // binary one and can be one off. For 12, e is 3 and the estimate is 1, though 2 is right; the
    // scaled value then reaches 10^18 and is corrected below.
    long exponent = FloorDivide(e * 19728, 65536) + 1;

    mpz_class s = RoundToIntegerHalfEven(ExactValue(ScaleByPowerOfTen(m, 18 - exponent)));
    const mpz_class tenToEighteen = PowerOfTen(18);
    if (s >= tenToEighteen) {
        // The correction is itself Number arithmetic: the quotient is rounded to 64 bits and only
        // then to an integer. A plain integer division would skip the first rounding.
        const Number tenth = Divide(NearestNumber(mpq_class(s)), Number(10));
        s = RoundToIntegerHalfEven(ExactValue(tenth));
        ++exponent;
    }
    if (s >= tenToEighteen) throw std::logic_error("18-digit derivation left more than 18 digits");

    std::string digits = s.get_str();
    digits.insert(0, 18 - digits.size(), '0');

    // With two decimals, 0.006 has exponent -2, so no digits are wanted, yet its first digit still
    // rounds it up to 0.01. For 0.0009 the count is -1 and the result is zero.
    long wanted = decimals == kNoDecimalLimit ? precision : exponent + decimals;
    if (wanted < 0) return {};
    wanted = std::min<long>(wanted, precision);
    if (wanted < 18) {
        // This second rounding looks at one decimal digit and takes 5 upwards in magnitude, unlike
        // the ties to even used for the binary steps.
        const bool up = digits[static_cast<std::size_t>(wanted)] >= '5';
        digits.resize(static_cast<std::size_t>(wanted));
        if (up) {
            // Nines turn to zeros from the right until a digit can take the carry. 9.996 with two
            // decimals keeps "999", runs out of digits and becomes "1" with exponent 2, which is
            // 10.
            long i = wanted - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                // All nines carried over: one digit, one place up. (Built
                // with assign, not from a literal: GCC 12 at -O3 sees a false
                // overlap in the literal's copy, -Wrestrict.)
                digits.assign(1, '1');
                ++exponent;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // A value rounded away to nothing also loses its sign, so -0.004 with two decimals is written
    // without a minus.
    if (digits.empty()) return {};
    return {digits, exponent, bits.negative};
}

// Needs at least one digit, so callers deal with zero first. The exponent drops by one because the
// digits are read as 0.d1d2: "25" with exponent 17 becomes 2,5E16.
std::string Scientific(const Digits& d, char separator) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += separator;
        text += d.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
}

}  // namespace

NumberBits Decode(Number x) {
    return {x.Negative(), x.BiasedExponent(), x.Significand()};
}

Number Encode(const NumberBits& bits) {
    return Number::FromParts(bits.negative, static_cast<std::uint16_t>(bits.biasedExponent), bits.significand);
}

// Compares the stored parts, so +0 and -0 differ, and infinities can be compared without
// ExactValue.
bool SameNumber(Number a, Number b) {
    const NumberBits x = Decode(a), y = Decode(b);
    return x.negative == y.negative && x.biasedExponent == y.biasedExponent && x.significand == y.significand;
}

std::string Describe(Number x) {
    const NumberBits bits = Decode(x);
    std::ostringstream out;
    out << "[" << (bits.negative ? "-" : "+") << " exp " << bits.biasedExponent << " sig 0x" << std::hex
        << bits.significand << "]";
    if (bits.biasedExponent <= kMaxBiasedExponent) {
        out << " ~ " << std::dec << mpf_class(ExactValue(x), 80);
    }
    return out.str();
}

mpq_class ExactValue(Number x) {
    const NumberBits bits = Decode(x);
    if (bits.biasedExponent > kMaxBiasedExponent) throw std::invalid_argument("not a finite Number");
    // Biased exponent 0 uses the same scale as 1, which is how subnormals continue evenly below
    // the smallest normal Number.
    const long scale = std::max(bits.biasedExponent, 1) - kExponentBias - (kSignificandBits - 1);
    mpq_class value;
    if (scale >= 0) {
        value = mpq_class(FromUint64(bits.significand) << static_cast<mp_bitcnt_t>(scale));
    } else {
        value = mpq_class(FromUint64(bits.significand), PowerOfTwo(static_cast<unsigned long>(-scale)));
        // GMP's rational arithmetic expects reduced fractions.
        value.canonicalize();
    }
    return bits.negative ? mpq_class(-value) : value;
}

// Rounds once, to nearest with ties to even. Overflow returns an infinity, and values too small
// become subnormal or zero.
Number NearestNumber(const mpq_class& q) {
    const int sign = sgn(q);
    if (sign == 0) return Encode({});
    const bool negative = sign < 0;
    const mpz_class a = abs(q.get_num());
    const mpz_class& b = q.get_den();

    // 2^e <= a/b < 2^(e+1)
    const auto denominatorBits = static_cast<long>(mpz_sizeinbase(b.get_mpz_t(), 2));
    const bool dyadic = static_cast<long>(mpz_scan1(b.get_mpz_t(), 0)) == denominatorBits - 1;  // b = 2^t
    // The difference in bit lengths is either e or one too high: 4/5 gives 0, but the value is
    // below 1, so e is -1. A power of two as denominator makes it exact.
    long e = static_cast<long>(mpz_sizeinbase(a.get_mpz_t(), 2)) - denominatorBits;
    if (!dyadic && CompareWithScaled(a, b, e) < 0) --e;
    if (e > kMaxExponent) return Infinity(negative);

    // Units in the last place: 2^unit, the same for all subnormals.
    long unit = std::max<long>(e, kMinNormalExponent) - (kSignificandBits - 1);
    mpz_class n;
    if (dyadic) {
        // As for every sum and product of Numbers: cut the bits of
        // a directly instead of dividing numbers of thousands of bits.
        const long shift = -(denominatorBits - 1) - unit;  // n = a * 2^shift
        if (shift >= 0) {
            n = a << static_cast<mp_bitcnt_t>(shift);
        } else {
            const auto dropped = static_cast<mp_bitcnt_t>(-shift);
            mpz_fdiv_q_2exp(n.get_mpz_t(), a.get_mpz_t(), dropped);
            // The highest dropped bit says whether at least half a unit is lost, and any set bit
            // below it says more than half. Dropping two bits of binary 1011 gives 3, while 1010
            // is a tie and stays at the even 2.
            const bool half = mpz_tstbit(a.get_mpz_t(), dropped - 1) != 0;
            const bool belowHalf = mpz_scan1(a.get_mpz_t(), 0) < dropped - 1;
            if (half && (belowHalf || mpz_odd_p(n.get_mpz_t()))) ++n;
        }
    } else {
        mpz_class numerator = a, denominator = b;
        if (unit < 0) {
            numerator <<= static_cast<mp_bitcnt_t>(-unit);
        } else {
            denominator <<= static_cast<mp_bitcnt_t>(unit);
        }
        n = RoundToIntegerHalfEven(mpq_class(numerator, denominator));
    }
    // This must come before the conversion to 64 bits, where 2^64 would turn into 0.
    if (n == PowerOfTwo(kSignificandBits)) {  // rounded up into the next binade
        n = PowerOfTwo(kSignificandBits - 1);
        ++unit;
    }
    const std::uint64_t significand = mpz_get_ui(n.get_mpz_t());
    // A subnormal that rounds up to 2^63 has its leading bit set, passes this test and correctly
    // gets biased exponent 1.
    if ((significand & kLeadingBit) == 0) return Encode({negative, 0, significand});  // subnormal
    const long leading = unit + kSignificandBits - 1;
    // The earlier check saw the value before rounding; a carry into the next binade can still pass
    // the largest exponent.
    if (leading > kMaxExponent) return Infinity(negative);
    return Encode({negative, static_cast<int>(leading + kExponentBias), significand});
}

// Operands must be finite, and a divisor must not be zero. Each operation is computed exactly and
// rounded once; a zero result is always +0.
Number Add(Number a, Number b) { return NearestNumber(ExactValue(a) + ExactValue(b)); }
Number Multiply(Number a, Number b) { return NearestNumber(ExactValue(a) * ExactValue(b)); }
Number Divide(Number a, Number b) { return NearestNumber(ExactValue(a) / ExactValue(b)); }

Number NearestPowerOfTen(int k) {
    if (k >= 0) return NearestNumber(mpq_class(PowerOfTen(static_cast<unsigned long>(k))));
    return NearestNumber(mpq_class(mpz_class(1), PowerOfTen(static_cast<unsigned long>(-k))));
}

// Splits |k| into a part below 32, a multiple of 32 below 512 and a multiple of 512: 1000 is 8 +
// 480 + 512. Each factor rounds the intermediate result, so both the split and the order affect
// the last bit.
Number ScaleByPowerOfTen(Number m, long k) {
    if (k == 0) return m;
    // The largest table entry is 10^4608, so the three factors reach 10^5119 at most.
    if (k <= -5120) return Encode({});
    if (k >= 5120) throw std::invalid_argument("scaling by 10^5120 or more is not defined");
    const bool divide = k < 0;
    const long a = divide ? -k : k;
    const FactorTables& f = Factors();
    auto apply = [&](Number factor) {
        if (!IsInfinite(m)) m = divide ? Divide(m, factor) : Multiply(m, factor);
    };
    apply(f.units[static_cast<std::size_t>(a % 32)]);
    if ((a / 32) % 16 != 0) apply(f.thirtyTwos[static_cast<std::size_t>((a / 32) % 16)]);
    if (a / 512 != 0) apply(f.fiveTwelves[static_cast<std::size_t>(a / 512)]);
    return m;
}

std::optional<Number> StrToFloat(std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    Number v = Number();
    bool overflowed = false;
    bool tookMantissa = false;
    long fractionDigits = 0;
    auto take = [&](char c) {
        tookMantissa = true;
        if (overflowed) return;  // stays beyond the largest Number
        // Every digit rounds twice, once for the product and once for the sum, which shows above
        // 2^64: 18446744073709551619 lies half way between two Numbers and becomes
        // 18446744073709551620.
        v = Multiply(v, Number(10));
        if (!IsInfinite(v)) v = Add(v, Number(c - '0'));
        overflowed = IsInfinite(v);
    };
    while (i < n && IsDigit(text[i])) take(text[i++]);
    if (i < n && text[i] == separator) {
        tookMantissa = true;
        ++i;
        while (i < n && IsDigit(text[i])) {
            take(text[i++]);
            ++fractionDigits;
        }
    }
    // A separator alone counts as a mantissa and reads as 0, whereas "E5" is rejected.
    if (!tookMantissa) return std::nullopt;

    // Reading stops once the value reaches 500. E4999 is taken whole because 499 still admits a
    // digit; E5000 stops at 500 and leaves a "0" that fails the end-of-text check. Leading zeros
    // do not count, so E0500 is accepted.
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (exponentNegative) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n || overflowed) return std::nullopt;

    // Exponent and fraction digits combine into one scaling, so "1,5E1" is 15 with no scaling at
    // all. The exponent is at most 4999, which keeps the call below the limit that throws.
    const Number scaled = ScaleByPowerOfTen(v, exponent - fractionDigits);
    if (IsInfinite(scaled)) return std::nullopt;
    return negative ? Negated(scaled) : scaled;
}

std::string FloatToStr(Number x, char separator) {
    const Digits d = DeriveDigits(x, 15, kNoDecimalLimit);
    if (d.digits.empty()) return "0";
    // 10^15 has exponent 16 and becomes 1E15; 0.0001 has exponent -3 and is still written out,
    // while 0.00001 becomes 1E-5.
    if (d.exponent > 15 || d.exponent < -3) return Scientific(d, separator);

    std::string text = d.negative ? "-" : "";
    if (d.exponent >= 1) {
        const auto whole = static_cast<std::size_t>(d.exponent);
        std::string integerPart = d.digits.substr(0, whole);
        // Puts back the zeros that DeriveDigits stripped: "12" with exponent 4 is 1200.
        integerPart.resize(whole, '0');
        text += integerPart;
        if (d.digits.size() > whole) {
            text += separator;
            text += d.digits.substr(whole);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text += d.digits;
    }
    return text;
}

std::string FormatFixed(Number x, int width, int decimals, char separator) {
    const Digits d = DeriveDigits(x, 18, decimals);
    std::string text;
    if (d.digits.empty()) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(decimals), '0');
    } else if (d.exponent > 18) {
        text = Scientific(d, separator);
    } else {
        // The digit at 0-based index i stands for 10^(exponent - 1 - i).
        auto digitAt = [&](long i) {
            // Positions outside the kept digits read as zero, on both sides. For 0.05 the digits
            // are "5" with exponent -1, so the decimals come from indices -1 and 0 and give "05".
            return i >= 0 && i < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        };
        if (d.negative) text += '-';
        if (d.exponent <= 0) {
            text += '0';
        } else {
            for (long i = 0; i < d.exponent; ++i) text += digitAt(i);
        }
        text += separator;
        for (long j = 0; j < decimals; ++j) text += digitAt(d.exponent + j);
    }
    // Pads on the right up to the width and never cuts a longer text.
    if (static_cast<long>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

}  // namespace model
