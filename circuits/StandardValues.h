// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The standard resistor values of IEC 60063 and the values and pairs of them nearest to a wanted
// resistance.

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
    std::uint64_t centiohms; // exactly, for comparing ratios
};

// Every value of the series from 1 ohm to 10 Mohm, ascending.
std::span<const SeriesValue> SeriesValues(ESeries series);

// The value of the series (any decade) nearest to r > 0 by ratio; of two equally near, the larger.
// 0 when r is not a positive finite value.
Value Nearest(Value r, ESeries series);

struct Combination {
    Value first, second; // first >= second
    bool parallel;
    Value total;
};

// The two series values, each from 1 ohm to 10 Mohm, whose series or parallel connection comes
// nearest to r by ratio; total is what the two give. Of equally near pairs, a series pair comes
// before a parallel one, then the one with the larger first value. All zero when r is not a
// positive finite value.
Combination BestPair(Value r, ESeries series);

// Whether a pair can reach r at all: from 1 || 1 ohm (0.5 ohm) to 10 + 10 Mohm (20 Mohm).
bool HasBestPair(Value r);

} // namespace circuits
