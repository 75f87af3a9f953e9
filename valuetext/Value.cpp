// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Value.h"

#include <cmath>

namespace valuetext {
namespace {

// Operands are always finite here (readers never yield infinities), so an infinite result of a
// finite computation is an overflow and a NaN is an invalid operation.
Value checked(Value result) {
    if (std::isnan(result))
        throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
    if (std::isinf(result))
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    return result;
}

} // namespace

Value Add(Value a, Value b) {
    return checked(a + b);
}

Value Sub(Value a, Value b) {
    return checked(a - b);
}

Value Mul(Value a, Value b) {
    return checked(a * b);
}

Value Div(Value a, Value b) {
    if (b == 0) {
        throw FloatingPointError(a == 0 || std::isnan(a)
                                     ? FloatingPointError::Kind::InvalidOperation
                                     : FloatingPointError::Kind::DivisionByZero);
    }
    return checked(a / b);
}

} // namespace valuetext
