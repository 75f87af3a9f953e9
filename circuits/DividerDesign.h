// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Divider design, the other direction of the divider: from the supply and the tap voltages
// wanted, the standard resistors that give them with the cross current in bounds. The taps are
// those of Divider.h (U3 across R3 + R4 + R5, U4 across R4 + R5), and every design is evaluated
// by its Evaluate.

#include "Divider.h"
#include "Progress.h"
#include "ValueSet.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <stop_token>
#include <vector>

namespace circuits {

struct DesignGoal {
    Value U1, U2;
    std::optional<Value> U3, U4;  // the wanted taps, at least one
    Value currentMin, currentMax; // amperes through R1, 0 < currentMin <= currentMax
    ValueSet series;             // the values the fixed resistors are taken from
    Conditions conditions;        // what the built divider meets
    // Limits a wanted tap's guaranteed window must lie within (either may be absent).
    std::optional<Value> U3low{}, U3high{}, U4low{}, U4high{};
};

// Where a trimmed design's trimmers are set for the wanted taps, and what their travel does.
struct Trimming {
    Value R2, R4;  // the settings, 0 to the trimmer's value (0 where there is no trimmer)
    Span current;  // through R1 over the whole travel of both trimmers, nominal values, with
                   // the loads (TrimmerTravel's, in magnitude)
};

struct Design {
    Chain chain;                 // U1, U2 and R1..R5 as built, a trimmer at its full value
    Value U3, U4, current;       // what the chain gives, loaded, at nominal values (a trimmed
                                 // design at its settings)
    Value deviation;             // the larger |U / Uwanted - 1| over the wanted taps, nominal
    Window window;               // guaranteed under the goal's conditions (at the settings)
    Value guaranteed;            // the larger |end / Uwanted - 1| over both ends of each
                                 // wanted tap's window
    std::array<Value, 5> power;  // in R1..R5, nominal, with the loads; a trimmed design's
                                 // largest anywhere over the travel (TrimmerTravel's)
    std::optional<Trimming> trimming; // for a trimmed design
    // The least distance by which each limit is met by its tap's window, over the bottom wanted
    // tap (U4 where wanted, else U3); negative where a window crosses its limit; infinite for a
    // goal without limits.
    Value margin = std::numeric_limits<Value>::infinity();
};

// The chain as it is set up: a trimmed design's trimmers at their settings.
Chain AsSet(const Design& design);

// Fixed resistors: R2 = R4 = 0; with both taps R1, R3, R5 from the series; with only U4,
// R1 and R5 (R3 = 0); with only U3, R1 and R3 (R5 = 0). Each value from 1 ohm to 10 Mohm.
// The designs whose nominal current through R1 lies in the range, the narrowest guaranteed
// window around the wanted taps first (with no tolerances and no loads, the least deviation);
// then the least nominal deviation; then the current nearest the range's middle by ratio.
// Designs that differ by a common factor count once. At most count designs; empty when none
// exists or the goal is not a divider. Where the goal has a limit, the largest margin comes
// first instead (those that meet every limit before those that miss), then the least nominal
// deviation, then the current.
// A search asked to stop (its inputs have changed) ends within a few candidates, with what it
// found so far; a progress given is told how far it has got, and whether it was cut short.
std::vector<Design> DesignDivider(const DesignGoal& goal, std::size_t count,
                                  std::stop_token stop = {}, Progress* progress = nullptr);

// With trimmers: R2 and R4 from the trimmer values 1, 2 and 5 x 10^n (10 ohm to 1 Mohm), the
// fixed ones from the series, each at least 1 % of the chain's total. A design qualifies when
// - at nominal values, every pair of taps within +-adjust of the wanted ones (0.05 is 5 %) can
//   be set;
// - at every corner of the conditions the wanted taps can be set, both trimmers within travel;
// - the nominal current through R1 stays in the range over the whole travel of both trimmers.
// Best first are those whose settings for the wanted taps lie nearest mid-travel, then the
// smaller trimmers; where the goal has limits, those that miss one follow all that meet them,
// by the largest margin. With one wanted tap only its trimmer is used. Designs that differ by a
// common factor count once.
// Asked to stop, and with a progress, as DesignDivider.
std::vector<Design> DesignTrimmedDivider(const DesignGoal& goal, Value adjust, std::size_t count,
                                         std::stop_token stop = {}, Progress* progress = nullptr);

// Why a goal is no divider, before any search.
enum class GoalFault {
    None,
    NoTap,          // neither tap is wanted
    NoSupply,       // U1 = U2
    NoCurrentRange, // not 0 < currentMin <= currentMax
    U3OutOfReach,   // U3 not strictly between 0 and U1 - U2 (or, with U4, between U4 and U1 - U2)
    U4OutOfReach,   // U4 not strictly between 0 and U1 - U2 (or U3)
    NoGuarantee,    // a resistor or the supply can reach 0 within its tolerance
    LoadTooHeavy,   // at the wanted taps the loads draw the current's end or more
    BeyondParts,    // no parts from 1 mohm to 1 Tohm give the taps with the current
    NoNumber,       // a condition is no number (or its arithmetic overflows)
    LimitWithoutTap, // a limit on a tap that is not wanted
    LimitsCrossed,   // a tap's lowest limit above its highest
    OutsideLimits,   // a wanted tap outside its own limits
};
GoalFault CheckGoal(const DesignGoal& goal);

} // namespace circuits
