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

struct Spread {
    Span current, U3, U4;
};

// R2 and R4 each anywhere from 0 to their value; empty when the chain can reach 0 ohms.
std::optional<Spread> TrimmerTravel(const Chain& chain);

// Every resistor anywhere within +-tolerance of its value (0.01 is 1 %); empty when the total is 0.
std::optional<Spread> ToleranceSpread(const Chain& chain, Value tolerance);

// The power in R1..R5 at the present values; empty when the total is 0.
std::optional<std::array<Value, 5>> Powers(const Chain& chain);

// The largest power each of R1..R5 takes anywhere over the trimmers' travel; empty when the chain
// can reach 0 ohms.
std::optional<std::array<Value, 5>> PeakPowers(const Chain& chain);

} // namespace circuits
