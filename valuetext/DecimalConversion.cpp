// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecimalConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#if VOLTMERE_SOFT_EXTENDED
#include "BigUnsigned.h"

#include <bit>
#endif

namespace valuetext {

#if !VOLTMERE_SOFT_EXTENDED

// The C library converts the native type exactly.

Value decimalValue(std::string_view digits, std::int64_t power) {
    char text[64];
    char* end = std::copy(digits.begin(), digits.end(), text);
    *end++ = 'e';
    // No decimal point is written, so the C library's locale cannot change the reading.
    end = std::to_chars(end, text + sizeof text - 1, power).ptr;
    *end = '\0';
    return std::strtold(text, nullptr);
}

int eighteenDigits(Value v, std::array<char, 18>& digits) {
    // "d.ddddddddddddddddde±dddd"
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, 17)
            .ptr;
    digits[0] = text[0];
    std::copy(text + 2, text + 19, digits.begin() + 1);
    int exponent = 0;
    std::from_chars(text + 20 + (text[20] == '+'), end, exponent);
    return exponent + 1;
}

#else

namespace {

using Wide = Extended::Wide;

constexpr std::uint64_t tenToThe(int n) {
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

constexpr std::uint64_t SmallestEighteen = tenToThe(17);
constexpr std::uint64_t BeyondEighteen = tenToThe(18);

// Beyond these the value is infinite, or rounds to zero, whatever the digits.
constexpr std::int64_t LargestDecade = 4933;
constexpr std::int64_t SmallestDecade = -4951;

// n / d rounded: a quotient of 67 or 68 bits with whether a remainder is left jammed into it.
// A numerator far longer than the divisor (a long text with a fraction) shifts the divisor up
// instead, so that the quotient still fits 128 bits.
Extended roundedQuotient(BigUnsigned n, BigUnsigned d) {
    const std::int64_t shift = d.bitLength() - n.bitLength() + 67;
    if (shift > 0)
        n.shiftLeft(shift);
    else
        d.shiftLeft(-shift);
    const Wide quotient = n.divideKeepingRemainder(d);
    return Extended::rounded(false, -shift, quotient | !n.isZero());
}

// m × 2^unit × 10^scale as an integer and where the part cut off lies against one half.
struct Scaled {
    Wide integer;
    std::strong_ordering rest; // against half a unit
};

Scaled scaled(std::uint64_t m, std::int64_t unit, std::int64_t scale) {
    // Most values the window shows: m × 10^scale fits 128 bits and the divisor is a power of 2.
    if (scale >= 0 && scale <= 19 && unit <= 0 && unit > -128) {
        const Wide n = Wide{m} * tenToThe(static_cast<int>(scale));
        if (unit == 0)
            return {n, std::strong_ordering::less};
        const int shift = static_cast<int>(-unit);
        const Wide half = Wide{1} << (shift - 1);
        return {n >> shift, (n & ((half << 1) - 1)) <=> half};
    }
    BigUnsigned n(m);
    BigUnsigned d(1);
    n.multiplyByPowerOfTen(std::max<std::int64_t>(scale, 0));
    d.multiplyByPowerOfTen(std::max<std::int64_t>(-scale, 0));
    n.shiftLeft(std::max<std::int64_t>(unit, 0));
    d.shiftLeft(std::max<std::int64_t>(-unit, 0));
    const Wide integer = n.divideKeepingRemainder(d);
    n.shiftLeft(1);
    return {integer, compare(n, d) <=> 0};
}

} // namespace

Value decimalValue(std::string_view digits, std::int64_t power) {
    const auto count = static_cast<std::int64_t>(digits.size());
    if (count + power > LargestDecade)
        return Extended::infinity();
    if (count + power <= SmallestDecade)
        return 0;
    if (count <= 19 && power >= -18 && power <= 19) {
        std::uint64_t n = 0;
        for (const char digit : digits)
            n = n * 10 + static_cast<std::uint64_t>(digit - '0');
        if (power >= 0)
            return Extended::rounded(false, 0, Wide{n} * tenToThe(static_cast<int>(power)));
        const std::uint64_t d = tenToThe(static_cast<int>(-power));
        const int shift = 127 - (64 - std::countl_zero(n));
        const Wide shifted = Wide{n} << shift;
        return Extended::rounded(false, -shift, (shifted / d) | (shifted % d != 0));
    }
    BigUnsigned n = BigUnsigned::ofDecimal(digits);
    if (power < 0)
        return roundedQuotient(n, BigUnsigned::powerOfTen(-power));
    n.multiplyByPowerOfTen(power);
    const std::int64_t length = n.bitLength();
    const int kept = static_cast<int>(std::min<std::int64_t>(length, 128));
    return Extended::rounded(false, length - kept, n.topBits(kept));
}

int eighteenDigits(Value v, std::array<char, 18>& digits) {
    const std::uint64_t m = v.significand();
    const std::int64_t unit = v.unitExponent();
    // 10^decade <= |v| < 10^(decade + 1), from the binary length, put right below.
    const std::int64_t bits = 64 - std::countl_zero(m) + unit;
    std::int64_t decade = static_cast<std::int64_t>(std::floor((bits - 1) * 0.30102999566398120));
    Scaled s = scaled(m, unit, 17 - decade);
    while (s.integer >= BeyondEighteen)
        s = scaled(m, unit, 17 - ++decade);
    while (s.integer < SmallestEighteen)
        s = scaled(m, unit, 17 - --decade);
    auto n = static_cast<std::uint64_t>(s.integer);
    if (s.rest > 0 || (s.rest == 0 && (n & 1)))
        ++n;
    if (n == BeyondEighteen) {
        n = SmallestEighteen;
        ++decade;
    }
    for (int i = 17; i >= 0; --i, n /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
    return static_cast<int>(decade) + 1;
}

#endif

} // namespace valuetext
