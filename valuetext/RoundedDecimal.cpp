// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RoundedDecimal.h"

#include "DecimalConversion.h"

namespace valuetext {

// Shortens the eighteen digits of a value to the tighter of two limits, significant digits or
// decimal places, by rounding the digit characters themselves.
RoundedDecimal RoundedDecimal::of(Value v, int precision, int decimals) {
    RoundedDecimal r;
    if (v == 0 || isSubnormal(v))
        return r;

    r.exponent = eighteenDigits(v, r.digits);
    // 12.345 has exponent 2, so two decimals keep 4 digits.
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
            // Every kept digit was a nine: 9.996 at two decimals becomes 0.1 × 10^2, which is 10.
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
    r.negative = hasSignBit(v);
    return r;
}

} // namespace valuetext
