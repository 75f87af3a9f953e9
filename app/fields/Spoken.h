// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts as a speech synthesizer reads them well: units and prefixes in words, an exponent as
// "times ten to the", a minus and a dash as words. The eye's forms stay on the screen; these go
// to screen readers only.

#include "ValueText.h"

#include <QString>

namespace spoken {

// 400.67 µA → "400.67 microamperes"; 4.00668E-4 → "4.00668 times ten to the minus 4"; the dash
// that stands for no value → "none".
QString words(const QString& shown);

// Resistances as the aids write them, without a unit: "1.3k || 130 gives 26" → "1.3 kilohms in
// parallel with 130 ohms gives 26 ohms".
QString resistances(const QString& shown);

// A value with its unit, five significant digits: "3.1707 volts", "18.7 kilohms".
QString quantity(valuetext::Value v, std::u16string_view unit,
                 const valuetext::NumberSettings& settings);

} // namespace spoken
