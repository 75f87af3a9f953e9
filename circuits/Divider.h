// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The voltage divider's chain: its cross current and taps, the R1 and R5 that give a wanted tap,
// how far the taps move over the trimmers' travel and over the resistors' tolerance, and the power
// each resistor takes. The chain runs from U1 through R1, R2 (a trimmer), R3, R4 (a trimmer) and
// R5 to U2; U3 is measured across R3 + R4 + R5 and U4 across R4 + R5.

#include "Value.h"

#include <array>
#include <optional>

namespace circuits {

using valuetext::Value;

struct Chain {
    Value U1, U2, R1, R2, R3, R4, R5;
};

// What a chain gives: the current through it and the two taps.
struct Operating {
    Value current, U3, U4;
};

// Each function throws FloatingPointError at the operation that faults.

// The one evaluation of a chain, in this order of operations:
// current = (U1 - U2) / ((((R1 + R2) + R3) + R4) + R5),
// U3 = ((R3 + R4) + R5) * current, U4 = (R4 + R5) * current.
Operating Evaluate(const Chain& chain);
// How far a tap lies from the wanted one, as a fraction: got / wanted - 1 (+0.01 is 1 % above).
Value Deviation(Value got, Value wanted);
// The R1 that gives the wanted U3 with the other values as they are; empty when no R1 of 0 ohms
// or more can, as for a wanted 0, nothing below the tap, or a tap at or beyond the supply (where a
// tap at the supply would need no divider at all). It does not depend on R1, so a chain built with
// it keeps it.
std::optional<Value> ProposedR1(const Chain& chain, Value U3);
// The R5 that gives the wanted U4 with the other values as they are; empty when no R5 of 0 ohms
// or more can.
std::optional<Value> ProposedR5(const Chain& chain, Value U4);

struct Span {
    Value low, high; // low <= high
};

// How far the current and the taps can move.
struct Window {
    Span current, U3, U4;
};

// What is connected to a tap besides the chain.
struct Load {
    std::optional<Value> resistance;      // from the tap to U2; empty: none
    Value currentMin = 0, currentMax = 0; // drawn out of the tap, amperes (negative: fed into it)
};

// The current at the middle of a load's range: what a tap draws nominally.
Value MiddleCurrent(const Load& load);

// What a built divider meets: parts within their tolerance and temperature coefficient, a supply
// within its tolerance, and what the taps feed.
struct Conditions {
    Value tolerance = 0;                            // each resistor within ±tolerance (0.01 is 1 %)
    Value tempco = 0;                               // and within ±tempco per kelvin away from 25 °C
    Value temperatureMin = 25, temperatureMax = 25; // °C
    Value supplyTolerance = 0;                      // U1 − U2 within ±supplyTolerance
    Load load3, load4;                              // at the taps U3 and U4
};

// The chain with its loads, each load current at the middle of its range (the current is the one
// through R1); with no loads, Evaluate itself.
Operating LoadedTaps(const Chain& chain, const Load& load3, const Load& load4);

// The exact extremes over every combination: each resistor anywhere in
// R·(1 ± (tolerance + tempco·max(|temperatureMin − 25|, |temperatureMax − 25|))), the supply
// anywhere within its tolerance, each load current anywhere in its range. Each quantity is
// monotonic in each of these while the others stay put, so the extremes lie at the corners.
// Empty where the chain can reach 0 ohms.
std::optional<Window> GuaranteedWindow(const Chain& chain, const Conditions& conditions);

// A tap's extremes with only one cause varied over its range, the others at nominal (the parts
// at their values, the supply as it is, each load current at the middle of its range).
struct TapSpreadByCause {
    Span parts, supply, loads;
};
// For U3 (tap 3) or U4 (tap 4); empty where the chain can reach 0 ohms.
std::optional<TapSpreadByCause> DividerSpreadByCause(const Chain& chain, int tap,
                                                     const Conditions& conditions);

// What the trimmers' whole travel does, R2 and R4 each anywhere from 0 to their value, with the
// loads at the taps (each load current at the middle of its range): how far the current and the
// taps move, and the largest power each of R1..R5 takes anywhere on the way. Whatever shows a
// trimmed chain takes both from here, so that every page gives the same figures. Empty when the
// chain can reach 0 ohms.
struct Travel {
    Window window;
    std::optional<std::array<Value, 5>> peak; // empty where a power lies beyond the range
};
std::optional<Travel> TrimmerTravel(const Chain& chain, const Load& load3 = {},
                                    const Load& load4 = {});

// The power in R1..R5 at the present values; empty when the total is 0.
std::optional<std::array<Value, 5>> Powers(const Chain& chain);

// The power in R1..R5 with the loads at the taps (each load current at the middle of its range);
// empty when the total is 0.
std::optional<std::array<Value, 5>> LoadedPowers(const Chain& chain, const Load& load3,
                                                 const Load& load4);

// How far each resistor may lie from its value under the conditions, as a fraction: the
// tolerance and the drift over the temperature range.
Value PartSpread(const Conditions& conditions);

} // namespace circuits
