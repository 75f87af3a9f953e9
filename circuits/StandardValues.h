// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The standard resistor values of IEC 60063.

#include "Value.h"

#include <cstdint>
#include <span>

namespace circuits {

using valuetext::Value;

enum class ESeries { E3, E6, E12, E24, E48, E96, E192 };

// The series' values in one decade as three-digit integers, ascending: E24 gives 100, 110, 120,
// 130, 150, ...
std::span<const int> DecadeValues(ESeries series);

struct SeriesValue {
    Value ohms;
    std::uint64_t microhms; // exactly, for comparing ratios
};

// Every value of the series from 1 ohm to 10 Mohm, ascending.
std::span<const SeriesValue> SeriesValues(ESeries series);

// The series' value (any decade) nearest to r > 0 by ratio; of two equally near, the larger.
// 0 when r is not a positive finite value.
Value NearestInSeries(Value r, ESeries series);

} // namespace circuits
