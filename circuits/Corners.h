// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The corners of what a built chain meets: each resistor at either end of its spread, each load
// current at either end of its range. A figure monotonic in each of these while the others stay
// put takes its extremes there; the tap windows and the trip windows are both found so.
// Internal to circuits/.

#include "Divider.h"

#include <vector>

namespace circuits {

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
