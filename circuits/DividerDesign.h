// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Divider design, the other direction of the divider: from the supply and the tap voltages
// wanted, the standard resistors that give them with the cross current in bounds. The taps are
// those of Divider.h (U3 across R3 + R4 + R5, U4 across R4 + R5), and every design is evaluated
// by its Evaluate.

#include "Divider.h"
#include "StandardValues.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace circuits {

struct DesignGoal {
    Value U1, U2;
    std::optional<Value> U3, U4;  // the wanted taps, at least one
    Value currentMin, currentMax; // amperes, 0 < currentMin <= currentMax
    ESeries series;
};

struct Design {
    Chain chain;           // U1, U2 and R1..R5 as built
    Value U3, U4, current; // what the chain gives
    Value deviation;       // the larger |Ugiven / Uwanted - 1| over the wanted taps
};

// Fixed resistors: R2 = R4 = 0; with both taps R1, R3, R5 from the series; with only U4,
// R1 and R5 (R3 = 0); with only U3, R1 and R3 (R5 = 0). Each value from 1 ohm to 10 Mohm.
// The designs whose current lies in the range, least deviation first; of equal deviation, the
// current nearest the range's middle by ratio first. Designs that differ by a common factor
// count once. At most count designs; empty when none exists or the goal is not a divider.
std::vector<Design> DesignDivider(const DesignGoal& goal, std::size_t count);

// With trimmers: R2 and R4 from the trimmer values 1, 2 and 5 x 10^n (10 ohm to 1 Mohm), the
// fixed ones as above. A design must reach every pair of taps within +-adjust of the wanted
// ones (0.05 is 5 %) at some trimmer settings, at nominal values, with the current in range at
// the wanted taps; best first are those that need the trimmers nearest mid-travel for the
// wanted taps, then the smaller trimmers. With one wanted tap only its trimmer is used.
std::vector<Design> DesignTrimmedDivider(const DesignGoal& goal, Value adjust, std::size_t count);

// Why a goal is no divider, before any search.
enum class GoalFault {
    None,
    NoTap,          // neither tap is wanted
    NoSupply,       // U1 = U2
    NoCurrentRange, // not 0 < currentMin <= currentMax
    U3OutOfReach,   // U3 not strictly between 0 and U1 - U2 (or, with U4, between U4 and U1 - U2)
    U4OutOfReach,   // U4 not strictly between 0 and U1 - U2 (or U3)
};
GoalFault CheckGoal(const DesignGoal& goal);

} // namespace circuits
