// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Extended.h"

#include <bit>
#include <cmath>
#include <utility>

namespace valuetext {
namespace {

using Wide = Extended::Wide;

// Software arithmetic on 80-bit extended values, done on 128-bit integers. Each operator first
// settles NaN, infinities and zeros, then forms a result that is exact or has its lost tail jammed
// into the lowest bit, and hands it with its exponent to rounded. That one function does the
// rounding to 64 bits, subnormals, underflow and overflow, so an arithmetic result is rounded only
// once. Conversion from long double ends there too, while the conversions to double and integer
// work on the significand directly.
int bitLength(Wide m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// A finite non-zero value as m × 2^exponent with m's integer bit set, subnormals normalised.
struct Unpacked {
    std::uint64_t m;
    std::int64_t exponent;
};

// The exponent drops by the shift, so the value is unchanged: a subnormal significand of 1 becomes
// 2^63 with an exponent 63 lower. Zero must not come here, as its shift would be 64.
Unpacked normalised(Extended v) {
    const int shift = std::countl_zero(v.significand());
    return {v.significand() << shift, std::int64_t{v.unitExponent()} - shift};
}

} // namespace

Extended::Extended(long double v) {
    if (std::isnan(v)) {
        *this = notANumber();
    } else if (std::isinf(v)) {
        *this = infinity(std::signbit(v));
    } else if (v == 0) {
        *this = zero(std::signbit(v));
    } else {
        // The top 64 bits, two more and whether anything lies below them: all that rounding to
        // 64 bits needs from a wider format.
        int exponent = 0;
        // The fraction from frexp lies in [0.5, 1), so top lies in [2^63, 2^64) and its integer
        // part fills exactly 64 bits.
        const long double top = std::ldexp(std::frexp(std::fabs(v), &exponent), 64);
        const auto high = static_cast<std::uint64_t>(top);
        // Scaled by 4, the remaining fraction is below 4: its integer part is the two guard bits,
        // and anything left after that is the sticky bit.
        const long double rest = (top - static_cast<long double>(high)) * 4;
        const auto guard = static_cast<unsigned>(rest);
        const bool sticky = rest != static_cast<long double>(guard);
        *this = rounded(std::signbit(v), std::int64_t{exponent} - 67,
                        (Wide{high} << 3) | (guard << 1) | sticky);
    }
}

Extended::operator double() const {
    if (isNaN())
        return std::nan("");
    if (isInfinite())
        return negative() ? -HUGE_VAL : HUGE_VAL;
    if (isZero())
        return negative() ? -0.0 : 0.0;
    // Rounded to 53 bits here; ldexp is then exact but for a double's own overflow or underflow.
    std::uint64_t kept = significand_ >> 11;
    const std::uint64_t rest = significand_ & 0x7FF;
    // Above half of the 11 dropped bits rounds up; exactly half does so only for an odd kept. A
    // carry to 2^53 is still exact in a double.
    if (rest > 0x400 || (rest == 0x400 && (kept & 1)))
        ++kept;
    const double magnitude = std::ldexp(static_cast<double>(kept), unitExponent() + 11);
    return negative() ? -magnitude : magnitude;
}

Extended::operator std::uint64_t() const {
    const int unit = unitExponent();
    // With the integer bit set, a unit above 0 means at least 2^64, and one of -64 or less means a
    // value below 1. What passes has a shift count of 0 to 63.
    if (isNaN() || isInfinite() || negative() || unit > 0 || unit <= -64)
        return 0;
    return significand_ >> -unit;
}

// Biased exponents 0 and 1 share the same unit, so subnormals continue the spacing of the smallest
// normals.
int Extended::unitExponent() const {
    return biasedExponent() == 0 ? LowestExponent : biasedExponent() - Bias - 63;
}

Extended Extended::ofInteger(bool negative, std::uint64_t magnitude) {
    return magnitude == 0 ? zero(false) : rounded(negative, 0, magnitude);
}

Extended Extended::rounded(bool negative, std::int64_t exponent, Wide m) {
    if (m == 0)
        return zero(negative);
    // Keeps 64 bits, or fewer where the unit would fall below the lowest exponent. For m = 2^64 +
    // 3 the shift is 1, kept is 2^63 + 1 and the rest is exactly half, so the odd kept rounds up
    // to 2^63 + 2.
    std::int64_t shift = bitLength(m) - 64;
    std::int64_t unit = exponent + shift;
    if (unit < LowestExponent) {
        shift += LowestExponent - unit;
        unit = LowestExponent;
    }
    std::uint64_t kept = 0;
    // A shift beyond 128 leaves kept at zero, since m is then less than half a unit.
    if (shift <= 0) {
        kept = static_cast<std::uint64_t>(m << -shift);
    } else if (shift <= 128) {
        kept = shift == 128 ? 0 : static_cast<std::uint64_t>(m >> shift);
        const Wide half = Wide{1} << (shift - 1);
        // At a shift of 128, half << 1 wraps to 0 and the mask becomes all ones, so the rest is
        // the whole of m.
        const Wide rest = m & ((half << 1) - 1);
        if (rest > half || (rest == half && (kept & 1))) {
            // Rounding up all ones wraps to 0; the true 2^64 is written as 2^63 with a unit one
            // higher.
            if (++kept == 0) {
                kept = Extended::IntegerBit;
                ++unit;
            }
        }
    }
    if (kept == 0)
        return zero(negative);
    // A subnormal that rounds up to the integer bit gets a biased exponent of 1 here and so
    // becomes the smallest normal.
    const std::int64_t biased = (kept & Extended::IntegerBit) ? unit - LowestExponent + 1 : 0;
    if (biased >= SpecialExponent)
        return infinity(negative);
    return {std::uint16_t((negative ? 0x8000 : 0) | biased), kept};
}

Extended operator+(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN())
        return Extended::notANumber();
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isInfinite() && b.isInfinite() && a.negative() != b.negative())
            return Extended::notANumber();
        return a.isInfinite() ? a : b;
    }
    if (a.isZero() && b.isZero())
        return Extended::zero(a.negative() && b.negative());
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    // The larger unit must be a's, so that distance is not negative. With equal units b may still
    // be the larger magnitude, which the subtraction below allows for.
    if (a.unitExponent() < b.unitExponent())
        std::swap(a, b);
    // Both on a grid 62 bits finer than a's unit; what b loses below it is jammed into its
    // lowest bit.
    constexpr int Spare = 62;
    const std::int64_t distance = std::int64_t{a.unitExponent()} - b.unitExponent();
    // This takes at most 126 bits, as does wideB, so their sum cannot overflow.
    const Wide wideA = Wide{a.significand()} << Spare;
    Wide wideB = 0;
    if (distance <= Spare) {
        wideB = Wide{b.significand()} << (Spare - distance);
    } else if (distance - Spare < 64) {
        const int lost = static_cast<int>(distance - Spare);
        wideB =
            (b.significand() >> lost) | ((b.significand() & ((std::uint64_t{1} << lost) - 1)) != 0);
    } else {
        // All of b lies below the grid, but it is not zero, so a single lowest bit stands for it.
        wideB = 1;
    }
    const std::int64_t exponent = std::int64_t{a.unitExponent()} - Spare;
    if (a.negative() == b.negative())
        return Extended::rounded(a.negative(), exponent, wideA + wideB);
    // Exact cancellation gives +0 whatever the order of the operands; rounded would give the zero
    // a's sign.
    if (wideA == wideB)
        return Extended::zero(false);
    return wideA > wideB ? Extended::rounded(a.negative(), exponent, wideA - wideB)
                         : Extended::rounded(b.negative(), exponent, wideB - wideA);
}

Extended operator*(Extended a, Extended b) {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN())
        return Extended::notANumber();
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isZero() || b.isZero())
            return Extended::notANumber();
        return Extended::infinity(negative);
    }
    if (a.isZero() || b.isZero())
        return Extended::zero(negative);
    // Two 64-bit significands give at most 128 bits, so the product is exact and subnormals need
    // no normalising.
    return Extended::rounded(negative, std::int64_t{a.unitExponent()} + b.unitExponent(),
                             Wide{a.significand()} * b.significand());
}

Extended operator/(Extended a, Extended b) {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN() || (a.isInfinite() && b.isInfinite()) || (a.isZero() && b.isZero()))
        return Extended::notANumber();
    if (a.isInfinite() || b.isZero())
        return Extended::infinity(negative);
    if (a.isZero() || b.isInfinite())
        return Extended::zero(negative);
    // With both top bits set, the first quotient has 64 or 65 bits. An unnormalised divisor could
    // make it so long that the later shifts lose its top.
    const Unpacked n = normalised(a);
    const Unpacked d = normalised(b);
    // 65 or 66 quotient bits, then whether a remainder is left, in the lowest bit.
    const Wide numerator = Wide{n.m} << 64;
    Wide quotient = numerator / d.m;
    Wide remainder = (numerator % d.m) << 1;
    quotient <<= 1;
    // One more step of long division gives the bit below the 64 kept. For 1 / 3 that bit and the
    // sticky bit are both 1, more than half, so the significand ending in hex AA rounds up to AB.
    if (remainder >= d.m) {
        quotient |= 1;
        remainder -= d.m;
    }
    return Extended::rounded(negative, n.exponent - d.exponent - 66,
                             (quotient << 1) | (remainder != 0));
}

std::partial_ordering operator<=>(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN())
        return std::partial_ordering::unordered;
    // The keys of +0 and -0 differ, so equal zeros have to be settled before them.
    if (a.isZero() && b.isZero())
        return std::partial_ordering::equivalent;
    // Sign and magnitude: the exponent above the significand orders magnitudes.
    const auto key = [](Extended v) {
        const Wide magnitude = (Wide(v.biasedExponent()) << 64) | v.significand();
        // Negatives sort first by the flag, and the complement reverses their order: -2 has the
        // larger magnitude, hence the smaller key, and comes before -1.
        return std::pair{!v.negative(), v.negative() ? ~magnitude : magnitude};
    };
    return key(a) <=> key(b);
}

} // namespace valuetext
