// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace valuetext {

// The x87 80-bit extended format in software, for platforms whose long double is another one:
// a sign, a 15-bit exponent biased by 16383 and a 64-bit significand with its integer bit, with
// subnormals, infinities and NaN. Every operation rounds its exact result to nearest, ties to
// even, as the x87 does at 64-bit precision.
class Extended {
public:
    // An unsigned integer wide enough for an exact product of two significands.
    using Wide = unsigned __int128;

    static constexpr int Bias = 16383;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr int SpecialExponent = 0x7FFF;
    // The exponent of the significand's lowest bit in the smallest normal and every subnormal.
    static constexpr int LowestExponent = 1 - Bias - 63;

    constexpr Extended() = default;
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    Extended(Integer v)
        : Extended(ofInteger(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                          : static_cast<std::uint64_t>(v))) {}
    // Exact: every long double format holds every double.
    Extended(double v) : Extended(static_cast<long double>(v)) {}
    Extended(long double v); // exact where long double is the x87 format, else rounded

    explicit operator double() const;
    // Truncated towards zero, as the C conversion; 0 for what lies outside the type.
    explicit operator std::uint64_t() const;

    // m × 2^exponent rounded to nearest-even; m's lowest bit may stand for anything non-zero
    // below it, as long as two bits lie between it and the rounding position.
    static Extended rounded(bool negative, std::int64_t exponent, Wide m);
    static constexpr Extended infinity(bool negative = false) {
        return fromBits(std::uint16_t((negative ? 0x8000 : 0) | SpecialExponent), IntegerBit);
    }
    // The x87's own NaN, the "indefinite" that invalid operations return.
    static constexpr Extended notANumber() {
        return fromBits(0x8000 | SpecialExponent, IntegerBit | (IntegerBit >> 1));
    }
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
        return {signExponent, significand};
    }

    bool negative() const { return (signExponent_ & 0x8000) != 0; }
    int biasedExponent() const { return signExponent_ & SpecialExponent; }
    std::uint64_t significand() const { return significand_; }
    // The exponent of the significand's lowest bit, for a finite value.
    int unitExponent() const;

    bool isNaN() const { return biasedExponent() == SpecialExponent && (significand_ << 1) != 0; }
    bool isInfinite() const {
        return biasedExponent() == SpecialExponent && (significand_ << 1) == 0;
    }
    bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    friend Extended operator-(Extended a) {
        a.signExponent_ ^= 0x8000;
        return a;
    }
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    friend bool operator==(Extended a, Extended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(Extended a, Extended b);

private:
    constexpr Extended(std::uint16_t signExponent, std::uint64_t significand)
        : significand_(significand), signExponent_(signExponent) {}
    static Extended ofInteger(bool negative, std::uint64_t magnitude);
    static Extended zero(bool negative) { return {std::uint16_t(negative ? 0x8000 : 0), 0}; }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

} // namespace valuetext

// The limits of the format, as the native type's.
template <> class std::numeric_limits<valuetext::Extended> {
    using Extended = valuetext::Extended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr Extended min() { return Extended::fromBits(1, Extended::IntegerBit); }
    static constexpr Extended max() { return Extended::fromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr Extended lowest() { return Extended::fromBits(0xFFFE, ~std::uint64_t{0}); }
    static constexpr Extended denorm_min() { return Extended::fromBits(0, 1); }
    static constexpr Extended infinity() { return Extended::infinity(); }
    static constexpr Extended quiet_NaN() { return Extended::notANumber(); }
};
