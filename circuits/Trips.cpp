// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Trips.h"

#include "Corners.h"
#include "FloatingPointError.h"
#include "Search.h"

#include <algorithm>
#include <cmath>

namespace circuits {
namespace {

using search::Infinity;
using search::Rank;
using search::Reach;
using valuetext::Add;
using valuetext::Div;
using valuetext::FloatingPointError;
using valuetext::magnitude;
using valuetext::Mul;
using valuetext::Sub;

Value middle(const Load& load) {
    return Div(Add(load.currentMin, load.currentMax), 2);
}

// The supply that puts a tap at V is a straight line in V: atZero + perVolt · V.
struct Line {
    Value atZero, perVolt;
    Value at(Value V) const { return Add(atZero, Mul(perVolt, V)); }
};

// The line for a tap with these load currents, from the chain reduced as LoadedTaps reduces it
// (see Reduced), solved for the supply, U4 through U3. Empty where the tap does not rise with
// the supply.
std::optional<Line> lineFor(const Chain& chain, int tap, const Load& load3, Value I3,
                            const Load& load4, Value I4) {
    const Reduced r = Reduce(chain, load3.resistance, I3, load4.resistance, I4);
    // U3 = U4 · down / belowU4 − openU4 · R3 / belowU4 (down is R3 + belowU4).
    Value U3perVolt = 1, U3atZero = 0;
    if (tap == 4 && r.down != 0) {
        if (!(r.belowU4 > 0))
            return std::nullopt;
        U3perVolt = Div(r.down, r.belowU4);
        U3atZero = Div(Mul(-r.openU4, chain.R3), r.belowU4);
    }
    // supply = U3 · t − openU3 · above / belowU3 with t = (above + belowU3) / belowU3.
    if (!(r.belowU3 > 0) || !(r.above >= 0))
        return std::nullopt;
    const Value t = Div(Add(r.above, r.belowU3), r.belowU3);
    const Line line{Sub(Mul(U3atZero, t), Div(Mul(r.openU3, r.above), r.belowU3)),
                    Mul(U3perVolt, t)};
    if (!valuetext::isFinite(line.atZero) || !valuetext::isFinite(line.perVolt))
        return std::nullopt;
    return line;
}

std::optional<Value> supplyFor(const Chain& chain, int tap, Value V, const Load& load3, Value I3,
                               const Load& load4, Value I4) {
    const auto line = lineFor(chain, tap, load3, I3, load4, I4);
    return line ? std::optional(line->at(V)) : std::nullopt;
}

template <typename Calculation> auto unlessFaulted(Calculation&& calculation) {
    try {
        return calculation();
    } catch (const FloatingPointError&) {
        return decltype(calculation())();
    }
}

// How far a supply lies from the wanted one: got / wanted − 1.
Value off(Value got, Value wanted) {
    return Deviation(got, wanted);
}

// The trips' objective for the fixed search (see Search.h). The current is measured at the first
// trip's wanted supply with its pins' currents; there the taps stand near their references
// scaled by the supplies, which is where the search starts looking.
class TripObjective {
public:
    using Result = TripDesign;

    explicit TripObjective(const TripGoal& goal)
        : goal_(goal), first_(goal.trips.front()),
          middleSquared_(goal.currentMin * goal.currentMax), spread_(PartSpread(goal.conditions)) {
        const auto atFirst = [&](const WantedTrip& wanted) {
            return wanted.trip.reference.nominal * first_.supply / wanted.supply;
        };
        const WantedTrip* bottom = nullptr;
        const WantedTrip* upper = nullptr;
        for (const WantedTrip& wanted : goal.trips) {
            if (wanted.trip.tap == 4 || goal.trips.size() == 1 ||
                goal.trips[0].trip.tap == goal.trips[1].trip.tap)
                bottom = bottom ? bottom : &wanted;
            else
                upper = &wanted;
        }
        bottom_ = bottom;
        tapIsU4_ = bottom->trip.tap == 4;
        bottomTap_ = atFirst(*bottom);
        if (upper)
            middleTap_ = atFirst(*upper);
    }

    std::span<const SeriesValue> values() const { return goal_.series.entries(); }
    Value bottomTap() const { return bottomTap_; }
    std::optional<Value> middleTap() const { return middleTap_; }
    Value idealMiddle(Value bottom) const { return bottom * (*middleTap_ / bottomTap_ - 1); }
    bool tapIsU4() const { return tapIsU4_; }
    Value currentMin() const { return goal_.currentMin; }
    Value currentMax() const { return goal_.currentMax; }

    Chain chain(Value R1, Value R2, Value R3, Value R4, Value R5) const {
        return {goal_.U2 + first_.supply, goal_.U2, R1, R2, R3, R4, R5};
    }

    Value current(const Chain& chain) const {
        return LoadedTaps(chain, first_.trip.load3, first_.trip.load4).current;
    }

    // A design whose guaranteed figure is within admitted has its bottom trip's nominal supply
    // S within wanted · (1 ± admitted). The bottom tap is a line in the supply, its foot (at no
    // supply) the pins' currents through what the tap sees, no more than J · bottom; so at the
    // first trip's supply S1 it stands at V · k − foot · (k − 1), k = S1 / S. Its current is the
    // one through R1 less what the pins draw, or more where they feed it.
    std::pair<Value, Value> bottomRange(Value admitted) const {
        if (!(admitted < 1))
            return {0, Infinity};
        const Trip& trip = bottom_->trip;
        const Load& load3 = first_.trip.load3;
        const Load& load4 = first_.trip.load4;
        const bool U4 = tapIsU4_;
        // Pins that differ in resistance between the trips change the tap's line itself.
        if (load3.resistance != trip.load3.resistance || load4.resistance != trip.load4.resistance)
            return {0, Infinity};
        const Value ratio = first_.supply / bottom_->supply;
        const Value kLow = ratio / (1 + admitted), kHigh = ratio / (1 - admitted);
        const Value m = std::max(magnitude(kLow - 1), magnitude(kHigh - 1));
        const Value V = magnitude(trip.reference.nominal);
        // The pins' currents that move the bottom tap's foot: the bottom trip's own, and where
        // the first trip's pins draw otherwise, the difference at the first trip's supply.
        const Value J = magnitude(middle(trip.load3)) + (U4 ? magnitude(middle(trip.load4)) : 0) +
                        magnitude(middle(load3) - middle(trip.load3)) +
                        (U4 ? magnitude(middle(load4) - middle(trip.load4)) : 0);
        const Value spread = J * std::max(m, Value(1));
        // At S1, with the first trip's pins: what they feed, what they draw.
        const Value sign = first_.supply < 0 ? -1 : 1;
        Value fed = 0, drawn = 0;
        bool resistive = load3.resistance.has_value();
        fed += std::max(Value(0), -sign * middle(load3));
        drawn += std::max(Value(0), sign * middle(load3));
        if (U4 || middleTap_) {
            fed += std::max(Value(0), -sign * middle(load4));
            drawn += std::max(Value(0), sign * middle(load4));
            resistive = resistive || load4.resistance.has_value();
        }
        const Value bottomCurrentMax = goal_.currentMax + fed;
        const Value bottomCurrentMin = goal_.currentMin - drawn;
        const Value low = V * kLow / (bottomCurrentMax + spread);
        const Value spare = bottomCurrentMin - spread;
        const Value high = !resistive && spare > 0 ? V * kHigh / spare : Infinity;
        return {low * (1 - search::Slack), high * (1 + search::Slack)};
    }

    // Each trip's supply at the corners where, for the usual directions of the parts' effects,
    // it is highest and lowest: more above the tap, less below it, a higher reference and more
    // current drawn raise it. Points of the guaranteed window, and nearly always its ends; each
    // rises with R1, so the deviations are negated to fall.
    std::optional<Reach> reach(const Chain& chain) const {
        try {
            Reach reach{-Infinity, Infinity};
            for (const WantedTrip& wanted : goal_.trips) {
                const Trip& t = wanted.trip;
                for (const Value side : {Value(1), Value(-1)}) {
                    const Value up = 1 + side * spread_, down = 1 - side * spread_;
                    const Chain corner{chain.U1,
                                       chain.U2,
                                       chain.R1 * up,
                                       chain.R2 * up,
                                       chain.R3 * (t.tap == 4 ? up : down),
                                       chain.R4 * down,
                                       chain.R5 * down};
                    const Value V = side > 0 ? t.reference.high : t.reference.low;
                    // Either end of a range, however it is given.
                    const auto current = [&](const Load& load) {
                        return side > 0 ? std::max(load.currentMin, load.currentMax)
                                        : std::min(load.currentMin, load.currentMax);
                    };
                    const auto supply = supplyFor(corner, t.tap, V, t.load3, current(t.load3),
                                                  t.load4, current(t.load4));
                    if (!supply)
                        return std::nullopt;
                    const Value d = -off(*supply, wanted.supply);
                    if (valuetext::isNaN(d))
                        return std::nullopt;
                    reach.highest = std::max(reach.highest, d);
                    reach.lowest = std::min(reach.lowest, d);
                }
            }
            return reach;
        } catch (const FloatingPointError&) {
            return std::nullopt;
        }
    }

    // Each supply rises with R1, as the search takes it.
    search::ChainByChain<TripObjective> below(const Chain& chain) const { return {*this, chain}; }

    // The reach holds the corners already.
    Value cornerBound(const Chain&) const { return 0; }

    std::optional<TripDesign> design(const Chain& chain) const {
        return unlessFaulted([&]() -> std::optional<TripDesign> {
            TripDesign design{chain, {}, {}, 0, 0, 0, {}};
            design.chain.U1 = goal_.U2 + first_.supply;
            design.chain.U2 = goal_.U2;
            for (const WantedTrip& wanted : goal_.trips) {
                const auto supply = TripSupply(design.chain, wanted.trip);
                const auto window = GuaranteedTrip(design.chain, wanted.trip, goal_.conditions);
                if (!supply || !window)
                    return std::nullopt;
                design.supply.push_back(*supply);
                design.window.push_back(*window);
                design.deviation =
                    std::max(design.deviation, magnitude(off(*supply, wanted.supply)));
                design.guaranteed =
                    std::max({design.guaranteed, magnitude(off(window->low, wanted.supply)),
                              magnitude(off(window->high, wanted.supply))});
            }
            if (!valuetext::isFinite(design.guaranteed))
                return std::nullopt;
            design.current = current(design.chain);
            design.power = LoadedPowers(design.chain, first_.trip.load3, first_.trip.load4)
                               .value_or(std::array<Value, 5>{});
            return design;
        });
    }

    std::optional<std::pair<TripDesign, Rank>> assess(const Chain& chain) const {
        std::optional<TripDesign> found = design(chain);
        if (!found)
            return std::nullopt;
        const Value size = magnitude(found->current);
        if (!(size >= goal_.currentMin && size <= goal_.currentMax))
            return std::nullopt;
        const Value squared = size * size;
        const Rank rank{found->guaranteed, found->deviation,
                        std::max(squared / middleSquared_, middleSquared_ / squared)};
        return std::pair(std::move(*found), rank);
    }

private:
    const TripGoal& goal_;
    const WantedTrip& first_;
    Value middleSquared_;
    Value spread_;
    const WantedTrip* bottom_ = nullptr;
    bool tapIsU4_ = true;
    Value bottomTap_ = 0;
    std::optional<Value> middleTap_;
};

bool isNumber(Value v) {
    return valuetext::isFinite(v);
}

bool loadIsNumber(const Load& load) {
    return isNumber(load.currentMin) && isNumber(load.currentMax) &&
           (!load.resistance || isNumber(*load.resistance));
}

} // namespace

std::optional<Value> TripSupply(const Chain& chain, const Trip& trip) {
    return unlessFaulted([&] {
        return supplyFor(chain, trip.tap, trip.reference.nominal, trip.load3, middle(trip.load3),
                         trip.load4, middle(trip.load4));
    });
}

std::optional<Span> GuaranteedTrip(const Chain& chain, const Trip& trip,
                                   const Conditions& conditions) {
    return unlessFaulted([&]() -> std::optional<Span> {
        const auto references = Ends(trip.reference.low, trip.reference.high);
        std::optional<Span> window;
        bool none = false;
        ForEachCorner(chain, PartSpread(conditions), trip.load3, trip.load4,
                      [&](const Chain& corner, Value I3, Value I4) {
                          const auto line =
                              lineFor(corner, trip.tap, trip.load3, I3, trip.load4, I4);
                          if (!line) {
                              none = true;
                              return;
                          }
                          for (const Value V : references) {
                              const Value supply = line->at(V);
                              window = window ? Span{std::min(window->low, supply),
                                                     std::max(window->high, supply)}
                                              : Span{supply, supply};
                          }
                      });
        return none ? std::nullopt : window;
    });
}

TripFault CheckTrips(const TripGoal& goal) {
    if (goal.trips.empty() || goal.trips.size() > 2)
        return TripFault::NoTrip;
    for (const WantedTrip& wanted : goal.trips) {
        if (wanted.trip.tap != 3 && wanted.trip.tap != 4)
            return TripFault::NoTap;
    }
    const Conditions& c = goal.conditions;
    for (const WantedTrip& wanted : goal.trips) {
        const Reference& r = wanted.trip.reference;
        if (!isNumber(wanted.supply) || !isNumber(r.nominal) || !isNumber(r.low) ||
            !isNumber(r.high) || !loadIsNumber(wanted.trip.load3) ||
            !loadIsNumber(wanted.trip.load4))
            return TripFault::NoNumber;
    }
    if (!isNumber(goal.U2) || !isNumber(c.tolerance) || !isNumber(c.tempco) ||
        !isNumber(c.temperatureMin) || !isNumber(c.temperatureMax))
        return TripFault::NoNumber;
    if (!(goal.currentMin > 0) || !(goal.currentMin <= goal.currentMax) ||
        !isNumber(goal.currentMax))
        return TripFault::NoCurrentRange;
    for (const WantedTrip& wanted : goal.trips) {
        const Reference& r = wanted.trip.reference;
        const bool positive = r.nominal > 0;
        // Within half of its nominal value either way: a reference that may lie near 0 lets
        // every design trip near 0, so that no window is narrower than another.
        if (r.nominal == 0 || !(r.low <= r.nominal && r.nominal <= r.high) ||
            !(magnitude(r.low - r.nominal) < magnitude(r.nominal) / 2) ||
            !(magnitude(r.high - r.nominal) < magnitude(r.nominal) / 2))
            return TripFault::NoReference;
        // The supply beyond its reference on the same side of 0, with room for the reference's
        // whole range.
        if (positive ? !(wanted.supply > r.high) : !(wanted.supply < r.low))
            return TripFault::SupplyAtReference;
        if ((goal.trips.front().supply > 0) != (wanted.supply > 0))
            return TripFault::SupplyAtReference;
    }
    try {
        const Value spread = PartSpread(c);
        if (!(spread >= 0 && spread < 1))
            return TripFault::NoGuarantee;
        // A pin current R1's whole current could not carry: the tap would follow the pin. A pin
        // resistance that takes more at the reference than R1 and both pins together could
        // feed it holds the tap below the reference whatever the divider (U3 lies at or beyond
        // the reference at either trip, U4 at a trip of U4).
        for (const WantedTrip& wanted : goal.trips) {
            const Trip& t = wanted.trip;
            for (const Load* load : {&t.load3, &t.load4}) {
                if (!(magnitude(load->currentMin) < goal.currentMax &&
                      magnitude(load->currentMax) < goal.currentMax) ||
                    (load->resistance && !(*load->resistance > 0)))
                    return TripFault::LoadTooHeavy;
                const bool atReference = load == &t.load3 || t.tap == 4;
                if (atReference && load->resistance &&
                    !(magnitude(t.reference.nominal) / *load->resistance < 3 * goal.currentMax))
                    return TripFault::LoadTooHeavy;
            }
        }
        const WantedTrip& a = goal.trips.front();
        const auto ratio = [](const WantedTrip& t) { return t.trip.reference.nominal / t.supply; };
        if (goal.trips.size() == 2) {
            const WantedTrip& b = goal.trips.back();
            if (a.trip.tap == b.trip.tap) {
                // At one tap, supply − V = V · R1 / Rbelow + I · R1 (I drawn, at the middle of
                // its range) for both trips: two equations for R1 and R1 / Rbelow, which must
                // both come out positive.
                const auto drawnAt = [&](const Trip& t) {
                    return middle(t.load3) + (t.tap == 4 ? middle(t.load4) : Value(0));
                };
                const Value Va = a.trip.reference.nominal, Vb = b.trip.reference.nominal;
                const Value Ia = drawnAt(a.trip), Ib = drawnAt(b.trip);
                const Value det = Va * Ib - Ia * Vb;
                const Value ra = a.supply - Va, rb = b.supply - Vb;
                const Value ratioTimesDet = ra * Ib - Ia * rb;
                const Value R1TimesDet = Va * rb - ra * Vb;
                if (det == 0 || !(ratioTimesDet / det > 0) || !(R1TimesDet / det > 0))
                    return TripFault::TripsCrossed;
            } else {
                const WantedTrip& atU3 = a.trip.tap == 3 ? a : b;
                const WantedTrip& atU4 = a.trip.tap == 4 ? a : b;
                if (!(ratio(atU3) > ratio(atU4)))
                    return TripFault::TapsCrossed;
            }
        }
        // Parts from 1 mohm to 1 Tohm: a chain of at most three takes from 1 mohm to 3 Tohm, and
        // no part is less than 1e-15 of it.
        const Value total = magnitude(a.supply);
        if (!(total / goal.currentMax <= Value(3e12L)) ||
            !(total / goal.currentMin >= Value(1e-3L)))
            return TripFault::BeyondParts;
        for (const WantedTrip& wanted : goal.trips) {
            if (!(ratio(wanted) >= Value(1e-15L)) || !(1 - ratio(wanted) >= Value(1e-15L)))
                return TripFault::BeyondParts;
        }
    } catch (const FloatingPointError&) {
        return TripFault::NoNumber;
    }
    return TripFault::None;
}

std::vector<TripDesign> DesignTrips(const TripGoal& goal, std::size_t count, std::stop_token stop,
                                    Progress* progress) {
    if (count == 0 || CheckTrips(goal) != TripFault::None)
        return {};
    try {
        const TripObjective objective(goal);
        const Trip& first = goal.trips.front().trip;
        if (search::currentBeyondEveryChain(goal.trips.front().supply,
                                            search::mostDrawn(first.load3) +
                                                search::mostDrawn(first.load4),
                                            goal.currentMax, objective.values()))
            return {};
        return search::FixedSearch<TripObjective>(objective, count, std::move(stop), progress)
            .run();
    } catch (const FloatingPointError&) {
        return {}; // figures so large that their sums overflow
    }
}

std::optional<TripDesign> AssessTrips(const Chain& chain, const TripGoal& goal) {
    if (goal.trips.empty())
        return std::nullopt;
    return TripObjective(goal).design(chain);
}

} // namespace circuits
