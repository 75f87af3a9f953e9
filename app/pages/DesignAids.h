// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the design aids show: standard values for the proposals, the taps' spreads and the powers
// of the divider, and standard values for the parallel page's R1. Values in, texts out; what has
// no answer shows a dash. Nothing here throws.

#include "Divider.h"
#include "DividerDesign.h"
#include "Parallel.h"
#include "ValueSet.h"
#include "ValueText.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace aids {

using circuits::ESeries;
using valuetext::NumberSettings;
using valuetext::Value;

inline constexpr std::u16string_view Dash = u"\u2013";
// In place of a best pair that comes no nearer than the nearest value alone.
inline constexpr std::u16string_view NearestIsBest = u"nearest alone";
// Above this a resistor needs more than the common quarter-watt part.
inline const Value PowerRating = 0.25L;

struct DividerInputs {
    circuits::Chain chain;
    std::optional<Value> wantedU3, wantedU4;     // the tap fields, as the proposals read them
    // The proposals: as computed while their fields show them, or as the user typed them over.
    std::optional<Value> proposedR1, proposedR5;
    // The trimmers' values, where given apart from their settings (the chain's R2 and R4): the
    // travel runs over them, and the chain is trimmed, so its parts' tolerance is trimmed out.
    std::optional<Value> trimmerR2, trimmerR4;
};

// For one proposal: its nearest standard value and what that gives at the tap, and the same for
// the best pair of standard values.
struct ProposalAid {
    std::u16string nearest, tap, deviation, pair, pairTap, pairDeviation;
};

struct DividerAids {
    ProposalAid R1, R5;
    std::u16string travelCurrent, travelU3, travelU4;             // with the loads, as the powers
    std::u16string guaranteedCurrent, guaranteedU3, guaranteedU4; // under the conditions
    std::u16string loadedCurrent, loadedU3, loadedU4; // with the loads, where any is set
    std::u16string trimmerR2, trimmerR4; // where each is set: R2 5.0007k of 10k (50.01 %)

    std::array<std::u16string, 5> power;
};

// The conditions are those the guaranteed window holds over; their loads load the travel and the
// powers too, and with loaded set the aids show the loaded taps.
DividerAids dividerAids(const DividerInputs& inputs, const circuits::ValueSet& series,
                        const circuits::Conditions& conditions, bool loaded,
                        const NumberSettings& settings);

// The conditions in a line: 1 %, supply ±5 %, 50 ppm/K from 0 to 70 °C, 100k at U4.
std::u16string conditionsText(const circuits::Conditions& conditions,
                              const NumberSettings& settings);

// Every aid a dash: an input is empty or cannot be read.
DividerAids dividerDashes();

// R1 as R1 mode computed it, and the page's values it was computed from.
struct ParallelInputs {
    Value R1;
    circuits::Parallel values;
};

struct ParallelAids {
    std::u16string nearest, pair;
};

ParallelAids parallelAids(const ParallelInputs& inputs, const circuits::ValueSet& series,
                          const NumberSettings& settings);

// A trimmer's setting as it is set: to the six significant digits the pages show it with, as
// finely as a trimmer is set. A design goes into the divider so set, and both pages give the
// setting's share of its trimmer from this value, so that the divider's aids show what the
// design's row showed.
Value trimmerSetting(Value ohms);

// A divider design as the design page's table shows it.
struct DesignRow {
    std::array<std::u16string, 5> resistors; // R1..R5
    std::u16string settings; // where a trimmed design's trimmers are set: R2 5k31 (53 %)
    std::u16string U3, U4;   // what the chain gives, with the deviation from a wanted tap
    std::u16string windowU3, windowU4; // guaranteed: 4.953–5.047 V, ±0.94 %
    std::u16string current;  // the cross current; a trimmed design's over the travel
    std::u16string power;    // the largest power in any resistor, and which: 4.9246 mW (R1)
    std::u16string margin;   // how the design meets the goal's limits: meets by 210 mV
};

// Whether a goal has any limit, which gives its designs a margin.
bool hasLimits(const circuits::DesignGoal& goal);

DesignRow designRow(const circuits::Design& design, const circuits::DesignGoal& goal,
                    const NumberSettings& settings);

// Which design it is, as the pages name it to a screen reader: the resistors it has, in
// engineers' notation (10k, 2k4, 4k7).
std::u16string partsText(const circuits::Chain& chain);

// Designs as a spreadsheet or a parts list takes them, a column each: resistors in engineers'
// notation, the rest as plain numbers in the header's units, the largest power each resistor
// takes among them; a tap the goal does not want is left empty.
struct CopiedColumn {
    std::u16string header;
    std::function<std::u16string(const circuits::Design&)> cell;
};
std::vector<CopiedColumn> designCopy(const circuits::DesignGoal& goal,
                                     const NumberSettings& settings);

// How far a value lies off the wanted one, by their ratio: "+0.12 %" above it in magnitude,
// "-3.40 %" below, "0.00 %" on it (a negative supply lies above -5 V at -5.004 V); a dash where
// nothing is wanted.
std::u16string deviationText(Value got, std::optional<Value> wanted,
                             const NumberSettings& settings);

// How a design meets its limits, its margin told over scale volts: "meets by 210 mV", "misses by
// 40 mV".
std::u16string marginText(Value margin, Value scale, const NumberSettings& settings);

// A figure's spread by cause: "U3 4.953–5.047 V: resistors ±0.84 %, supply ±0.10 %" (each cause's
// farther end from the nominal figure, over it; a cause that moves nothing is left out).
struct Cause {
    std::u16string_view name;
    circuits::Span span;
};
std::u16string spreadText(std::u16string_view name, const circuits::Span& window, Value nominal,
                          std::initializer_list<Cause> causes, const NumberSettings& settings);

// The guaranteed window of a tap: 4.953–5.047 V, ±0.94 % (the larger distance of its ends from
// the wanted tap; none where no tap is wanted).
std::u16string windowText(const circuits::Span& span, std::optional<Value> wanted,
                          const NumberSettings& settings);

} // namespace aids
