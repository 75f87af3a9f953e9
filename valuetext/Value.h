// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FloatingPointError.h"

namespace valuetext {

// Every quantity of the program: 80-bit extended on x86-64, rounding to nearest.
using Value = long double;

// The arithmetic of the calculators. Each operation raises FloatingPointError at the operation
// itself where the hardware would trap: a non-zero divided by zero, 0/0, and a finite result that
// overflows. Underflow and inexact results are not faults.
Value Add(Value a, Value b);
Value Sub(Value a, Value b);
Value Mul(Value a, Value b);
Value Div(Value a, Value b);

} // namespace valuetext
