// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valuetext {

// An unsigned integer of any size, with just what exact decimal conversion needs.
class BigUnsigned {
public:
    using Wide = unsigned __int128;

    explicit BigUnsigned(Wide value = 0);
    // The number a string of decimal digits writes.
    static BigUnsigned ofDecimal(std::string_view digits);
    static BigUnsigned powerOfTen(std::int64_t exponent);

    bool isZero() const { return words_.empty(); }
    std::int64_t bitLength() const;

    void multiply(std::uint32_t factor);
    void multiplyByPowerOfTen(std::int64_t exponent);
    void shiftLeft(std::int64_t bits);
    // The top `count` bits (at most 128) of a number at least that long, with whether any bit
    // below them is set jammed into the lowest.
    Wide topBits(int count) const;
    // Divides by a divisor small enough that the quotient fits 128 bits; keeps the remainder.
    Wide divideKeepingRemainder(const BigUnsigned& divisor);

    friend int compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void subtract(const BigUnsigned& b); // b <= *this
    void shiftRightOne();
    void trim();

    std::vector<std::uint32_t> words_; // least significant first, no leading zero words
};

} // namespace valuetext
