// SPDX-License-Identifier: MIT
// Number: the 80-bit extended binary floating-point type of all the
// program's arithmetic, computed in software so that every CPU (x86-64,
// arm64, WebAssembly) gives the same bits that the x87 unit gives.
//
// Format: 1 sign bit, a 15-bit exponent with bias 16383, and a 64-bit
// significand whose leading bit is explicit:
//
//   biased exponent  significand             value
//   1 ... 32766      1xxx...x (bit 63 set)   significand * 2^(exponent - 16383 - 63)
//   0                0xxx...x                significand * 2^(1 - 16383 - 63)   (zero, subnormal)
//   32767            1000...0                infinity
//   32767            11xx...x                NaN (quiet)
//
// Every +, -, * and / is rounded once to the nearest Number, ties to the even
// significand, with gradual underflow into the subnormals and overflow to
// infinity, exactly as IEEE 754 asks and the x87 unit does at 64-bit
// precision. There are no status flags, no traps and no other rounding modes:
// the calculation detects its faults from operands and results.
//
//   Number(1) / 3          -> 0.333...3 (64 bits), the Number nearest to 1/3
//   Number(100) * 10 == 1000
//   Number::FromParts(false, 1, 1ULL << 63)   the smallest normal, 2^-16382
//   Number::FromParts(false, 0, 1)            the smallest subnormal, 2^-16445
//   -Number(0) == 0, and (-Number(0)).Negative()
//
// NaN arises only from invalid operations (inf - inf, 0 * inf, 0/0, inf/inf)
// and propagates; its payload is not specified. FromParts takes only the
// encodings of the table above (no "unnormals").
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

class Number {
public:
    constexpr Number() noexcept = default;
    // Exact: every int fits the 64-bit significand.
    constexpr Number(int value) noexcept;  // NOLINT(google-explicit-constructor): 0 and 100 read as Numbers
    // Exact: every 64-bit integer fits the significand.
    constexpr explicit Number(std::uint64_t value) noexcept;

    static constexpr Number FromParts(bool negative, std::uint16_t biasedExponent,
                                      std::uint64_t significand) noexcept {
        Number n;
        n.significand_ = significand;
        n.signAndExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
        return n;
    }
    static constexpr Number Infinity(bool negative = false) noexcept {
        return FromParts(negative, kMaxExponent, kLeadingBit);
    }
    // The "indefinite" NaN, the one the x87 unit makes for an invalid operation.
    static constexpr Number DefaultNaN() noexcept { return FromParts(true, kMaxExponent, 0xC000000000000000ULL); }

    constexpr bool Negative() const noexcept { return (signAndExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t BiasedExponent() const noexcept {
        return static_cast<std::uint16_t>(signAndExponent_ & 0x7FFF);
    }
    constexpr std::uint64_t Significand() const noexcept { return significand_; }

    constexpr bool IsZero() const noexcept { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsInfinite() const noexcept {
        return BiasedExponent() == kMaxExponent && significand_ == kLeadingBit;
    }
    constexpr bool IsNaN() const noexcept { return BiasedExponent() == kMaxExponent && significand_ != kLeadingBit; }
    constexpr bool IsFinite() const noexcept { return BiasedExponent() != kMaxExponent; }

    constexpr Number operator-() const noexcept {
        Number n = *this;
        n.signAndExponent_ ^= 0x8000;
        return n;
    }

    friend constexpr Number operator+(Number a, Number b) noexcept { return Sum(a, b, false); }
    friend constexpr Number operator-(Number a, Number b) noexcept { return Sum(a, b, true); }
    friend constexpr Number operator*(Number a, Number b) noexcept;
    friend constexpr Number operator/(Number a, Number b) noexcept;

    // A divisor known ahead, such as a power of ten of a table: a / d is
    // a / d.Value(), bit for bit, with the quotient found by multiplications
    // where a division instruction, or on a CPU without a 128-bit one the
    // compiler's long division, would take several times as long.
    class Divisor;
    friend constexpr Number operator/(Number a, const Divisor& d) noexcept;
    constexpr Number& operator+=(Number b) noexcept { return *this = *this + b; }
    constexpr Number& operator-=(Number b) noexcept { return *this = *this - b; }
    constexpr Number& operator*=(Number b) noexcept { return *this = *this * b; }
    constexpr Number& operator/=(Number b) noexcept { return *this = *this / b; }

    // IEEE comparisons: -0 equals +0, NaN equals nothing and orders nothing.
    friend constexpr bool operator==(Number a, Number b) noexcept {
        if (a.IsNaN() || b.IsNaN()) return false;
        if (a.IsZero() && b.IsZero()) return true;
        return a.significand_ == b.significand_ && a.signAndExponent_ == b.signAndExponent_;
    }
    friend constexpr bool operator<(Number a, Number b) noexcept {
        if (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero())) return false;
        if (a.Negative() != b.Negative()) return a.Negative();
        return a.Negative() ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
    }
    friend constexpr bool operator>(Number a, Number b) noexcept { return b < a; }
    friend constexpr bool operator<=(Number a, Number b) noexcept { return a < b || a == b; }
    friend constexpr bool operator>=(Number a, Number b) noexcept { return b < a || a == b; }

    static constexpr std::uint16_t kExponentBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinity and NaN

private:
    static constexpr std::uint64_t kLeadingBit = 1ULL << 63;
    __extension__ using Wide = unsigned __int128;

    // A finite non-zero value as m * 2^e with bit 63 of m set.
    struct Unpacked {
        std::uint64_t m;
        int e;
    };
    constexpr Unpacked Unpack() const noexcept {
        const int biased = BiasedExponent();
        if (biased == 0) {  // subnormal: shift its leading bit up to bit 63
            const int shift = std::countl_zero(significand_);
            return {significand_ << shift, 1 - kExponentBias - 63 - shift};
        }
        return {significand_, biased - kExponentBias - 63};
    }

    // Both finite, non-zero and not subnormal: the operations' fast paths.
    static constexpr bool BothNormal(Number a, Number b) noexcept {
        return static_cast<unsigned>(a.BiasedExponent() - 1) < kMaxExponent - 1u &&
               static_cast<unsigned>(b.BiasedExponent() - 1) < kMaxExponent - 1u;
    }

    static constexpr bool MagnitudeLess(Number a, Number b) noexcept {
        return a.BiasedExponent() != b.BiasedExponent() ? a.BiasedExponent() < b.BiasedExponent()
                                                         : a.significand_ < b.significand_;
    }

    static constexpr Number Quieted(Number nan) noexcept {
        nan.significand_ |= 0xC000000000000000ULL;
        return nan;
    }
    // Of two operands, at least one a NaN: the NaN with the larger
    // significand, quieted, as the x87 unit chooses.
    static constexpr Number PropagatedNaN(Number a, Number b) noexcept {
        if (!a.IsNaN()) return Quieted(b);
        if (!b.IsNaN()) return Quieted(a);
        return Quieted((a.significand_ & ~kLeadingBit) >= (b.significand_ & ~kLeadingBit) ? a : b);
    }

    // (high * 2^64) / divisor and its remainder, for 2^63 <= divisor: the
    // exact integer division at the heart of operator/. On x86-64 the
    // processor's own 128-by-64-bit divide does it; elsewhere, and at
    // compile time, the compiler's 128-bit division, which takes several
    // times as long there. Both give the same two integers.
    struct Division {
        Wide quotient;
        std::uint64_t remainder;
    };
    static constexpr Division DivideShifted(std::uint64_t high, std::uint64_t divisor) noexcept {
#if defined(__x86_64__)
        if (!std::is_constant_evaluated()) {
            // divq needs a quotient below 2^64: take the top bit off first.
            const std::uint64_t top = high >= divisor ? 1 : 0;
            const std::uint64_t rest = high - (top != 0 ? divisor : 0);
            std::uint64_t quotient = 0;
            std::uint64_t remainder = 0;
            asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(std::uint64_t{0}), "d"(rest), "rm"(divisor));
            return {(Wide{top} << 64) | quotient, remainder};
        }
#endif
        const Wide dividend = Wide{high} << 64;
        const Wide quotient = dividend / divisor;
        return {quotient, static_cast<std::uint64_t>(dividend - quotient * divisor)};
    }

    // The same two integers as DivideShifted, from the divisor's reciprocal
    // r = floor((2^128 - 1) / divisor) - 2^64: two multiplications and at
    // most two corrections (Moeller and Granlund, "Improved division by
    // invariant integers", IEEE Transactions on Computers 60(2), 2011,
    // algorithm 4, with the dividend's low word 0).
    static constexpr Division DivideShifted(std::uint64_t high, std::uint64_t divisor,
                                            std::uint64_t reciprocal) noexcept {
        const std::uint64_t top = high >= divisor ? 1 : 0;
        const std::uint64_t u = high - (top != 0 ? divisor : 0);  // below divisor
        // Modulo 2^128, as the algorithm asks.
        const Wide q = Wide{reciprocal} * u + (Wide{u + 1} << 64);
        auto quotient = static_cast<std::uint64_t>(q >> 64);
        std::uint64_t remainder = 0 - quotient * divisor;  // modulo 2^64
        if (remainder > static_cast<std::uint64_t>(q)) {
            --quotient;
            remainder += divisor;
        }
        if (remainder >= divisor) {
            ++quotient;
            remainder -= divisor;
        }
        return {(Wide{top} << 64) | quotient, remainder};
    }

    // a / b for normal a and b, rounded from d, the exact division of their
    // significands: false, with result untouched, where the quotient lies
    // beyond the normal range.
    static constexpr bool NormalQuotient(Number a, Number b, Division d, Number& result) noexcept;
    // a / b for every other pair.
    static constexpr Number OtherQuotient(Number a, Number b) noexcept;

    static constexpr Number Rounded(bool negative, int e, Wide m, bool sticky) noexcept;
    static constexpr Number Sum(Number a, Number b, bool subtract) noexcept;

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

class Number::Divisor {
public:
    constexpr explicit Divisor(Number value) noexcept
        : value_(value),
          reciprocal_(BothNormal(value, value)
                          ? static_cast<std::uint64_t>(~Wide{0} / value.significand_ - (Wide{1} << 64))
                          : 0) {}
    constexpr Number Value() const noexcept { return value_; }

private:
    friend class Number;
    friend constexpr Number operator/(Number a, const Divisor& d) noexcept;
    Number value_;
    std::uint64_t reciprocal_;  // for a normal value only
};

constexpr Number::Number(std::uint64_t value) noexcept {
    if (value == 0) return;
    const int shift = std::countl_zero(value);
    significand_ = value << shift;
    signAndExponent_ = static_cast<std::uint16_t>(kExponentBias + 63 - shift);
}

constexpr Number::Number(int value) noexcept
    : Number(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)) {
    if (value < 0) signAndExponent_ |= 0x8000;
}

// The one rounding of every operation: the exact value is (m + f) * 2^e,
// where 0 <= f < 1 and f > 0 exactly when `sticky`; m != 0 or sticky. The
// result is the nearest Number, ties to even, subnormal or infinite where
// the exponent asks for it, rounded once from the exact value.
constexpr Number Number::Rounded(bool negative, int e, Wide m, bool sticky) noexcept {
    if (m == 0) return FromParts(negative, 0, 0);  // only below every subnormal
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const int leadingZeros = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= leadingZeros;
    e -= leadingZeros;
    // The value is now 1.xxx * 2^(e + 127).
    int biased = e + 127 + kExponentBias;
    if (biased >= kMaxExponent) return Infinity(negative);
    std::uint64_t significand = 0;
    bool roundBit = false;
    if (biased >= 1) {  // a normal result: the top 64 bits, the next one rounds
        const auto low = static_cast<std::uint64_t>(m);
        significand = static_cast<std::uint64_t>(m >> 64);
        roundBit = (low >> 63) != 0;
        sticky = sticky || (low << 1) != 0;
    } else {  // a subnormal one: fewer bits, as many as its exponent leaves
        const int shift = 64 + 1 - biased;
        biased = 0;
        if (shift < 128) {
            significand = static_cast<std::uint64_t>(m >> shift);
            roundBit = ((m >> (shift - 1)) & 1) != 0;
            sticky = sticky || (m & ((Wide{1} << (shift - 1)) - 1)) != 0;
        } else if (shift == 128) {
            roundBit = true;  // bit 127, set by the normalisation
            sticky = sticky || (m & ((Wide{1} << 127) - 1)) != 0;
        } else {
            sticky = true;  // under half the smallest subnormal: rounds to zero
        }
    }
    if (roundBit && (sticky || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {  // carried out of 64 bits: 2^64 = 1.0 * 2^64
            significand = kLeadingBit;
            if (++biased >= kMaxExponent) return Infinity(negative);
        } else if (biased == 0 && (significand & kLeadingBit) != 0) {
            biased = 1;  // a subnormal rounded up to the smallest normal
        }
    }
    return FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

constexpr Number Number::Sum(Number a, Number b, bool subtract) noexcept {
    if (subtract) b = -b;
    if (!BothNormal(a, b)) {
        if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
        if (a.IsInfinite()) return b.IsInfinite() && a.Negative() != b.Negative() ? DefaultNaN() : a;
        if (b.IsInfinite()) return b;
        if (a.IsZero()) return b.IsZero() ? FromParts(a.Negative() && b.Negative(), 0, 0) : b;
        if (b.IsZero()) return a;
    }
    if (MagnitudeLess(a, b)) {
        const Number t = a;
        a = b;
        b = t;
    }
    // |a| >= |b|. Both significands sit at bit 126 of a 128-bit frame, which
    // leaves room for the carry of a sum and 62 guard bits below the result.
    const Unpacked ua = a.Unpack();
    const Unpacked ub = b.Unpack();
    const int distance = ua.e - ub.e;
    // b under a quarter of a's last unit cannot move a: neither a sum nor a
    // difference reaches half way to a neighbour.
    if (distance >= 66) return a;
    const Wide big = Wide{ua.m} << 63;
    const Wide small = (Wide{ub.m} << 63) >> distance;
    // Only a distance beyond 63 cuts bits of b off.
    const bool sticky = distance > 63 && (ub.m & ((std::uint64_t{1} << (distance - 63)) - 1)) != 0;
    const int e = ua.e - 63;
    if (a.Negative() == b.Negative()) return Rounded(a.Negative(), e, big + small, sticky);
    if (big == small) return Number();  // exact cancellation: +0
    // The bits of b cut off make the true difference a little smaller than
    // big - small: one unit less, plus a positive fraction.
    return Rounded(a.Negative(), e, big - small - (sticky ? 1 : 0), sticky);
}

constexpr Number operator*(Number a, Number b) noexcept {
    const bool negative = a.Negative() != b.Negative();
    if (!Number::BothNormal(a, b)) {
        if (a.IsNaN() || b.IsNaN()) return Number::PropagatedNaN(a, b);
        if (a.IsInfinite() || b.IsInfinite()) {
            return a.IsZero() || b.IsZero() ? Number::DefaultNaN() : Number::Infinity(negative);
        }
        if (a.IsZero() || b.IsZero()) return Number::FromParts(negative, 0, 0);
    }
    const Number::Unpacked ua = a.Unpack();
    const Number::Unpacked ub = b.Unpack();
    return Number::Rounded(negative, ua.e + ub.e, Number::Wide{ua.m} * ub.m, false);
}

constexpr bool Number::NormalQuotient(Number a, Number b, Division d, Number& result) noexcept {
    // Rounded here without the general normalisation: for normal operands
    // the quotient's leading bit is one of two known places, and only a
    // result beyond the normal range needs Rounded.
    const bool negative = a.Negative() != b.Negative();
    int exponent = a.BiasedExponent() - b.BiasedExponent() + kExponentBias;
    std::uint64_t significand = 0;
    bool roundBit = false;
    bool sticky = false;
    if ((d.quotient >> 64) != 0) {  // ma >= mb: 65 bits, the last one rounds
        significand = static_cast<std::uint64_t>(d.quotient >> 1);
        roundBit = (d.quotient & 1) != 0;
        sticky = d.remainder != 0;
    } else {  // ma < mb: 64 bits, the next one comes from the remainder
        significand = static_cast<std::uint64_t>(d.quotient);
        --exponent;
        const Wide twice = Wide{d.remainder} << 1;
        roundBit = twice >= b.significand_;
        sticky = twice != (roundBit ? Wide{b.significand_} : 0);
    }
    if (exponent < 1 || exponent >= kMaxExponent) return false;
    if (roundBit && (sticky || (significand & 1) != 0) && ++significand == 0) {
        significand = kLeadingBit;
        if (++exponent == kMaxExponent) {
            result = Infinity(negative);
            return true;
        }
    }
    result = FromParts(negative, static_cast<std::uint16_t>(exponent), significand);
    return true;
}

constexpr Number Number::OtherQuotient(Number a, Number b) noexcept {
    const bool negative = a.Negative() != b.Negative();
    if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
    if (a.IsInfinite()) return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
    if (b.IsInfinite()) return FromParts(negative, 0, 0);
    if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
    if (a.IsZero()) return FromParts(negative, 0, 0);
    const Unpacked ua = a.Unpack();
    const Unpacked ub = b.Unpack();
    // 2^127 <= ma * 2^64 < 2^128, so the quotient has 64 or 65 bits; two more
    // come from the remainder, and what is left of it decides the sticky bit.
    const Division first = DivideShifted(ua.m, ub.m);
    Wide quotient = first.quotient;
    Wide remainder = first.remainder;
    for (int i = 0; i < 2; ++i) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= ub.m) {
            remainder -= ub.m;
            quotient |= 1;
        }
    }
    return Rounded(negative, ua.e - ub.e - 66, quotient, remainder != 0);
}

constexpr Number operator/(Number a, Number b) noexcept {
    Number result;
    if (Number::BothNormal(a, b) &&
        Number::NormalQuotient(a, b, Number::DivideShifted(a.significand_, b.significand_), result)) {
        return result;
    }
    return Number::OtherQuotient(a, b);
}

constexpr Number operator/(Number a, const Number::Divisor& d) noexcept {
    const Number b = d.value_;
    Number result;
    if (Number::BothNormal(a, b) &&
        Number::NormalQuotient(a, b, Number::DivideShifted(a.significand_, b.significand_, d.reciprocal_),
                               result)) {
        return result;
    }
    return Number::OtherQuotient(a, b);
}
