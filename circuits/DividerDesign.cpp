// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DividerDesign.h"

#include "Corners.h"
#include "FloatingPointError.h"
#include "Search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace circuits {
namespace {

using search::Best;
using search::Infinity;
using search::Key;
using search::Rank;
using search::Reach;
using valuetext::magnitude;

// What a load at a tap draws there (the resistor's share and the current at the middle of its
// range): the current the chain above must carry besides what runs on below.
Value drawn(const Load& load, Value tap) {
    return (load.resistance ? tap / *load.resistance : Value(0)) +
           (load.currentMin + load.currentMax) / 2;
}

// How large a span's values are: a current's, whichever way it flows.
Span magnitudes(const Span& span) {
    if (span.low >= 0)
        return span;
    if (span.high <= 0)
        return {-span.high, -span.low};
    return {0, std::max(-span.low, span.high)};
}

// The larger |end / wanted - 1| over both ends of a window's tap.
Value worstEnd(const Span& span, const std::optional<Value>& wanted) {
    if (!wanted)
        return 0;
    return std::max(magnitude(Deviation(span.low, *wanted)),
                    magnitude(Deviation(span.high, *wanted)));
}

// What every search needs of the goal; for the fixed search, its objective (see Search.h).
class Goal {
public:
    using Result = Design;

    explicit Goal(const DesignGoal& goal)
        : goal_(goal), supply_(goal.U1 - goal.U2),
          middleSquared_(goal.currentMin * goal.currentMax),
          bottomTap_(goal.U4 ? *goal.U4 : *goal.U3),
          limited_(goal.U3low || goal.U3high || goal.U4low || goal.U4high),
          scale_(magnitude(bottomTap_)), spread_(PartSpread(goal.conditions)) {
        // The bottom resistor carries the current through R1 less what the loads draw above
        // it, or more where they feed the taps. With only U3 wanted, U4's load sits at U2.
        const Conditions& c = goal.conditions;
        const Value sign = supply_ < 0 ? -1 : 1;
        std::vector<std::pair<const Load*, Value>> loads{{&c.load3, goal.U3.value_or(bottomTap_)}};
        if (goal.U4)
            loads.emplace_back(&c.load4, *goal.U4);
        Value fed = 0;
        for (const auto& [load, tap] : loads) {
            fed += std::max(Value(0), -sign * load->currentMin);
            drawnMost_ += std::max(Value(0), sign * load->currentMax);
            if (load->resistance)
                byResistance_ += magnitude(tap / *load->resistance);
        }
        bottomCurrentMax_ = goal.currentMax + fed;
    }

    const DesignGoal& operator*() const { return goal_; }
    bool limited() const { return limited_; }
    const DesignGoal* operator->() const { return &goal_; }
    const Conditions& conditions() const { return goal_.conditions; }
    Value supply() const { return supply_; }

    Operating at(const Chain& chain) const {
        return LoadedTaps(chain, goal_.conditions.load3, goal_.conditions.load4);
    }

    // The larger |U / Uwanted - 1| over the wanted taps.
    Value deviation(const Operating& at) const {
        Value deviation = 0;
        if (goal_.U3)
            deviation = std::max(deviation, magnitude(Deviation(at.U3, *goal_.U3)));
        if (goal_.U4)
            deviation = std::max(deviation, magnitude(Deviation(at.U4, *goal_.U4)));
        return deviation;
    }

    // The design of a chain as built, set as given (the same for fixed resistors), with its
    // window under the conditions given; empty when it faults or has no window.
    std::optional<Design> build(const Chain& built, const Chain& set,
                                const Conditions& conditions) const {
        try {
            const Operating nominal = at(set);
            const std::optional<Window> window = GuaranteedWindow(set, conditions);
            if (!window)
                return std::nullopt;
            const Value guaranteed =
                std::max(worstEnd(window->U3, goal_.U3), worstEnd(window->U4, goal_.U4));
            if (!valuetext::isFinite(guaranteed))
                return std::nullopt;
            Design design{built,   nominal.U3, nominal.U4, nominal.current, deviation(nominal),
                          *window, guaranteed, {},         std::nullopt};
            if (limited_)
                design.margin = std::min(search::within(window->U3, goal_.U3low, goal_.U3high),
                                         search::within(window->U4, goal_.U4low, goal_.U4high)) /
                                scale_;
            return design;
        } catch (const valuetext::FloatingPointError&) {
            return std::nullopt;
        }
    }

    // Room for the rounding by which two computations of one window, from parts that differ in
    // their last digits, may differ in margin: the taps lie within reach of U1 and U2.
    Value marginRounding() const {
        return search::Slack * (magnitude(goal_.U1) + magnitude(goal_.U2)) / scale_;
    }

    bool inRange(Value current) const {
        const Value size = magnitude(current);
        return size >= goal_.currentMin && size <= goal_.currentMax;
    }

    // The corner of the conditions where, for the usual directions of the parts' effects, a tap
    // lies furthest from U2 (side 1) or nearest to it (side −1): less above it, more below it,
    // more supply, less drawn (more, where the supply is negative). Every resistor, the supply
    // and each load's current at an end of its range: one of the corners GuaranteedWindow takes,
    // so its taps lie in the guaranteed window of the chain.
    Chain cornerChain(const Chain& chain, Value side, bool upperTap) const {
        const Value up = 1 + side * spread_, down = 1 - side * spread_;
        return {goal_.U2 + supply_ * (1 + side * goal_.conditions.supplyTolerance),
                goal_.U2,
                chain.R1 * down,
                chain.R2 * down,
                chain.R3 * (upperTap ? up : down),
                chain.R4 * up,
                chain.R5 * up};
    }
    // A current drawn out of a tap lowers its voltage, which takes a tap of a negative supply
    // further from U2.
    Load cornerLoad(const Load& load, Value side) const {
        const Value least = std::min(load.currentMin, load.currentMax);
        const Value most = std::max(load.currentMin, load.currentMax);
        const Value current = (supply_ < 0 ? -side : side) > 0 ? least : most;
        return {load.resistance, current, current};
    }
    Operating corner(const Chain& chain, Value side, bool upperTap) const {
        const Conditions& c = goal_.conditions;
        return LoadedTaps(cornerChain(chain, side, upperTap), cornerLoad(c.load3, side),
                          cornerLoad(c.load4, side));
    }

    // A corner of a chain whose R1 is still open. What lies below R1 is a source behind a
    // resistance (see Reduced) that R1 does not change, so the taps for any R1 take a few
    // operations: U3 = openU3 + (supply − openU3) · belowU3 / (above + belowU3), and
    // U4 = openU4 + (U3 − openU4) · belowU4 / down, as LoadedTaps gives them to its rounding.
    // They fall as R1 grows where the supply lies beyond openU3, for every R1 alike.
    struct Corner {
        Value supply, factor, R2; // R1's and R2's factor at the corner
        Reduced below;
        bool falls;

        Operating at(Value R1) const {
            const Value above = R1 * factor + R2 * factor;
            const Value current = (supply - below.openU3) / (above + below.belowU3);
            const Value U3 = above > below.belowU3 ? below.openU3 + current * below.belowU3
                                                   : supply - current * above;
            const Value U4 = below.down == 0
                                 ? U3
                                 : below.openU4 + (U3 - below.openU4) * below.belowU4 / below.down;
            return {current, U3, U4};
        }
    };

    // The chain at its values, the loads' currents at the middle of their ranges, as at().
    Corner prepared(const Chain& chain) const {
        const Conditions& c = goal_.conditions;
        const Reduced below =
            Reduce(chain, c.load3.resistance, (c.load3.currentMin + c.load3.currentMax) / 2,
                   c.load4.resistance, (c.load4.currentMin + c.load4.currentMax) / 2);
        const Value sign = supply_ < 0 ? -1 : 1;
        return {supply_, 1, chain.R2, below, sign * (supply_ - below.openU3) > 0};
    }

    // Throws FloatingPointError where the chain's arithmetic faults, as any R1 would.
    Corner prepared(const Chain& chain, Value side, bool upperTap) const {
        const Conditions& c = goal_.conditions;
        const Load load3 = cornerLoad(c.load3, side), load4 = cornerLoad(c.load4, side);
        const Chain at = cornerChain(chain, side, upperTap);
        const Reduced below =
            Reduce(at, load3.resistance, load3.currentMin, load4.resistance, load4.currentMin);
        const Value supply = valuetext::Sub(at.U1, at.U2);
        const Value sign = supply_ < 0 ? -1 : 1;
        return {supply, 1 - side * spread_, chain.R2, below, sign * (supply - below.openU3) > 0};
    }

    // The wanted taps where each is highest and lowest (see cornerChain()), for a chain whose R1
    // is still open. Their deviations are points of the guaranteed window, so the parts' spread
    // and the supply's tolerance are in the bound before any R1 is walked: a spread that makes
    // every window wide makes the bound as tight as a narrow one.
    class Below {
    public:
        Below(const Goal& goal, const Chain& chain)
            : goal_(&goal), values_(goal->series.entries()), sign_(goal.supply() < 0 ? -1 : 1) {
            try {
                nominal_ = goal.prepared(chain);
            } catch (const valuetext::FloatingPointError&) {
            }
            try {
                for (const auto& [wanted, upperTap] :
                     {std::pair(goal->U3, true), std::pair(goal->U4, false)}) {
                    if (!wanted)
                        continue;
                    for (const Value side : {Value(1), Value(-1)})
                        points_[count_++] = {goal.prepared(chain, side, upperTap), *wanted,
                                             upperTap};
                }
            } catch (const valuetext::FloatingPointError&) {
                count_ = 0; // every R1 faults
            }
        }

        std::optional<Reach> reach(Value R1) const {
            if (count_ == 0)
                return std::nullopt;
            Reach reach{-Infinity, Infinity};
            if (goal_->limited_) {
                // Each point against its tap's limits, in volts: a tap falls as R1 grows where
                // its deviation does and the supply is positive.
                for (int i = 0; i < count_; ++i) {
                    const Point& point = points_[i];
                    const Operating taps = point.corner.at(R1);
                    const Value tap = point.upper ? taps.U3 : taps.U4;
                    if (valuetext::isNaN(tap))
                        return std::nullopt;
                    const DesignGoal& g = goal_->goal_;
                    reach.against(tap, point.upper ? g.U3low : g.U4low,
                                  point.upper ? g.U3high : g.U4high, goal_->scale_,
                                  point.corner.falls == (sign_ > 0));
                }
                return reach;
            }
            for (int i = 0; i < count_; ++i) {
                const Operating taps = points_[i].corner.at(R1);
                const Value d = (points_[i].upper ? taps.U3 : taps.U4) / points_[i].wanted - 1;
                if (valuetext::isNaN(d))
                    return std::nullopt;
                reach.highest = std::max(reach.highest, d);
                reach.lowest = std::min(reach.lowest, d);
            }
            return reach;
        }

        // Whether the current through R1 falls as R1 or R3 grows, for every R1 of the series.
        // It is |supply − openU3| / (R1 + belowU3), falling as R1 grows; and it is
        // (supply − U3) / R1, which falls as R3 grows where U3 lies between U2 and the supply
        // (the supply lies beyond openU3) and U3 − openU4 has the supply's sign, for then U3 moves
        // away from U2 (see beyond()). That sign does not change with R3, and U3 moves towards U2
        // as R1 grows: where it holds at the largest R1 it holds at every smaller one. openU3
        // moves one way as R3 grows, so the supply lies beyond it for every R3 where it does for
        // the smallest and the largest.
        bool currentFalls() const {
            if (!nominal_ || !nominal_->falls || values_.empty())
                return false;
            const Operating at = nominal_->at(values_.back().ohms);
            return sign_ * (at.U3 - nominal_->below.openU4) > 0;
        }

        // The current at the chain's values (see current()), to its rounding.
        std::optional<Value> current(Value R1) const {
            if (!nominal_)
                return std::nullopt;
            return nominal_->at(R1).current;
        }

        // Whether each of the points falls as R1 grows.
        bool fallsWithR1() const {
            return std::all_of(points_.begin(), points_.begin() + count_,
                               [](const Point& point) { return point.corner.falls; });
        }

        // With both taps wanted: a lower bound of the guaranteed figure of every design with this
        // chain's bottom resistor (R5) and a middle one (R3) of its value or beyond it (larger,
        // or else smaller). R1 from lowest up to before highest keeps this chain's current in
        // range; guess is an index of the series near where R1 makes the bound least.
        //
        // Going to larger middles, take X, the corner where U3 lies furthest from U2, and Y,
        // where U4 lies nearest: the figure is at least max(T3, T4), T3 = U3(X) / U3wanted − 1
        // and T4 = 1 − U4(Y) / U4wanted. Seen from U3, R3 leads to the chain below U4 left open
        // at openU4, which R3 does not change, and with G the conductance at U3,
        // dU3 / dR3 = (U3 − openU4) / ((R3 + belowU4)² · G), where the sign of U3 − openU4 does
        // not change with R3 either: its numerator, supply / above − I3 − openU4 ·
        // (1 / above + 1 / RL3), holds no R3. So at a given R1 either U3 − openU4 has the
        // supply's sign: U3 moves away from U2 as R3 grows, the current through R1 and R3 falls,
        // U4 = openU4 + (U3 − openU4) · belowU4 / (R3 + belowU4) moves towards U2, and max(T3,
        // T4) only grows. Or it has not, U4 lies between U3 and openU4, and the figure is at
        // least 1 − openU4 / U4wanted whatever R3. Towards smaller middles the same holds of
        // U3 nearest and U4 furthest, and the current rises.
        // The same holds of the chain at its values, so a design with a larger middle has, at
        // this middle, a current through R1 above its range's start, and R1 below highest (the
        // current falls as R1 grows); one with a smaller middle, R1 from lowest. Unless the
        // figure is at least 1 − openU4 / U4wanted there too. T3 and T4 are monotonic in R1 (one
        // falls, the other rises: Corner::falls), so the least of max(T3, T4) over the values of
        // R1 lies where they cross. Where they are not monotonic, nothing is bound.
        Value beyond(bool larger, std::ptrdiff_t guess, std::ptrdiff_t lowest,
                     std::ptrdiff_t highest) const {
            if (count_ != 4 || !nominal_)
                return -Infinity;
            const Value s = larger ? 1 : -1;
            // The points: U3 at side 1 and −1, U4 at side 1 and −1.
            const Point& X = points_[larger ? 0 : 1];
            const Point& Y = points_[larger ? 3 : 2];
            if (!X.corner.falls || !Y.corner.falls)
                return -Infinity;
            const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(values_.size());
            const std::ptrdiff_t from = larger ? 0 : lowest, to = larger ? highest : size;
            if (from >= to)
                return -Infinity;
            // Where U3 − openU4 may lack the supply's sign at a chain for some R1 up to the
            // largest of those taken (U3 falls as R1 grows), the figure may be as low as
            // 1 − openU4 / U4wanted; elsewhere not.
            Value bound = Infinity;
            const bool limited = goal_->limited_;
            const auto mayTurn = [&](const Corner& corner, std::ptrdiff_t largest) {
                const Value R1 = values_[static_cast<std::size_t>(largest)].ohms;
                if (!(sign_ * (corner.at(R1).U3 - corner.below.openU4) > 0) || !corner.falls)
                    bound = std::min(bound,
                                     limited ? goal_->pastLimit(corner.below.openU4, false, false)
                                             : 1 - corner.below.openU4 / Y.wanted);
            };
            mayTurn(X.corner, to - 1);
            mayTurn(Y.corner, to - 1);
            mayTurn(*nominal_, size - 1);
            // T3 falls with R1 going to larger middles and rises going to smaller ones; T4 the
            // other way.
            const auto T = [&](std::ptrdiff_t i) {
                const Value R1 = values_[static_cast<std::size_t>(i)].ohms;
                const Value U3 = X.corner.at(R1).U3, U4 = Y.corner.at(R1).U4;
                const Value T3 =
                    limited ? goal_->pastLimit(U3, true, larger) : s * (U3 / X.wanted - 1);
                const Value T4 =
                    limited ? goal_->pastLimit(U4, false, !larger) : -s * (U4 / Y.wanted - 1);
                return larger ? std::pair(T3, T4) : std::pair(T4, T3); // falling, rising
            };
            const std::ptrdiff_t cross =
                search::partitionPointNear(from, to, guess, [&](std::ptrdiff_t i) {
                    const auto [falling, rising] = T(i);
                    return falling > rising;
                });
            for (const std::ptrdiff_t i : {cross - 1, cross}) {
                if (i < from || i >= to)
                    continue;
                const auto [falling, rising] = T(i);
                if (valuetext::isNaN(falling) || valuetext::isNaN(rising))
                    return -Infinity;
                bound = std::min(bound, std::max(falling, rising));
            }
            return valuetext::isNaN(bound) ? -Infinity : bound;
        }

    private:
        struct Point {
            Corner corner;
            Value wanted;
            bool upper; // U3, else U4
        };
        const Goal* goal_;
        std::span<const SeriesValue> values_;
        Value sign_;                    // the supply's
        std::optional<Corner> nominal_; // the chain at its values, the loads' currents at the
                                        // middle of their ranges
        std::array<Point, 4> points_{};
        int count_ = 0;
    };

    Below below(const Chain& chain) const { return Below(*this, chain); }

    // How far a tap lies beyond its limit on the side away from U2 (away) or towards it, over the
    // scale of margins: a lower bound of the negated margin of a design whose window holds it;
    // −infinity where that side has no limit.
    Value pastLimit(Value tap, bool upperTap, bool away) const {
        const std::optional<Value>& low = upperTap ? goal_.U3low : goal_.U4low;
        const std::optional<Value>& high = upperTap ? goal_.U3high : goal_.U4high;
        if (away == (supply_ > 0))
            return high ? (tap - *high) / scale_ : -Infinity;
        return low ? (*low - tap) / scale_ : -Infinity;
    }

    // The wanted taps' deviations at the corners of the conditions where, for the usual
    // directions of the parts' effects, each tap is highest and lowest: points of the
    // guaranteed window, so the largest magnitude is a lower bound of the guaranteed figure, and
    // nearly always the figure itself. Infinite where a corner faults.
    Value cornerBound(const Chain& chain) const {
        Value bound = 0;
        Reach limits{-Infinity, Infinity};
        try {
            for (const Value side : {Value(1), Value(-1)}) {
                for (const bool upperTap : {true, false}) {
                    const Operating taps = corner(chain, side, upperTap);
                    bound = std::max(bound, deviation(taps));
                    againstLimits(limits, taps);
                }
            }
        } catch (const valuetext::FloatingPointError&) {
            return Infinity;
        }
        if (limited_)
            bound = limits.bound();
        return valuetext::isNaN(bound) ? Infinity : bound;
    }

    // How far a current lies from the range's middle by ratio, squared: 1 in the middle.
    Value offMiddle(Value current) const {
        const Value squared = current * current;
        return std::max(squared / middleSquared_, middleSquared_ / squared);
    }

    Chain chain(Value R1, Value R2, Value R3, Value R4, Value R5) const {
        return {goal_.U1, goal_.U2, R1, R2, R3, R4, R5};
    }

    // The fixed search's objective.
    std::span<const SeriesValue> values() const { return goal_.series.entries(); }
    Value bottomTap() const { return bottomTap_; }
    std::optional<Value> middleTap() const {
        return goal_.U3 && goal_.U4 ? goal_.U3 : std::nullopt;
    }
    // U4 = openU4 + (U3 − openU4) · belowU4 / (R3 + belowU4) with the loads at the middle of
    // their ranges (see Reduced): both taps as wanted where R3 = belowU4 · (U3 − U4) /
    // (U4 − openU4), with no loads bottom · (U3 / U4 − 1).
    Value idealMiddle(Value bottom) const {
        const Value unloaded = bottom * (*goal_.U3 / *goal_.U4 - 1);
        try {
            const Conditions& c = goal_.conditions;
            const Reduced r =
                Reduce(chain(0, 0, 0, 0, bottom), c.load3.resistance,
                       (c.load3.currentMin + c.load3.currentMax) / 2, c.load4.resistance,
                       (c.load4.currentMin + c.load4.currentMax) / 2);
            const Value ideal = r.belowU4 * (*goal_.U3 - *goal_.U4) / (*goal_.U4 - r.openU4);
            return ideal > 0 && valuetext::isFinite(ideal) ? ideal : unloaded;
        } catch (const valuetext::FloatingPointError&) {
            return unloaded;
        }
    }
    bool tapIsU4() const { return goal_.U4.has_value(); }
    Value currentMin() const { return goal_.currentMin; }
    Value currentMax() const { return goal_.currentMax; }
    Value current(const Chain& chain) const { return at(chain).current; }

    // The bottom resistor carries its tap within the admitted deviation (with limits, within
    // the bottom tap's limits widened by the admitted margin); each load's resistor draws its tap
    // within it too.
    std::pair<Value, Value> bottomRange(Value admitted) const {
        const auto [below, above] = bottomDeviations(admitted);
        const Value tap = magnitude(bottomTap_);
        const Value bottomCurrentMin = bottomCarries(above);
        const Value most = std::min((1 + above) * tap, bottomMost(admitted));
        return {std::max(Value(0), 1 - below) * tap / bottomCurrentMax_,
                bottomCurrentMin > 0 ? most / bottomCurrentMin : Infinity};
    }

    // With both taps, the largest middle resistor of a design whose negated margin is at most
    // admitted, where U3's limit away from U2 holds U4 (see bottomMost()): the bottom's current
    // runs through R3 too, and more with it what U4's load draws, so that U3 lies from U2 by at
    // least that current through R3 and R5.
    Value middleMost(Value bottom, Value admitted) const {
        const Value most = bottomMost(admitted);
        const Value carries = bottomCarries(bottomDeviations(admitted).second);
        if (!valuetext::isFinite(most) || !(carries > 0))
            return Infinity;
        return most / carries * (1 + search::Slack) - bottom;
    }

    // A lone limit of U3 away from U2 draws the designs' taps toward U2 (see bottomMost()).
    bool bestAtSmallest() const {
        const bool positive = supply_ > 0;
        return goal_.U3 && goal_.U4 && !goal_.U4low && !goal_.U4high &&
               (positive ? goal_.U3high && !goal_.U3low : goal_.U3low && !goal_.U3high);
    }

    // How far the bottom tap lies below and above its wanted value, as deviations, in a design
    // whose figure is within admitted.
    std::pair<Value, Value> bottomDeviations(Value admitted) const {
        if (!limited_)
            return {admitted, admitted};
        const bool U4 = goal_.U4.has_value();
        return search::admittedDeviations(bottomTap_, U4 ? goal_.U4low : goal_.U3low,
                                          U4 ? goal_.U4high : goal_.U3high, admitted, scale_);
    }

    // The least current through the bottom resistor where the taps lie at most above their
    // wanted values (as a deviation). Without a load's resistor none draws, however far its tap
    // may lie.
    Value bottomCarries(Value above) const {
        const Value byResistance = byResistance_ == 0 ? Value(0) : byResistance_ * (1 + above);
        return goal_.currentMin - drawnMost_ - byResistance;
    }

    // With both taps, the most U4 lies from U2 by U3's limit away from U2, in a design whose
    // negated margin is at most admitted. U4 lies between U3 and what U4's load leaves there
    // (see Reduced), which is on U2's side where that load never feeds U4 away from U2; and U3's
    // window, which holds the nominal U3, lies within its limit widened by admitted. Infinite
    // where nothing holds it so.
    Value bottomMost(Value admitted) const {
        const Value sign = supply_ < 0 ? -1 : 1;
        const Load& load4 = goal_.conditions.load4;
        const std::optional<Value>& away = sign > 0 ? goal_.U3high : goal_.U3low;
        if (!limited_ || !goal_.U3 || !goal_.U4 || !away || sign * load4.currentMin < 0 ||
            sign * load4.currentMax < 0)
            return Infinity;
        return std::max(Value(0), sign * *away + admitted * scale_);
    }

    // The nominal U3 = openU3 + (supply − openU3) · belowU3 / (R1 + belowU3) runs from the supply
    // toward openU3 as R1 grows, and U4's limits stand for U3's through
    // U3 = openU4 + (U4 − openU4) · down / belowU4 (see Reduced).
    bool middleAdmits(Value bottom, Value middle, Value admitted) const {
        try {
            const Conditions& c = goal_.conditions;
            const auto atMiddle = [](const Load& load) {
                return (load.currentMin + load.currentMax) / 2;
            };
            const Reduced r = Reduce(chain(0, 0, middle, 0, bottom), c.load3.resistance,
                                     atMiddle(c.load3), c.load4.resistance, atMiddle(c.load4));
            const Value widen = admitted * scale_;
            const auto lowest = [&](const std::optional<Value>& v) {
                return v ? *v - widen : -Infinity;
            };
            const auto highest = [&](const std::optional<Value>& v) {
                return v ? *v + widen : Infinity;
            };
            const auto asU3 = [&](Value U4) {
                return valuetext::isFinite(U4) ? r.openU4 + (U4 - r.openU4) * r.down / r.belowU4
                                               : U4;
            };
            const auto R1for = [&](Value U3) {
                return r.belowU3 * (supply_ - U3) / (U3 - r.openU3);
            };
            search::R1Range R1s;
            R1s.narrow(supply_, r.openU3, lowest(goal_.U3low), highest(goal_.U3high), R1for);
            R1s.narrow(supply_, r.openU3, asU3(lowest(goal_.U4low)), asU3(highest(goal_.U4high)),
                       R1for);
            return !R1s.empty();
        } catch (const valuetext::FloatingPointError&) {
            return true; // the search's own evaluation decides
        }
    }

    std::optional<std::pair<Design, Rank>> assess(const Chain& chain) const {
        std::optional<Design> design = build(chain, chain, goal_.conditions);
        if (!design || !inRange(design->current))
            return std::nullopt;
        design->power = LoadedPowers(chain, goal_.conditions.load3, goal_.conditions.load4)
                            .value_or(std::array<Value, 5>{});
        const Rank rank{limited_ ? -design->margin : design->guaranteed, design->deviation,
                        offMiddle(design->current)};
        return std::pair(std::move(*design), rank);
    }

private:
    // The taps of one corner against their limits: each tap falls as R1 grows where the supply
    // is positive.
    void againstLimits(Reach& reach, const Operating& taps) const {
        const bool falls = supply_ > 0;
        if (goal_.U3)
            reach.against(taps.U3, goal_.U3low, goal_.U3high, scale_, falls);
        if (goal_.U4)
            reach.against(taps.U4, goal_.U4low, goal_.U4high, scale_, falls);
    }

    DesignGoal goal_;
    Value supply_;
    Value middleSquared_;
    Value bottomTap_;
    bool limited_;
    Value scale_; // the bottom wanted tap's size: margins are told over it
    Value spread_; // each part's
    Value bottomCurrentMax_ = 0;
    Value drawnMost_ = 0, byResistance_ = 0; // the loads' most current, and their resistors' at
                                             // the wanted taps
};

// A fixed resistor and a trimmer in series that must make up a sum anywhere from low to high,
// and their trimmer's setting (0 to 1) for the sum wanted.
struct Side {
    const SeriesValue* fixed;
    const SeriesValue* trimmer;
    Value offMiddle; // |setting - 1/2|
};

bool sideBefore(const Side& x, const Side& y) {
    if (x.offMiddle != y.offMiddle)
        return x.offMiddle < y.offMiddle;
    return x.trimmer->ohms < y.trimmer->ohms;
}

// The trimmers: 1, 2 and 5 x 10^n from 10 ohm to 1 Mohm.
std::span<const SeriesValue> trimmerValues() {
    static const std::vector<SeriesValue> values = [] {
        std::vector<SeriesValue> all;
        for (std::uint64_t decade = 10; decade <= 100000; decade *= 10) {
            for (const std::uint64_t step : {1, 2, 5})
                all.push_back({Value(decade * step), MicrohmKey(Value(decade * step))});
        }
        all.push_back({Value(1000000), MicrohmKey(1000000)});
        return all;
    }();
    return values;
}

// What a side must make up: the sums the box of taps asks for at nominal values, and those the
// wanted taps ask for at the corners of the conditions, where the fixed part itself lies within
// its spread.
struct SideNeeds {
    Value boxLow = Infinity, wanted = 0, boxHigh = 0;
    Value cornerLow = Infinity, cornerHigh = 0;

    void box(Value sum) {
        boxLow = std::min(boxLow, sum);
        boxHigh = std::max(boxHigh, sum);
    }
    void corner(Value sum) {
        cornerLow = std::min(cornerLow, sum);
        cornerHigh = std::max(cornerHigh, sum);
    }
};

// Every fixed value and trimmer that make up what the side needs, ordered by how near
// mid-travel the trimmer stands for the wanted sum, then the smaller trimmer first. At a corner
// the fixed part may lie at the top of its spread and the trimmer at the bottom of its own.
// The rest is at least what the chain holds besides the side, so a fixed part below 1 % of its
// side and the rest is no part of any design.
std::vector<Side> sides(std::span<const SeriesValue> values, const SideNeeds& needs, Value spread,
                        Value rest) {
    std::vector<Side> found;
    if (!(needs.boxLow > 0) || !valuetext::isFinite(needs.boxHigh) ||
        !valuetext::isFinite(needs.cornerHigh))
        return found;
    for (const SeriesValue& fixed : values) {
        if (fixed.ohms > needs.boxLow || fixed.ohms * (1 + spread) > needs.cornerLow)
            break;
        for (const SeriesValue& trimmer : trimmerValues()) {
            if (fixed.ohms * 100 < fixed.ohms + trimmer.ohms + rest)
                break;
            if (fixed.ohms + trimmer.ohms >= needs.boxHigh &&
                (fixed.ohms + trimmer.ohms) * (1 - spread) >= needs.cornerHigh)
                found.push_back(
                    {&fixed, &trimmer,
                     magnitude((needs.wanted - fixed.ohms) / trimmer.ohms - Value(0.5L))});
        }
    }
    std::ranges::sort(found, sideBefore);
    return found;
}

// Whether sides() would give one whose trimmer stands no further than bound from mid-travel,
// told without making them all: with a trimmer t only the fixed values from
// wanted − t · (1/2 + bound) to wanted − t · (1/2 − bound) can, and each of those is put to
// sides()'s own tests (a trimmer's sum too large for a fixed part fails every larger one as well).
bool anySideWithin(std::span<const SeriesValue> values, const SideNeeds& needs, Value spread,
                   Value rest, Value bound) {
    if (!(needs.boxLow > 0) || !valuetext::isFinite(needs.boxHigh) ||
        !valuetext::isFinite(needs.cornerHigh))
        return false;
    if (!valuetext::isFinite(bound) || !valuetext::isFinite(needs.wanted))
        return true;
    // Where sides() stops looking at fixed values.
    const auto end = std::ranges::partition_point(values, [&](const SeriesValue& fixed) {
        return !(fixed.ohms > needs.boxLow || fixed.ohms * (1 + spread) > needs.cornerLow);
    });
    for (const SeriesValue& trimmer : trimmerValues()) {
        const Value room = 1e-9L * (magnitude(needs.wanted) + trimmer.ohms);
        const Value low = needs.wanted - trimmer.ohms * (Value(0.5L) + bound) - room;
        const Value high = needs.wanted - trimmer.ohms * (Value(0.5L) - bound) + room;
        for (auto fixed =
                 std::ranges::lower_bound(values.begin(), end, low, {}, &SeriesValue::ohms);
             fixed != end && fixed->ohms <= high; ++fixed) {
            if (fixed->ohms * 100 < fixed->ohms + trimmer.ohms + rest)
                continue;
            if (fixed->ohms + trimmer.ohms >= needs.boxHigh &&
                (fixed->ohms + trimmer.ohms) * (1 - spread) >= needs.cornerHigh &&
                !(magnitude((needs.wanted - fixed->ohms) / trimmer.ohms - Value(0.5L)) > bound))
                return true;
        }
    }
    return false;
}

// A trimmed design's sums for given taps. With the taps fixed, every current follows: through
// R3 from the taps' difference, below U4 that less U4's load, above U3 that and U3's load. So
// the sum above U3 (R1 + R2) and below U4 (R4 + R5) have closed forms, each monotonic in each
// tap, resistor, the supply and the loads' currents.
struct Taps {
    Value supply, U3, U4;
    Value current3, current4; // drawn by the loads besides their resistors
};

// Both taps wanted, R3 between them.
std::pair<Value, Value> bothSums(const Taps& t, Value R3, const Conditions& c) {
    const Value middle = (t.U3 - t.U4) / R3;
    const Load load3{c.load3.resistance, t.current3, t.current3};
    const Load load4{c.load4.resistance, t.current4, t.current4};
    const Value above = (t.supply - t.U3) / (middle + drawn(load3, t.U3));
    const Value below = t.U4 / (middle - drawn(load4, t.U4));
    return {above, below};
}

// Only U4 wanted: R1 above, both loads on the one tap.
Value belowSum(const Taps& t, Value R1, const Conditions& c) {
    const Load load3{c.load3.resistance, t.current3, t.current3};
    const Load load4{c.load4.resistance, t.current4, t.current4};
    return t.U4 / ((t.supply - t.U4) / R1 - drawn(load3, t.U4) - drawn(load4, t.U4));
}

// Only U3 wanted: R3 below down to U2.
Value aboveSum(const Taps& t, Value R3, const Conditions& c) {
    const Load load3{c.load3.resistance, t.current3, t.current3};
    return (t.supply - t.U3) / (t.U3 / R3 + drawn(load3, t.U3));
}

// The trimmed search. A trimmer's setting for a pair of taps has a closed form (see Taps), so a
// box of taps, and the wanted taps under every corner of the conditions, are reached when the
// extreme sums are. The parts above and below the taps are then independent choices, one fixed
// value and one trimmer each; what couples them (the current over the travel, the fixed parts'
// share of the total) is checked on each pair.
class TrimmedSearch {
public:
    TrimmedSearch(const Goal& goal, Value adjust, std::size_t count, std::stop_token stop,
                  Progress* progress)
        : goal_(goal), stop_(std::move(stop)), progress_(progress), adjust_(adjust),
          spread_(PartSpread(goal.conditions())), best_(count), values_(goal->series.entries()) {
        // Trimming takes out the parts' tolerance; what drifts after it does not.
        trimmed_ = goal.conditions();
        trimmed_.tolerance = 0;
    }

    std::vector<Design> run() && {
        const Value supply = goal_.supply();
        if (goal_->U3 && goal_->U4)
            bothTaps(*goal_->U3 / supply, *goal_->U4 / supply);
        else if (goal_->U4)
            onlyU4(*goal_->U4 / supply);
        else
            onlyU3(*goal_->U3 / supply);
        if (!stop_.stop_requested())
            Advance(progress_, 1);
        return std::move(best_).designs();
    }

private:
    // The taps at nominal values: the wanted ones, or a corner of the box around them.
    Taps nominal(Value U3, Value U4) const {
        const Conditions& c = goal_.conditions();
        return {goal_.supply(), U3, U4, (c.load3.currentMin + c.load3.currentMax) / 2,
                (c.load4.currentMin + c.load4.currentMax) / 2};
    }

    // Calls visit(taps, factor) for the wanted taps at every corner of the supply and the loads'
    // currents, with the spread's factors for a resistor.
    template <typename Visit> void corners(Visit visit) const {
        const Conditions& c = goal_.conditions();
        const Value U3 = goal_->U3.value_or(0), U4 = goal_->U4.value_or(0);
        for (const Value s : {1 - c.supplyTolerance, 1 + c.supplyTolerance}) {
            for (const Value I3 : {c.load3.currentMin, c.load3.currentMax}) {
                for (const Value I4 : {c.load4.currentMin, c.load4.currentMax}) {
                    for (const Value f : {1 - spread_, 1 + spread_})
                        visit(Taps{goal_.supply() * s, U3, U4, I3, I4}, f);
                }
            }
        }
    }

    std::array<Value, 2> boxOf(Value wanted) const {
        return {wanted * (1 - adjust_), wanted * (1 + adjust_)};
    }

    // Visits each value whose current is in range, ascending, until asked to stop; the share of
    // those visited is the search's progress.
    template <typename Carries, typename Visit> void walk(Carries carries, Visit visit) {
        std::size_t count = 0, visited = 0;
        for (const SeriesValue& value : values_)
            count += carries(value.ohms) ? 1 : 0;
        for (const SeriesValue& value : values_) {
            if (Stopping(stop_, progress_))
                return;
            if (!carries(value.ohms))
                continue;
            visit(value);
            Advance(progress_, static_cast<double>(++visited) / static_cast<double>(count));
        }
    }

    void bothTaps(Value a, Value b) {
        // Every corner keeps U3 above U4 and below the supply, or no R3 reaches the box.
        if (!(a * (1 - adjust_) > b * (1 + adjust_)) || !(a * (1 + adjust_) < 1) ||
            !(b * (1 - adjust_) > 0))
            return;
        const Value U3 = *goal_->U3, U4 = *goal_->U4;
        // The current through R1 at the wanted taps: through R3, and what U3's load draws.
        const Taps wanted = nominal(U3, U4);
        const Load load3{goal_.conditions().load3.resistance, wanted.current3, wanted.current3};
        walk([&](Value R3) { return goal_.inRange((U3 - U4) / R3 + drawn(load3, U3)); },
             [&](const SeriesValue& R3) {
                 const auto [wantedAbove, wantedBelow] =
                     bothSums(nominal(U3, U4), R3.ohms, goal_.conditions());
                 const Value most =
                     mostMargin(goal_.chain(wantedAbove, 0, R3.ohms, 0, wantedBelow));
                 if (shutOut(most))
                     return;
                 SideNeeds above, below;
                 above.wanted = wantedAbove;
                 below.wanted = wantedBelow;
                 for (const Value u3 : boxOf(U3)) {
                     for (const Value u4 : boxOf(U4)) {
                         const auto [up, down] =
                             bothSums(nominal(u3, u4), R3.ohms, goal_.conditions());
                         above.box(up);
                         below.box(down);
                     }
                 }
                 corners([&](const Taps& taps, Value f) {
                     const auto [up, down] = bothSums(taps, R3.ohms * f, goal_.conditions());
                     above.corner(up);
                     below.corner(down);
                 });
                 // No pair can enter unless each side has one that can.
                 if (!anySideWithin(values_, above, spread_, R3.ohms + below.wanted,
                                    best_.bound()) ||
                     !anySideWithin(values_, below, spread_, R3.ohms + above.wanted, best_.bound()))
                     return;
                 combine(sides(values_, above, spread_, R3.ohms + below.wanted), &R3,
                         sides(values_, below, spread_, R3.ohms + above.wanted), most);
             });
    }

    void onlyU4(Value b) {
        if (!(b * (1 - adjust_) > 0) || !(b * (1 + adjust_) < 1))
            return;
        const Value U4 = *goal_->U4;
        walk(
            [&](Value R1) { return goal_.inRange((goal_.supply() - U4) / R1); },
            [&](const SeriesValue& R1) {
                SideNeeds below;
                below.wanted = belowSum(nominal(0, U4), R1.ohms, goal_.conditions());
                const Value most = mostMargin(goal_.chain(R1.ohms, 0, 0, 0, below.wanted));
                if (shutOut(most))
                    return;
                for (const Value u4 : boxOf(U4))
                    below.box(belowSum(nominal(0, u4), R1.ohms, goal_.conditions()));
                corners([&](const Taps& taps, Value f) {
                    below.corner(belowSum(taps, R1.ohms * f, goal_.conditions()));
                });
                if (!anySideWithin(values_, below, spread_, R1.ohms, best_.bound()))
                    return;
                const TopShare top = topShare(R1.ohms, 0, 0);
                for (const Side& side : sides(values_, below, spread_, R1.ohms)) {
                    if (side.offMiddle > best_.bound())
                        break;
                    if (turnedAway(top, 0, bottomShare(side.trimmer->ohms, side.fixed->ohms, 0)))
                        continue;
                    if (!offer(goal_.chain(R1.ohms, 0, 0, side.trimmer->ohms, side.fixed->ohms),
                               Key{R1.microhms, 0, 0, side.trimmer->microhms, side.fixed->microhms},
                               side.offMiddle, side.trimmer->ohms, most))
                        break;
                }
            });
    }

    void onlyU3(Value a) {
        if (!(a * (1 - adjust_) > 0) || !(a * (1 + adjust_) < 1))
            return;
        const Value U3 = *goal_->U3;
        const Taps wanted = nominal(U3, 0);
        const Load load3{goal_.conditions().load3.resistance, wanted.current3, wanted.current3};
        walk(
            [&](Value R3) { return goal_.inRange(U3 / R3 + drawn(load3, U3)); },
            [&](const SeriesValue& R3) {
                SideNeeds above;
                above.wanted = aboveSum(nominal(U3, 0), R3.ohms, goal_.conditions());
                const Value most = mostMargin(goal_.chain(above.wanted, 0, R3.ohms, 0, 0));
                if (shutOut(most))
                    return;
                for (const Value u3 : boxOf(U3))
                    above.box(aboveSum(nominal(u3, 0), R3.ohms, goal_.conditions()));
                corners([&](const Taps& taps, Value f) {
                    above.corner(aboveSum(taps, R3.ohms * f, goal_.conditions()));
                });
                if (!anySideWithin(values_, above, spread_, R3.ohms, best_.bound()))
                    return;
                const BottomShare bottom = bottomShare(0, 0, R3.ohms);
                for (const Side& side : sides(values_, above, spread_, R3.ohms)) {
                    if (side.offMiddle > best_.bound())
                        break;
                    if (turnedAway(topShare(side.fixed->ohms, side.trimmer->ohms, R3.ohms), R3.ohms,
                                   bottom))
                        continue;
                    if (!offer(goal_.chain(side.fixed->ohms, side.trimmer->ohms, R3.ohms, 0, 0),
                               Key{side.fixed->microhms, side.trimmer->microhms, R3.microhms, 0, 0},
                               side.offMiddle, side.trimmer->ohms, most))
                        break;
                }
            });
    }

    // What offer() asks of a pair of sides besides their settings, each side's share known
    // alone: every fixed part at least 1 % of the total, and the current through R1 within range
    // at both ends of the travel. The loads see the chain below U3 as a source behind a
    // resistance (see Reduced) that depends on R3 and the bottom side alone, so the current is
    // |supply − openU3| / (above + belowU3): at most currentMax with both trimmers at 0 where
    // R1 + belowU3 is at least |supply − openU3| / currentMax, at least currentMin at full travel
    // where R1 + R2 + belowU3 is at most |supply − openU3| / currentMin. A pair is turned away
    // here only where it misses one of these by a margin far beyond the rounding of either
    // computation; offer() decides every other. Few pairs meet them all, so each top side looks
    // only at the bottom sides that meet the condition it misses most often.
    static inline const Value Margin = 1e-12L;

    // A bottom side's share: the pair is turned away where R1 < leastR1, R1 + R2 > mostAbove,
    // R1 + R2 + R3 > mostRest, and where its sum exceeds what the top side leaves (TopShare).
    // A figure that is no number turns nothing away.
    struct BottomShare {
        Value leastR1 = -Infinity, mostAbove = Infinity, mostRest = Infinity, sum = 0;
    };
    struct TopShare {
        Value R1, above, mostBelow; // R1 + R2; the most R4 + R5 that leaves R1 and R3 1 %
    };

    static Value orElse(Value v, Value instead) { return valuetext::isNaN(v) ? instead : v; }

    // Of R4 and R5 below R3 (each 0 where the goal has none), R3 being given.
    BottomShare bottomShare(Value R4, Value R5, Value R3) const {
        const Conditions& c = goal_.conditions();
        const Value I3 = (c.load3.currentMin + c.load3.currentMax) / 2;
        const Value I4 = (c.load4.currentMin + c.load4.currentMax) / 2;
        BottomShare share;
        share.sum = R4 + R5;
        if (R5 != 0)
            share.mostRest =
                orElse(100 * R5 - share.sum + Margin * (100 * R5 + share.sum), Infinity);
        try {
            const Reduced zero = Reduce(goal_.chain(0, 0, R3, 0, R5), c.load3.resistance, I3,
                                        c.load4.resistance, I4);
            const Reduced full = Reduce(goal_.chain(0, 0, R3, R4, R5), c.load3.resistance, I3,
                                        c.load4.resistance, I4);
            const Value least = magnitude(goal_.supply() - zero.openU3) / goal_->currentMax;
            const Value most = magnitude(goal_.supply() - full.openU3) / goal_->currentMin;
            share.leastR1 =
                orElse(least - zero.belowU3 - Margin * (least + zero.belowU3), -Infinity);
            share.mostAbove =
                orElse(most - full.belowU3 + Margin * (most + full.belowU3), Infinity);
        } catch (const valuetext::FloatingPointError&) {
        }
        return share;
    }

    // Of R1 and R2 (0 where the goal has none) above R3 (0 where it has none).
    static TopShare topShare(Value R1, Value R2, Value R3) {
        const Value above = R1 + R2;
        const auto left = [&](Value part) {
            return part == 0 ? Infinity
                             : orElse(100 * part - above - R3 + Margin * (100 * part + above + R3),
                                      Infinity);
        };
        return {R1, above, std::min(left(R1), left(R3))};
    }

    static bool turnedAway(const TopShare& up, Value R3, const BottomShare& down) {
        return up.R1 < down.leastR1 || up.above > down.mostAbove || up.above + R3 > down.mostRest ||
               down.sum > up.mostBelow;
    }

    // The bottom sides ordered by each of their shares, most admitting first, so that those
    // meeting one condition of a top side are a leading run.
    struct BottomOrders {
        std::vector<std::uint32_t> byLeastR1, byMostAbove, byMostRest, bySum;
    };

    static BottomOrders bottomOrders(const std::vector<BottomShare>& shares) {
        BottomOrders orders;
        std::vector<std::uint32_t> all(shares.size());
        std::iota(all.begin(), all.end(), 0);
        const auto ordered = [&](auto key, bool ascending) {
            std::vector<std::uint32_t> order = all;
            std::ranges::sort(order, [&](std::uint32_t x, std::uint32_t y) {
                return ascending ? key(shares[x]) < key(shares[y])
                                 : key(shares[y]) < key(shares[x]);
            });
            return order;
        };
        orders.byLeastR1 = ordered([](const BottomShare& s) { return s.leastR1; }, true);
        orders.byMostAbove = ordered([](const BottomShare& s) { return s.mostAbove; }, false);
        orders.byMostRest = ordered([](const BottomShare& s) { return s.mostRest; }, false);
        orders.bySum = ordered([](const BottomShare& s) { return s.sum; }, true);
        return orders;
    }

    // The bottom sides a top side is not turned away from, in their own order.
    static void pairable(const TopShare& up, Value R3, const std::vector<BottomShare>& shares,
                         const BottomOrders& orders, std::vector<std::uint32_t>& found) {
        // How many lead each order, meeting its condition.
        const auto run = [&](const std::vector<std::uint32_t>& order, auto meets) {
            return static_cast<std::size_t>(
                std::ranges::partition_point(order,
                                             [&](std::uint32_t i) { return meets(shares[i]); }) -
                order.begin());
        };
        const std::pair<std::size_t, const std::vector<std::uint32_t>*> runs[] = {
            {run(orders.byLeastR1, [&](const BottomShare& s) { return !(up.R1 < s.leastR1); }),
             &orders.byLeastR1},
            {run(orders.byMostAbove,
                 [&](const BottomShare& s) { return !(up.above > s.mostAbove); }),
             &orders.byMostAbove},
            {run(orders.byMostRest,
                 [&](const BottomShare& s) { return !(up.above + R3 > s.mostRest); }),
             &orders.byMostRest},
            {run(orders.bySum, [&](const BottomShare& s) { return !(s.sum > up.mostBelow); }),
             &orders.bySum},
        };
        const auto& [length, order] =
            *std::ranges::min_element(runs, {}, [](const auto& r) { return r.first; });
        found.clear();
        for (std::size_t k = 0; k < length; ++k) {
            const std::uint32_t i = (*order)[k];
            if (!turnedAway(up, R3, shares[i]))
                found.push_back(i);
        }
        std::ranges::sort(found);
    }

    void combine(const std::vector<Side>& above, const SeriesValue* R3,
                 const std::vector<Side>& below, Value mostMargin) {
        if (above.empty() || below.empty() || above.front().offMiddle > best_.bound())
            return;
        // The bound only falls: no bottom side beyond the first one above it is offered.
        std::size_t within = 0;
        while (within < below.size() && !(below[within].offMiddle > best_.bound()))
            ++within;
        std::vector<BottomShare> shares;
        shares.reserve(within);
        for (std::size_t i = 0; i < within; ++i)
            shares.push_back(bottomShare(below[i].trimmer->ohms, below[i].fixed->ohms, R3->ohms));
        const BottomOrders orders = bottomOrders(shares);
        std::vector<std::uint32_t> found;
        for (const Side& up : above) {
            if (up.offMiddle > best_.bound() || Stopping(stop_, progress_))
                return;
            pairable(topShare(up.fixed->ohms, up.trimmer->ohms, R3->ohms), R3->ohms, shares, orders,
                     found);
            for (const std::uint32_t i : found) {
                const Side& down = below[i];
                if (!offer(goal_.chain(up.fixed->ohms, up.trimmer->ohms, R3->ohms,
                                       down.trimmer->ohms, down.fixed->ohms),
                           Key{up.fixed->microhms, up.trimmer->microhms, R3->microhms,
                               down.trimmer->microhms, down.fixed->microhms},
                           std::max(up.offMiddle, down.offMiddle),
                           up.trimmer->ohms + down.trimmer->ohms, mostMargin))
                    break;
            }
        }
    }

    // The settings that give the wanted taps at nominal values.
    std::pair<Value, Value> settings(const Chain& chain) const {
        const Value U3 = goal_->U3.value_or(0), U4 = goal_->U4.value_or(0);
        const Taps taps = nominal(U3, U4);
        const Conditions& c = goal_.conditions();
        if (goal_->U3 && goal_->U4) {
            const auto [above, below] = bothSums(taps, chain.R3, c);
            return {above - chain.R1, below - chain.R5};
        }
        if (goal_->U4)
            return {0, belowSum(taps, chain.R1, c) - chain.R5};
        return {aboveSum(taps, chain.R3, c) - chain.R1, 0};
    }

    // Whether a design this far from mid-travel could still enter; mostMargin bounds its margin.
    bool offer(const Chain& chain, const Key& key, Value offMiddle, Value trimmers,
               Value mostMargin) {
        if (offMiddle > best_.bound())
            return false;
        try {
            // No fixed part a mere stand-in: each at least 1 % of the whole.
            const Value total = chain.R1 + chain.R2 + chain.R3 + chain.R4 + chain.R5;
            for (const Value fixed : {chain.R1, chain.R3, chain.R5}) {
                if (fixed != 0 && fixed < total / 100)
                    return true;
            }
            // The current over the whole travel: largest with both trimmers at 0.
            const Span current{
                magnitude(goal_.at(goal_.chain(chain.R1, chain.R2, chain.R3, chain.R4, chain.R5))
                              .current),
                magnitude(goal_.at(goal_.chain(chain.R1, 0, chain.R3, 0, chain.R5)).current)};
            if (!goal_.inRange(current.low) || !goal_.inRange(current.high))
                return true;
            const auto [R2, R4] = settings(chain);
            Chain set = chain;
            set.R2 = R2;
            set.R4 = R4;
            const Value offCurrent = goal_.offMiddle(goal_.at(set).current);
            // What follows costs a window and the peaks: only for a design that can enter.
            if (!best_.admits({first(mostMargin, offMiddle), trimmers, offCurrent}))
                return true;
            // The peaks before the window, which costs more and is no use without them.
            const auto travel =
                TrimmerTravel(chain, goal_.conditions().load3, goal_.conditions().load4);
            if (!travel || !travel->peak)
                return true;
            std::optional<Design> design = goal_.build(chain, set, trimmed_);
            if (!design)
                return true;
            design->power = *travel->peak;
            design->trimming = Trimming{R2, R4, magnitudes(travel->window.current)};
            best_.offer({*design,
                         {first(design->margin, offMiddle), trimmers, offCurrent},
                         key,
                         figures(*design)});
        } catch (const valuetext::FloatingPointError&) {
        }
        return true;
    }

    // What ranks a design first: one that misses a limit follows every one that meets them all
    // (offMiddle is at most 1/2), the least miss first. It never rises as the margin grows.
    Value first(Value margin, Value offMiddle) const {
        return goal_.limited() && margin < 0 ? 1 - margin : offMiddle;
    }

    // The most margin of a design whose chain, set, makes up the sums of this one above U3 and
    // below U4 (R2 = R4 = 0). A fixed part and its trimmer meet the window only through their
    // sum, and every corner of this chain is, to the rounding, one of that design's (both parts
    // at the same end of their spread): its window holds this one's. Infinite without limits, or
    // where this chain has no window.
    Value mostMargin(const Chain& sums) const {
        if (!goal_.limited())
            return Infinity;
        const std::optional<Design> design = goal_.build(sums, sums, trimmed_);
        return design ? design->margin + goal_.marginRounding() : Infinity;
    }

    // Whether no design whose margin is at most mostMargin can enter, wherever its trimmers.
    bool shutOut(Value mostMargin) const { return !best_.admits({first(mostMargin, 0), 0, 0}); }

    // What the page shows of a trimmed design, to four figures: designs alike in all of it are
    // one design to the user.
    static Key figures(const Design& design) {
        const auto rounded = [](Value v) {
            const Value size = magnitude(v);
            if (!(size > 0) || !valuetext::isFinite(size))
                return std::uint64_t(0);
            // Four significant figures and the decade, packed.
            int decade = 0;
            Value scaled = size;
            while (scaled >= 10000) {
                scaled /= 10;
                ++decade;
            }
            while (scaled < 1000) {
                scaled *= 10;
                --decade;
            }
            return (static_cast<std::uint64_t>(decade + 512) << 16) |
                   static_cast<std::uint64_t>(std::llround(static_cast<double>(scaled)));
        };
        const Trimming& t = *design.trimming;
        const Chain& c = design.chain;
        return {c.R2 == 0 ? 0 : rounded(c.R2) ^ (rounded(t.R2 / c.R2) << 32),
                c.R4 == 0 ? 0 : rounded(c.R4) ^ (rounded(t.R4 / c.R4) << 32),
                rounded(t.current.low), rounded(t.current.high),
                rounded(*std::ranges::max_element(design.power))};
    }

    const Goal& goal_;
    std::stop_token stop_;
    Progress* progress_;
    Value adjust_;
    Value spread_;
    Conditions trimmed_;
    Best<Design> best_;
    std::span<const SeriesValue> values_;
};

} // namespace

Chain AsSet(const Design& design) {
    Chain set = design.chain;
    if (design.trimming) {
        set.R2 = design.trimming->R2;
        set.R4 = design.trimming->R4;
    }
    return set;
}

GoalFault CheckGoal(const DesignGoal& goal) {
    if (!goal.U3 && !goal.U4)
        return GoalFault::NoTap;
    const Value supply = goal.U1 - goal.U2;
    if (!valuetext::isFinite(supply) || supply == 0)
        return GoalFault::NoSupply;
    if (!(goal.currentMin > 0) || !(goal.currentMin <= goal.currentMax) ||
        !valuetext::isFinite(goal.currentMax))
        return GoalFault::NoCurrentRange;
    const auto ratio = [&](const std::optional<Value>& tap) { return *tap / supply; };
    if (goal.U4 && !(ratio(goal.U4) > 0 && ratio(goal.U4) < 1))
        return GoalFault::U4OutOfReach;
    if (goal.U3 && !(ratio(goal.U3) > (goal.U4 ? ratio(goal.U4) : Value(0)) && ratio(goal.U3) < 1))
        return GoalFault::U3OutOfReach;
    for (const auto& [wanted, low, high] : {std::tuple(goal.U3, goal.U3low, goal.U3high),
                                            std::tuple(goal.U4, goal.U4low, goal.U4high)}) {
        if ((low && !valuetext::isFinite(*low)) || (high && !valuetext::isFinite(*high)))
            return GoalFault::NoNumber;
        if (!wanted && (low || high))
            return GoalFault::LimitWithoutTap;
        if (low && high && *low > *high)
            return GoalFault::LimitsCrossed;
        if (wanted && ((low && *wanted < *low) || (high && *wanted > *high)))
            return GoalFault::OutsideLimits;
    }
    // Parts from 1 mohm to 1 Tohm: a chain of at most three takes from 1 mohm to 3 Tohm, and no
    // part is less than 1e-15 of it. A goal beyond that has no answer, and a search for one would
    // only run long (taps and currents of 1e-316 can be typed).
    const Value total = valuetext::magnitude(supply);
    const Value share = goal.U3 && goal.U4
                            ? std::min(ratio(goal.U4), ratio(goal.U3) - ratio(goal.U4))
                            : ratio(goal.U3 ? goal.U3 : goal.U4);
    const Value top = 1 - ratio(goal.U3 ? goal.U3 : goal.U4);
    if (!(total / goal.currentMax <= Value(3e12L)) || !(total / goal.currentMin >= Value(1e-3L)) ||
        !(share >= Value(1e-15L)) || !(top >= Value(1e-15L)))
        return GoalFault::BeyondParts;
    const Conditions& c = goal.conditions;
    try {
        const Value spread = PartSpread(c);
        if (!(spread >= 0 && spread < 1) || !(c.supplyTolerance >= 0 && c.supplyTolerance < 1))
            return GoalFault::NoGuarantee;
        // What R1 must carry for the loads alone, the chain below the taps aside. With only U4
        // wanted both loads sit on its tap; with only U3, U4's is at U2 and takes nothing.
        const Value U3 = goal.U3 ? *goal.U3 : *goal.U4;
        const Value demand = drawn(c.load3, U3) + (goal.U4 ? drawn(c.load4, *goal.U4) : Value(0));
        const Value sign = supply < 0 ? -1 : 1;
        if (!(sign * demand < goal.currentMax))
            return GoalFault::LoadTooHeavy;
        // A current drawn or fed in anywhere in its range that R1's whole current could not
        // carry: the tap would follow the load, not the chain (U4's load sits at U2 without U4).
        // A load resistance of 0 or less is a short, or a source: no chain sets that tap.
        const auto carried = [&](const Load& load) {
            return valuetext::magnitude(load.currentMin) < goal.currentMax &&
                   valuetext::magnitude(load.currentMax) < goal.currentMax &&
                   (!load.resistance || *load.resistance > 0);
        };
        if (!carried(c.load3) || (goal.U4 && !carried(c.load4)))
            return GoalFault::LoadTooHeavy;
    } catch (const valuetext::FloatingPointError&) {
        return GoalFault::NoNumber; // a temperature or a load that is no number
    }
    return GoalFault::None;
}

std::vector<Design> DesignDivider(const DesignGoal& goal, std::size_t count, std::stop_token stop,
                                  Progress* progress) {
    // No design asked for is no search: with nothing to fill, nothing would bound it.
    if (count == 0 || CheckGoal(goal) != GoalFault::None)
        return {};
    const Goal checked(goal);
    const Conditions& c = goal.conditions;
    if (search::currentBeyondEveryChain(goal.U1 - goal.U2,
                                        search::mostDrawn(c.load3) + search::mostDrawn(c.load4),
                                        goal.currentMax, checked.values()))
        return {};
    return search::FixedSearch<Goal>(checked, count, std::move(stop), progress).run();
}

std::vector<Design> DesignTrimmedDivider(const DesignGoal& goal, Value adjust, std::size_t count,
                                         std::stop_token stop, Progress* progress) {
    if (count == 0 || CheckGoal(goal) != GoalFault::None || !(adjust >= 0) || !(adjust < 1))
        return {};
    // With only U3 wanted U4 lies at U2, where a load of 0 ohms draws 0 / 0: no design has its
    // powers (PeakPowers), so none is offered, which a search would learn only by trying each.
    const std::optional<Value>& shorted = goal.conditions.load4.resistance;
    if (!goal.U4 && shorted && *shorted == 0)
        return {};
    const Goal checked(goal);
    return TrimmedSearch(checked, adjust, count, std::move(stop), progress).run();
}

} // namespace circuits
