// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RoundedDecimal.h"

#include <charconv>
#include <cmath>

namespace valuetext {
namespace {

// The 18 significant digits of |v| and its decimal exponent E (|v| = 0.d1d2… × 10^E).
int eighteenDigits(Value v, std::array<char, RoundedDecimal::MaxDigits>& digits) {
    // "d.ddddddddddddddddde±dddd": the exact, correctly rounded conversion.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(v),
                                   std::chars_format::scientific, RoundedDecimal::MaxDigits - 1)
                         .ptr;
    digits[0] = text[0];
    for (int i = 1; i < RoundedDecimal::MaxDigits; ++i)
        digits[i] = text[i + 1];
    int exponent = 0;
    std::from_chars(text + RoundedDecimal::MaxDigits + 2 +
                        (text[RoundedDecimal::MaxDigits + 2] == '+'),
                    end, exponent);
    return exponent + 1;
}

} // namespace

RoundedDecimal RoundedDecimal::of(Value v, int precision, int decimals) {
    RoundedDecimal r;
    const int kind = std::fpclassify(v);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return r;

    r.exponent = eighteenDigits(v, r.digits);
    int n = decimals == NoDecimalLimit ? precision : r.exponent + decimals;
    if (n < 0)
        return {};
    if (n > precision)
        n = precision;
    if (n >= MaxDigits) {
        n = MaxDigits;
    } else if (r.digits[n] >= '5') {
        int i = n - 1;
        while (i >= 0 && r.digits[i] == '9')
            r.digits[i--] = '0';
        if (i >= 0) {
            ++r.digits[i];
        } else {
            r.digits[0] = '1';
            n = 1;
            ++r.exponent;
        }
    } else if (n == 0) {
        return {};
    }
    while (n > 0 && r.digits[n - 1] == '0')
        --n;
    r.count = n;
    r.negative = std::signbit(v);
    return r;
}

} // namespace valuetext
