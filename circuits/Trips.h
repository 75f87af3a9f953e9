// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Feedback and trip points, the divider the other way round: a tap is held at a reference (a
// regulator's feedback voltage, a comparator's or an enable pin's threshold) and the supply is
// what is wanted. The chain is the divider's (U3 across R3 + R4 + R5, U4 across R4 + R5, both
// from U2); loads and conditions are those of Divider.h.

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

// A voltage a tap meets: a regulator's feedback voltage, a comparator's or an enable pin's
// threshold.
struct Reference {
    Value nominal, low, high; // low <= nominal <= high (0.6 V ±1 %: 0.6, 0.594, 0.606)
};

// A trip point: the supply at which a tap reaches its reference, with the pins at both taps
// drawing what they draw as the supply nears it (an enable pin's pull-up is a current fed into
// the tap: negative).
struct Trip {
    int tap; // 3 or 4
    Reference reference;
    Load load3, load4;
};

// The supply U1 − U2 at which the tap reaches the reference's nominal value: parts at their
// values, each load current at the middle of its range. chain.U1 is not used. Empty where no
// supply does (the tap does not rise with the supply, or the chain can reach 0 ohms).
std::optional<Value> TripSupply(const Chain& chain, const Trip& trip);

// Its exact extremes over every combination: each resistor anywhere within PartSpread(conditions),
// the reference anywhere from low to high, each load current anywhere in its range (the
// conditions' own supply tolerance and loads are not used: the trip's are).
std::optional<Span> GuaranteedTrip(const Chain& chain, const Trip& trip,
                                   const Conditions& conditions);

struct WantedTrip {
    Trip trip;
    Value supply; // the wanted U1 − U2 at that trip: a regulator's output, a threshold
    std::optional<Value> low{}, high{}; // limits the trip's guaranteed window must lie within
                                        // (either may be absent)
};

struct TripGoal {
    Value U2;                      // the chain's foot, usually 0
    std::vector<WantedTrip> trips; // one or two
    Value currentMin, currentMax;  // through R1 at the first trip's supply, nominal, amperes
    ValueSet series;
    Conditions conditions; // tolerance, tempco and temperatures
    // Two trips at one tap: the first supply − the second, guaranteed within (high may be
    // infinity): "at least 0.5 V".
    std::optional<Span> hysteresis{};
    // The highest supply the chain meets (a transient); none: the largest wanted.
    std::optional<Value> supplyMax{};
    // A pin's absolute maximum: each used tap's highest value at supplyMax, every corner (for a
    // negative supply, the taps' size).
    std::optional<Value> tapMax{};
};

struct TripDesign {
    Chain chain;                  // R2 = R4 = 0; U1 = U2 + the first trip's wanted supply
    std::vector<Value> supply;    // each trip's TripSupply
    std::vector<Span> window;     // each trip's GuaranteedTrip
    Value deviation;              // the larger |supply / wanted − 1|
    Value guaranteed;             // the larger |end / wanted − 1| over both ends of each window
    Value current;                // through R1 at the first trip's wanted supply, loaded, nominal
    std::array<Value, 5> power{}; // in R1..R5 there, loaded, nominal
    // Guaranteed, where two trips share a tap: the first supply − the second, the corners taken
    // jointly (the same parts for both trips; each trip's reference and pins on their own).
    std::optional<Span> hysteresis{};
    // The highest used tap's guaranteed range at supplyMax (U3 where U3 is used), with the pins
    // of any trip.
    Span tapAtMax{};
    Value powerAtMax = 0; // the largest part's power at supplyMax, nominal, the first trip's pins
    // The least distance by which each limit is met (the trip windows, the hysteresis, the
    // taps at supplyMax against tapMax), over the first trip's wanted supply; negative where a
    // window crosses its limit; infinite for a goal without limits.
    Value margin = std::numeric_limits<Value>::infinity();
};

// A trip's extremes with only one cause varied over its range, the others at nominal (the
// reference nominal, the pins at the middle of their ranges, the parts at their values).
struct SpreadByCause {
    Span reference, parts, pins;
};
std::optional<SpreadByCause> TripSpreadByCause(const Chain& chain, const Trip& trip,
                                               const Conditions& conditions);

// Which resistors a goal uses: with one trip, or two at the same tap, R1 and the resistor below
// that tap (R5 for U4, R3 for U3), the other 0; with trips at U3 and at U4, R1, R3 and R5. Values
// of the set from 1 ohm to 10 Mohm; the nominal current within the range. Ranked by guaranteed,
// then deviation, then the current nearest the range's middle by ratio; designs that differ by a
// common factor count once. Where the goal has a limit (on a trip, the hysteresis, tapMax), the
// largest margin comes first instead (those that meet every limit before those that miss), then
// the deviation, then the current. At most count designs; empty when none exists or CheckTrips
// finds a fault. A search asked to stop ends within a few candidates, with what it found so far;
// a progress given is told how far it has got, and whether it was cut short.
std::vector<TripDesign> DesignTrips(const TripGoal& goal, std::size_t count,
                                    std::stop_token stop = {}, Progress* progress = nullptr);

// The figures of a chain the user gives (R2 = R4 = 0 is not required) under a goal, as DesignTrips
// would give them for a design of its own; empty where a trip has no supply.
std::optional<TripDesign> AssessTrips(const Chain& chain, const TripGoal& goal);

// Why a goal is no trip design, before any search.
enum class TripFault {
    None,
    NoTrip,            // no trip, or more than two
    NoTap,             // a trip at a tap other than U3 and U4
    NoCurrentRange,    // not 0 < currentMin <= currentMax
    NoReference,       // a reference of 0, or not low <= nominal <= high within ±50 % of nominal
    SupplyAtReference, // a wanted supply at or below its reference (or on the other side of 0)
    TripsCrossed,      // two trips at one tap that no pair of resistors gives: a stop above its
                       // start with the same pin
    TapsCrossed,       // trips at U3 and U4 that put U4 at or above U3
    NoGuarantee,       // a resistor can reach 0 within its tolerance
    LoadTooHeavy,      // a pin current the chain cannot carry, or a pin resistance of 0 or less
                       // or so low that it holds its tap below the reference
    BeyondParts,       // no parts from 1 mohm to 1 Tohm give the trips with the current
    NoNumber,          // a figure is no number (or its arithmetic overflows)
    LimitsCrossed,     // a trip's (or the hysteresis's) lowest limit above its highest
    OutsideLimits,     // a wanted supply outside its own limits
    NoHysteresis,      // a hysteresis asked of trips that do not share a tap
    SupplyMaxBelow,    // a highest supply below a wanted one (or on the other side of 0)
    NoTapMax,          // a tap's absolute maximum of 0 or less
};
TripFault CheckTrips(const TripGoal& goal);

} // namespace circuits
