// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FloatingPointError.h"

#if VOLTMERE_SOFT_EXTENDED
#include "Extended.h"
#endif

namespace valuetext {

// Every quantity of the program: the x87 80-bit extended format, rounding to nearest. Native
// where the compiler's long double is that format, in software elsewhere.
#if VOLTMERE_SOFT_EXTENDED
using Value = Extended;
#else
using Value = long double;
#endif

// The arithmetic of the calculators. Each operation raises FloatingPointError at the operation
// itself where the hardware would trap: a non-zero divided by zero, 0/0, and a finite result that
// overflows. Underflow and inexact results are not faults.
Value Add(Value a, Value b);
Value Sub(Value a, Value b);
Value Mul(Value a, Value b);
Value Div(Value a, Value b);

// What the C library tells of a long double, for either type.
bool isNaN(Value v);
bool isInfinite(Value v);
bool isFinite(Value v);
bool isSubnormal(Value v);
bool hasSignBit(Value v);
Value magnitude(Value v);
// The exponent of the highest bit of a finite non-zero v: 2^e <= |v| < 2^(e + 1).
int binaryExponent(Value v);
// v × 2^exponent, as std::ldexp.
Value timesPowerOfTwo(Value v, int exponent);

// The x87 unit rounds each result to the precision its control word holds, and Windows starts
// every thread but the first with a double's 53 bits. A thread that computes Values calls this
// first; elsewhere it does nothing.
void computeToFullPrecision() noexcept;

} // namespace valuetext
