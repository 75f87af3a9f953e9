// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The resistor values on the user's shelf: a standard series, a union of series, a list of the
// user's own, any of them less some values; and the values and pairs of a set nearest to a
// wanted resistance.

#include "StandardValues.h"
#include "ValueList.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace circuits {

class ValueSet {
public:
    ValueSet(ESeries series); // NOLINT(google-explicit-constructor): a series is a set
    static ValueSet Union(std::initializer_list<ESeries> series);
    // The user's own values; each kept once, however often given, and values within a millionth
    // of an ohm of each other count as one (the keys of the design search are exact in those
    // units). Values that are not positive and finite are left out.
    static ValueSet List(std::vector<Value> values);
    ValueSet Without(const std::vector<Value>& excluded) const;

    // A series' values run through every decade from 1 ohm to 10 Mohm; a list's are its own.
    const std::vector<Value>& values() const; // ascending
    // The same values with their exact keys, for the design search.
    std::span<const SeriesValue> entries() const;
    // The series the set is made of, whole: empty for a list or once values are excluded.
    std::span<const ESeries> series() const;

private:
    struct Data {
        std::vector<Value> values;
        std::vector<SeriesValue> entries;
        std::vector<ESeries> series;
    };
    explicit ValueSet(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    static ValueSet fromEntries(std::vector<SeriesValue> entries, std::vector<ESeries> series);

    std::shared_ptr<const Data> data_;
};

// The exact key of a value: millionths of an ohm, the nearest whole number (1 Tohm is 10^18),
// the rule the list reader uses too.
using valuetext::MicrohmKey;

// The value of the set nearest to r > 0 by ratio; of two equally near, the larger. A whole series
// repeats in every decade, beyond 1 ohm to 10 Mohm too; a list ends at its ends. 0 when r is not
// a positive finite value.
Value Nearest(Value r, const ValueSet& set);

struct Combination {
    Value first, second; // first >= second
    bool parallel;
    Value total;
};

// The two values of the set whose series or parallel connection comes nearest to r by ratio;
// total is what the two give. Of equally near pairs, a series pair comes before a parallel one,
// then the one with the larger first value. All zero when r is not a positive finite value.
Combination BestPair(Value r, const ValueSet& set);

// Whether a pair of standard values can reach r at all: from 1 || 1 ohm (0.5 ohm) to
// 10 + 10 Mohm (20 Mohm).
bool HasBestPair(Value r);

} // namespace circuits
