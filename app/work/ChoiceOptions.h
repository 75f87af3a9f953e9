// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The options of each choice, as its list shows them and as the settings keep them, with what
// each means.

#include "StandardValues.h"
#include "Workbook.h"

#include <span>

namespace choiceoptions {

struct Option {
    const char* text;
    int value;
};

inline constexpr Option SeriesOptions[] = {
    {"E6", int(circuits::ESeries::E6)},   {"E12", int(circuits::ESeries::E12)},
    {"E24", int(circuits::ESeries::E24)}, {"E48", int(circuits::ESeries::E48)},
    {"E96", int(circuits::ESeries::E96)}, {"E192", int(circuits::ESeries::E192)}};
// The unions of series offered, after the series.
inline constexpr const char* UnionOption = "E24 + E96";
// The set lists' last item, which opens the lists' dialog.
inline constexpr const char* EditListsOption = "Edit value lists\u2026";
// The set of a first run, and of a set no longer there.
inline constexpr const char* FirstSet = "E24";

// In tenths of a percent, so that each is the exact ratio it names once divided.
inline constexpr Option ToleranceOptions[] = {{"0.1 %", 1}, {"0.5 %", 5}, {"1 %", 10},
                                              {"2 %", 20},  {"5 %", 50},  {"10 %", 100}};
// In percent.
inline constexpr Option TrimmerOptions[] = {{"none", 0}, {"±5 %", 5}, {"±10 %", 10}, {"±20 %", 20}};
// In tenths of a percent.
inline constexpr Option SupplyOptions[] = {{"0 %", 0},   {"±0.5 %", 5}, {"±1 %", 10},  {"±2 %", 20},
                                           {"±3 %", 30}, {"±5 %", 50},  {"±10 %", 100}};
// In ppm/K.
inline constexpr Option TempcoOptions[] = {
    {"0 ppm/K", 0}, {"25 ppm/K", 25}, {"50 ppm/K", 50}, {"100 ppm/K", 100}, {"200 ppm/K", 200}};

struct Options {
    std::span<const Option> options;
    int fallback; // the option of a first run
};

inline Options optionsOf(ChoiceKind kind) {
    switch (kind) {
    case ChoiceKind::Series:
        return {SeriesOptions, 2};
    case ChoiceKind::Tolerance:
        return {ToleranceOptions, 2};
    case ChoiceKind::Trimmers:
        return {TrimmerOptions, 0};
    case ChoiceKind::Supply:
        return {SupplyOptions, 0};
    case ChoiceKind::Tempco:
        break;
    }
    return {TempcoOptions, 0};
}

} // namespace choiceoptions
