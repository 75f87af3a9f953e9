// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BigUnsigned.h"

#include <algorithm>
#include <bit>

namespace valuetext {

// Schoolbook arithmetic on 32-bit words, with 64-bit intermediates taking the carries. Zero is the
// empty vector and the top word is otherwise non-zero; bitLength and compare rely on this, so
// operations that can clear high words end in trim. Numbers are built from decimal digits or
// powers of ten by repeated small multiplications, then scaled. They leave as at most 128 bits,
// through topBits or through binary long division, which turns the dividend into the remainder.
BigUnsigned::BigUnsigned(Wide value) {
    for (; value != 0; value >>= 32)
        words_.push_back(static_cast<std::uint32_t>(value));
}

BigUnsigned BigUnsigned::ofDecimal(std::string_view digits) {
    BigUnsigned n;
    for (const char digit : digits) {
        n.multiply(10);
        if (digit != '0') {
            // Adds the digit with its carries.
            std::uint64_t carry = static_cast<std::uint64_t>(digit - '0');
            for (std::size_t i = 0; carry != 0; ++i) {
                // A word is appended only while a carry is left, so it ends up non-zero.
                if (i == n.words_.size())
                    n.words_.push_back(0);
                carry += n.words_[i];
                n.words_[i] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
        }
    }
    return n;
}

BigUnsigned BigUnsigned::powerOfTen(std::int64_t exponent) {
    BigUnsigned n(1);
    n.multiplyByPowerOfTen(exponent);
    return n;
}

void BigUnsigned::multiplyByPowerOfTen(std::int64_t exponent) {
    // 10^9 is the largest power of ten that fits a 32-bit factor: an exponent of 20 takes two such
    // steps and two by 10. Zero or less changes nothing.
    for (; exponent >= 9; exponent -= 9)
        multiply(1'000'000'000);
    for (; exponent > 0; --exponent)
        multiply(10);
}

std::int64_t BigUnsigned::bitLength() const {
    if (words_.empty())
        return 0;
    return static_cast<std::int64_t>(words_.size()) * 32 - std::countl_zero(words_.back());
}

void BigUnsigned::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
        carry += std::uint64_t{word} * factor;
        word = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        words_.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigUnsigned::shiftLeft(std::int64_t bits) {
    if (words_.empty() || bits == 0)
        return;
    const auto wordShift = static_cast<std::size_t>(bits / 32);
    const int bitShift = static_cast<int>(bits % 32);
    // A whole number of words must skip this, since shifting a 32-bit word right by 32 is
    // undefined.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& word : words_) {
            const std::uint32_t next = word >> (32 - bitShift);
            word = (word << bitShift) | carry;
            carry = next;
        }
        if (carry != 0)
            words_.push_back(carry);
    }
    words_.insert(words_.begin(), wordShift, 0);
}

void BigUnsigned::shiftRightOne() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::uint32_t high = i + 1 < words_.size() ? words_[i + 1] << 31 : 0;
        words_[i] = (words_[i] >> 1) | high;
    }
    trim();
}

BigUnsigned::Wide BigUnsigned::topBits(int count) const {
    // Binary 10010 with a count of 3 gives 100 from bits 4 to 2; bit 1 is set below them, so the
    // result is 101.
    const std::int64_t below = bitLength() - count;
    Wide top = 0;
    bool sticky = false;
    for (std::int64_t i = static_cast<std::int64_t>(words_.size()) * 32 - 1; i >= 0; --i) {
        const bool bit = (words_[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1;
        if (i >= below)
            top = (top << 1) | bit;
        else if (bit) {
            sticky = true;
            break;
        }
    }
    return top | sticky;
}

BigUnsigned::Wide BigUnsigned::divideKeepingRemainder(const BigUnsigned& divisor) {
    const std::int64_t bits = std::max<std::int64_t>(bitLength() - divisor.bitLength(), 0);
    BigUnsigned shifted = divisor;
    shifted.shiftLeft(bits);
    Wide quotient = 0;
    // The dividend stays below twice the shifted divisor, so one subtraction a step is enough. 13
    // / 3 tries 12, 6 and 3: quotient binary 100, remainder 1.
    for (std::int64_t i = bits; i >= 0; --i) {
        quotient <<= 1;
        if (compare(*this, shifted) >= 0) {
            subtract(shifted);
            quotient |= 1;
        }
        shifted.shiftRightOne();
    }
    return quotient;
}

int compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.words_.size() != b.words_.size())
        return a.words_.size() < b.words_.size() ? -1 : 1;
    for (std::size_t i = a.words_.size(); i-- > 0;) {
        if (a.words_[i] != b.words_[i])
            return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::subtract(const BigUnsigned& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::int64_t difference = std::int64_t{words_[i]} - borrow;
        if (i < b.words_.size())
            difference -= b.words_[i];
        // A negative difference borrows 2^32 from the next word: 0 - 1 stores 0xFFFFFFFF and
        // carries a borrow of 1.
        borrow = difference < 0;
        words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

void BigUnsigned::trim() {
    while (!words_.empty() && words_.back() == 0)
        words_.pop_back();
}

} // namespace valuetext
