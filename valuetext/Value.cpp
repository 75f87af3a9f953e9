// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Value.h"

#include <bit>
#include <cmath>

namespace valuetext {
namespace {

// Operands are always finite here (readers never yield infinities), so an infinite result of a
// finite computation is an overflow and a NaN is an invalid operation.
Value checked(Value result) {
    if (isNaN(result))
        throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
    if (isInfinite(result))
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
    // Zero divisors are settled before dividing, because checked sees only the result: 1/0 would
    // come back infinite and be reported as Overflow. The test matches -0 as well.
    if (b == 0) {
        throw FloatingPointError(a == 0 || isNaN(a) ? FloatingPointError::Kind::InvalidOperation
                                                    : FloatingPointError::Kind::DivisionByZero);
    }
    return checked(a / b);
}

#if VOLTMERE_SOFT_EXTENDED

bool isNaN(Value v) {
    return v.isNaN();
}

bool isInfinite(Value v) {
    return v.isInfinite();
}

bool isFinite(Value v) {
    return v.biasedExponent() != Extended::SpecialExponent;
}

bool isSubnormal(Value v) {
    // Zero has the biased exponent 0 too; the non-zero significand tells a subnormal from it.
    return v.biasedExponent() == 0 && v.significand() != 0;
}

bool hasSignBit(Value v) {
    return v.negative();
}

Value magnitude(Value v) {
    return v.negative() ? -v : v;
}

int binaryExponent(Value v) {
    // 63 minus the leading zeros is the index of the highest set bit, counted from the unit bit: a
    // significand of 1 has 63 leading zeros and gives unitExponent itself. Zero has no set bit,
    // hence the non-zero precondition.
    return v.unitExponent() + 63 - std::countl_zero(v.significand());
}

Value timesPowerOfTwo(Value v, int exponent) {
    if (!isFinite(v) || v.isZero())
        return v;
    // Widened to 64 bits before adding, so that an extreme exponent cannot overflow an int.
    return Extended::rounded(v.negative(), std::int64_t{v.unitExponent()} + exponent,
                             v.significand());
}

#else

bool isNaN(Value v) {
    return std::isnan(v);
}

bool isInfinite(Value v) {
    return std::isinf(v);
}

bool isFinite(Value v) {
    return std::isfinite(v);
}

bool isSubnormal(Value v) {
    return std::fpclassify(v) == FP_SUBNORMAL;
}

bool hasSignBit(Value v) {
    return std::signbit(v);
}

Value magnitude(Value v) {
    return std::fabs(v);
}

int binaryExponent(Value v) {
    return std::ilogb(v);
}

Value timesPowerOfTwo(Value v, int exponent) {
    // A result out of range comes back as an infinity, not as a FloatingPointError, since it
    // bypasses checked.
    return std::ldexp(v, exponent);
}

#endif

void computeToFullPrecision() noexcept {
#if !VOLTMERE_SOFT_EXTENDED && (defined(__x86_64__) || defined(__i386__))
    unsigned short control = 0;
    // The current word is read first so that the rounding mode and exception masks survive the
    // reload below.
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // Precision control, bits 8 and 9: 11 is the 64-bit significand.
    control |= 0x300;
    __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

} // namespace valuetext
