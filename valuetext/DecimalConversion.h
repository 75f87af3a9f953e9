// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace valuetext {

// Exact conversions between Value and decimal, for the native and the software type alike.

// digits × 10^power, correctly rounded; digits is a non-empty run of decimal digits without
// a leading zero. Infinite beyond the range.
Value decimalValue(std::string_view digits, std::int64_t power);

// The 18 significant digits of a finite non-zero |v|, correctly rounded, ties to even, and its
// decimal exponent E: |v| ≈ 0.d1d2…d18 × 10^E.
int eighteenDigits(Value v, std::array<char, 18>& digits);

} // namespace valuetext
