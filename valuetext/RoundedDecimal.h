// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Value.h"

#include <array>
#include <climits>

namespace valuetext {

// A value rounded for display: ±0.d1d2…dn × 10^exponent with at most 18 digits, d1 not zero and
// no trailing zeros. Zero has no digits and no sign.
struct RoundedDecimal {
    static constexpr int MaxDigits = 18;
    static constexpr int NoDecimalLimit = INT_MAX;

    bool negative = false;
    int exponent = 0;
    int count = 0;
    std::array<char, MaxDigits> digits{};

    bool isZero() const { return count == 0; }

    // Rounds the correctly rounded 18-digit decimal of a finite v half away from zero at
    // `decimals` places, keeping at most `precision` significant digits.
    static RoundedDecimal of(Value v, int precision, int decimals);
};

} // namespace valuetext
