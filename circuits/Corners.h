// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The corners of what a built chain meets: each resistor at either end of its spread, each load
// current at either end of its range. A figure monotonic in each of these while the others stay
// put takes its extremes there; the tap windows and the trip windows are both found so.
// Internal to circuits/.

#include "Divider.h"

#include <optional>
#include <vector>

namespace circuits {

// The chain with a resistance and a current drawn at each tap, reduced from the bottom up: what
// lies below each tap as a source behind a resistance (Thevenin's). The taps are straight lines in
// the supply: U3 = openU3 + (supply − openU3) · belowU3 / (above + belowU3), and U4 = openU4 +
// (U3 − openU4) · belowU4 / down. LoadedTaps runs them forward, a trip's supply backward.
struct Reduced {
    Value above;            // R1 + R2
    Value belowU4, openU4;  // R4 + R5 beside U4's load, and the voltage its current leaves there
    Value down;             // R3 + belowU4
    Value belowU3, openU3;  // down beside U3's load, and the voltage at U3 with no supply
};
Reduced Reduce(const Chain& chain, const std::optional<Value>& RL3, Value I3,
               const std::optional<Value>& RL4, Value I4);

// The ends of a range, once where they are one: a window is as wide as its distinct corners.
inline std::vector<Value> Ends(Value low, Value high) {
    return low == high ? std::vector<Value>{low} : std::vector<Value>{low, high};
}

// Calls visit(corner, I3, I4) for every distinct corner: the chain with each resistor at
// 1 ± spread of its value (a resistor of 0 ohms has one), and each load's current at an end of
// its range.
template <typename Visit>
void ForEachCorner(const Chain& chain, Value spread, const Load& load3, const Load& load4,
                   Visit visit) {
    using valuetext::Mul;
    const auto both = Ends(1 - spread, 1 + spread);
    const std::vector<Value> one{1};
    const auto factors = [&](Value R) -> const std::vector<Value>& { return R == 0 ? one : both; };
    const auto currents3 = Ends(load3.currentMin, load3.currentMax);
    const auto currents4 = Ends(load4.currentMin, load4.currentMax);
    for (const Value f1 : factors(chain.R1)) {
        for (const Value f2 : factors(chain.R2)) {
            for (const Value f3 : factors(chain.R3)) {
                for (const Value f4 : factors(chain.R4)) {
                    for (const Value f5 : factors(chain.R5)) {
                        Chain c = chain;
                        c.R1 = Mul(c.R1, f1);
                        c.R2 = Mul(c.R2, f2);
                        c.R3 = Mul(c.R3, f3);
                        c.R4 = Mul(c.R4, f4);
                        c.R5 = Mul(c.R5, f5);
                        for (const Value I3 : currents3) {
                            for (const Value I4 : currents4)
                                visit(c, I3, I4);
                        }
                    }
                }
            }
        }
    }
}

} // namespace circuits
