// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Trips.h"

#include "Corners.h"
#include "FloatingPointError.h"
#include "Search.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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
          middleSquared_(goal.currentMin * goal.currentMax), spread_(PartSpread(goal.conditions)),
          scale_(magnitude(first_.supply)), supplyMax_(first_.supply) {
        for (const WantedTrip& wanted : goal.trips) {
            limited_ = limited_ || wanted.low || wanted.high;
            usesU3_ = usesU3_ || wanted.trip.tap == 3;
            if (magnitude(wanted.supply) > magnitude(supplyMax_))
                supplyMax_ = wanted.supply;
        }
        const bool tripLimits = limited_;
        limited_ = limited_ || goal.hysteresis || goal.tapMax;
        supplyMax_ = goal.supplyMax.value_or(supplyMax_);
        margins_ = limited_ && !(goal.tapMax && !tripLimits && !goal.hysteresis &&
                                 tapMaxMetAlike(*goal.tapMax));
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
        // With limits, the nominal supply lies within the bottom trip's limits widened by the
        // admitted margin.
        Value below = admitted, above = admitted;
        if (margins_) {
            if (!bottom_->low && !bottom_->high)
                return {0, Infinity};
            std::tie(below, above) = search::admittedDeviations(bottom_->supply, bottom_->low,
                                                                bottom_->high, admitted, scale_);
        }
        if (!(below < 1) && !(above < Infinity))
            return {0, Infinity};
        const Trip& trip = bottom_->trip;
        const Load& load3 = first_.trip.load3;
        const Load& load4 = first_.trip.load4;
        const bool U4 = tapIsU4_;
        // Pins that differ in resistance between the trips change the tap's line itself.
        if (load3.resistance != trip.load3.resistance || load4.resistance != trip.load4.resistance)
            return {0, Infinity};
        const Value ratio = first_.supply / bottom_->supply;
        const Value kLow = ratio / (1 + above), kHigh = below < 1 ? ratio / (1 - below) : Infinity;
        const Value m = std::max(magnitude(kLow - 1), magnitude(kHigh - 1));
        const Value V = magnitude(trip.reference.nominal);
        // The pins' currents that move the bottom tap's foot: the bottom trip's own, and where
        // the first trip's pins draw otherwise, the difference at the first trip's supply.
        const Value J = magnitude(MiddleCurrent(trip.load3)) +
                        (U4 ? magnitude(MiddleCurrent(trip.load4)) : 0) +
                        magnitude(MiddleCurrent(load3) - MiddleCurrent(trip.load3)) +
                        (U4 ? magnitude(MiddleCurrent(load4) - MiddleCurrent(trip.load4)) : 0);
        const Value spread = J == 0 ? Value(0) : J * std::max(m, Value(1));
        // At S1, with the first trip's pins: what they feed, what they draw.
        const Value sign = first_.supply < 0 ? -1 : 1;
        Value fed = 0, drawn = 0;
        bool resistive = load3.resistance.has_value();
        fed += std::max(Value(0), -sign * MiddleCurrent(load3));
        drawn += std::max(Value(0), sign * MiddleCurrent(load3));
        if (U4 || middleTap_) {
            fed += std::max(Value(0), -sign * MiddleCurrent(load4));
            drawn += std::max(Value(0), sign * MiddleCurrent(load4));
            resistive = resistive || load4.resistance.has_value();
        }
        const Value bottomCurrentMax = goal_.currentMax + fed;
        const Value bottomCurrentMin = goal_.currentMin - drawn;
        const Value low = V * kLow / (bottomCurrentMax + spread);
        const Value spare = bottomCurrentMin - spread;
        const Value high = !resistive && spare > 0 ? V * kHigh / spare : Infinity;
        return {low * (1 - search::Slack), high * (1 + search::Slack)};
    }

    // A trip at the corner where, for the usual directions of the parts' effects, its supply is
    // highest (side 1) or lowest (side −1): more above the tap, less below it, a higher
    // reference and more current drawn raise it. One of the corners of its guaranteed window.
    // Where the designs rank by their deviation first, the nominal trip, on either side.
    struct Corner {
        Chain chain;
        Value V, I3, I4; // the reference, the pins' currents
        std::optional<Value> supply(const Trip& t) const {
            return supplyFor(chain, t.tap, V, t.load3, I3, t.load4, I4);
        }
    };
    Corner corner(const Chain& chain, const Trip& t, Value side) const {
        if (limited_ && !margins_)
            return {chain, t.reference.nominal, MiddleCurrent(t.load3), MiddleCurrent(t.load4)};
        const Value up = 1 + side * spread_, down = 1 - side * spread_;
        // Either end of a range, however it is given.
        const auto current = [&](const Load& load) {
            return side > 0 ? std::max(load.currentMin, load.currentMax)
                            : std::min(load.currentMin, load.currentMax);
        };
        return {{chain.U1, chain.U2, chain.R1 * up, chain.R2 * up,
                 chain.R3 * (t.tap == 4 ? up : down), chain.R4 * down, chain.R5 * down},
                side > 0 ? t.reference.high : t.reference.low,
                current(t.load3),
                current(t.load4)};
    }

    // Each trip's supply at its corners (see corner()): points of the guaranteed window, and
    // nearly always its ends; each rises with R1, so the deviations are negated to fall.
    std::optional<Reach> reach(const Chain& chain) const {
        try {
            Reach reach{-Infinity, Infinity};
            for (const WantedTrip& wanted : goal_.trips) {
                for (const Value side : {Value(1), Value(-1)}) {
                    const auto supply = corner(chain, wanted.trip, side).supply(wanted.trip);
                    if (!supply)
                        return std::nullopt;
                    if (margins_) {
                        if (valuetext::isNaN(*supply))
                            return std::nullopt;
                        reach.against(*supply, wanted.low, wanted.high, scale_,
                                      first_.supply < 0);
                        continue;
                    }
                    const Value d = -off(*supply, wanted.supply);
                    if (valuetext::isNaN(d))
                        return std::nullopt;
                    reach.highest = std::max(reach.highest, d);
                    reach.lowest = std::min(reach.lowest, d);
                }
            }
            if (margins_ && goal_.tapMax && !tapMaxReach(chain, reach))
                return std::nullopt;
            return reach;
        } catch (const FloatingPointError&) {
            return std::nullopt;
        }
    }

    bool limited() const { return margins_; }

    // Each trip's nominal supply is a straight line in R1: the tap and what runs below it do
    // not depend on R1.
    bool middleAdmits(Value bottom, Value middle, Value admitted) const {
        const Value widen = admitted * scale_;
        search::R1Range R1s;
        for (const WantedTrip& wanted : goal_.trips) {
            if (!wanted.low && !wanted.high)
                continue;
            const auto atZero = TripSupply(chain(0, 0, middle, 0, bottom), wanted.trip);
            const auto atBottom = TripSupply(chain(bottom, 0, middle, 0, bottom), wanted.trip);
            if (!atZero || !atBottom)
                return true; // the search's own evaluation decides
            const Value perOhm = (*atBottom - *atZero) / bottom;
            R1s.narrow(*atZero, perOhm > 0 ? Infinity : perOhm < 0 ? -Infinity : *atZero,
                       wanted.low ? *wanted.low - widen : -Infinity,
                       wanted.high ? *wanted.high + widen : Infinity,
                       [&](Value supply) { return (supply - *atZero) / perOhm; });
        }
        return !R1s.empty();
    }

    // Each supply rises with R1, as the search takes it.
    class Below : public search::ChainByChain<TripObjective> {
    public:
        Below(const TripObjective& goal, const Chain& chain)
            : ChainByChain(goal, chain), goal_(goal), chain_(chain) {}
        Value beyond(bool larger, std::ptrdiff_t, std::ptrdiff_t, std::ptrdiff_t) const {
            return goal_.beyond(chain_, larger);
        }

    private:
        const TripObjective& goal_;
        Chain chain_;
    };
    Below below(const Chain& chain) const { return {*this, chain}; }

    // With trips at both taps, a lower bound of the figure (the negated margin, or the guaranteed
    // figure) of every design with this chain's bottom resistor (R5) and a middle one (R3) of its
    // value or beyond it (larger, or else smaller), whatever its R1 of the values. Without
    // limits, a trip's share of the guaranteed figure is its window's distance from the wanted
    // supply over that supply: the negated margin of a window whose lowest and highest limits
    // are both the wanted supply, told over the trip's own wanted supply.
    //
    // At a trip its tap stands at the reference V, so what runs below the tap is fixed, and each
    // corner's supply is a straight line in R1 (see middleAdmits()). With U4 at V, R3 carries
    // J = (V − openU4) / belowU4 (see Reduced), U3 = V + R3 · J, and the supply
    // U3 + R1 · (J + U3 / RL3 + I3) moves with R3 the way J's sign says. With U3 at V, the
    // supply V + R1 · (V / RL3 + I3 + (V − openU4) / (R3 + belowU4)) moves against it. Neither
    // sign depends on R1 or R3, so a corner past a limit (without limits, past its wanted supply
    // either way) the way R3 moves it lies further past it for every middle beyond, at every R1.
    // The least over R1 of the largest of those lines lies at an end of the values or where two of
    // them cross.
    Value beyond(const Chain& open, bool larger) const {
        const std::span<const SeriesValue> values = this->values();
        if (values.empty())
            return -Infinity;
        const Value first = values.front().ohms, width = values.back().ohms - first;
        struct Line {
            Value at, perOhm; // at the first value, and for each ohm beyond it
            Value over(Value x) const { return at + perOhm * x; }
        };
        std::vector<Line> lines;
        try {
            for (const WantedTrip& wanted : goal_.trips) {
                const Trip& t = wanted.trip;
                for (const Value side : {Value(1), Value(-1)}) {
                    Chain chain = open;
                    chain.R1 = first;
                    const Corner near = corner(chain, t, side);
                    chain.R1 = first + width;
                    const auto atFirst = near.supply(t);
                    const auto atLast = corner(chain, t, side).supply(t);
                    if (!atFirst || !atLast)
                        return -Infinity;
                    const Value openU4 =
                        Reduce(near.chain, t.load3.resistance, near.I3, t.load4.resistance, near.I4)
                            .openU4;
                    const Value J = near.V - openU4;
                    // A sign lost in the rounding says nothing.
                    if (!(magnitude(J) > search::Slack * (magnitude(near.V) + magnitude(openU4))))
                        continue;
                    const bool grows = (J > 0) == (t.tap == 4); // the supply, as R3 grows
                    // By how far the supply lies above a limit (sign 1) or below it (−1).
                    const auto past = [&](Value sign, Value limit, Value scale) {
                        if ((grows == (sign > 0)) == larger)
                            lines.push_back({sign * (*atFirst - limit) / scale,
                                             sign * (*atLast - *atFirst) / (scale * width)});
                    };
                    if (!margins_) {
                        past(1, wanted.supply, magnitude(wanted.supply));
                        past(-1, wanted.supply, magnitude(wanted.supply));
                    }
                    if (wanted.high)
                        past(1, *wanted.high, scale_);
                    if (wanted.low)
                        past(-1, *wanted.low, scale_);
                }
            }
        } catch (const FloatingPointError&) {
            return -Infinity;
        }
        if (lines.empty())
            return -Infinity;
        const auto largest = [&](Value x) {
            Value most = -Infinity;
            for (const Line& line : lines)
                most = std::max(most, line.over(x));
            return most;
        };
        Value least = std::min(largest(0), largest(width));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const Value x = (lines[j].at - lines[i].at) / (lines[i].perOhm - lines[j].perOhm);
                if (x > 0 && x < width)
                    least = std::min(least, largest(x));
            }
        }
        return valuetext::isNaN(least) ? -Infinity : least;
    }

    // The reach holds the corners already; a spread is never negative, a margin may be.
    Value cornerBound(const Chain&) const { return margins_ ? -Infinity : 0; }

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
            if (!atMost(design))
                return std::nullopt;
            if (limited_)
                design.margin = margin(design);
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
        const Value offMiddle = std::max(squared / middleSquared_, middleSquared_ / squared);
        // Where every design meets its limits by the same margin, the deviation ranks first.
        const Rank rank = margins_   ? Rank{-found->margin, found->deviation, offMiddle}
                          : limited_ ? Rank{found->deviation, offMiddle, 0}
                                     : Rank{found->guaranteed, found->deviation, offMiddle};
        return std::pair(std::move(*found), rank);
    }

private:
    // Whether every design meets a tap maximum by the same amount to the last bit, so that the
    // margin ranks none above another (a bound of it would prune nothing). A tap lies within the
    // highest supply of U2 but for what the pins feed or draw through at most the whole chain,
    // three of the largest values at their spread; twice that leaves room for its rounding.
    bool tapMaxMetAlike(Value tapMax) const {
        const std::span<const SeriesValue> values = this->values();
        if (values.empty())
            return false;
        Value pins = 0;
        for (const WantedTrip& wanted : goal_.trips)
            pins += search::mostDrawn(wanted.trip.load3) + search::mostDrawn(wanted.trip.load4);
        const Value farthest =
            magnitude(supplyMax_) + pins * 3 * values.back().ohms * (1 + spread_);
        return valuetext::isFinite(farthest) && tapMax - 2 * farthest == tapMax;
    }

    // The tap whose highest value tapMax bounds: U3 where a trip uses it (it lies above U4).
    int highestTap() const { return usesU3_ ? 3 : 4; }

    // The highest used tap at the highest supply, from the tap's line at one corner.
    std::optional<Value> tapAtMax(const Chain& corner, const Trip& t, Value I3, Value I4) const {
        const auto line = lineFor(corner, highestTap(), t.load3, I3, t.load4, I4);
        if (!line)
            return std::nullopt;
        return (supplyMax_ - line->atZero) / line->perVolt;
    }

    // The tap at the highest supply where it is highest for the usual directions of the parts'
    // effects (less above, more below, the pins' currents at either end): points of tapAtMax,
    // each falling as R1 grows.
    bool tapMaxReach(const Chain& chain, Reach& reach) const {
        const Value down = 1 - spread_, up = 1 + spread_;
        const bool U3 = highestTap() == 3;
        const Chain corner{chain.U1,      chain.U2,
                           chain.R1 * down, chain.R2 * down,
                           chain.R3 * (U3 ? up : down), chain.R4 * up,
                           chain.R5 * up};
        for (const WantedTrip& wanted : goal_.trips) {
            const Trip& t = wanted.trip;
            for (const Value I3 : Ends(t.load3.currentMin, t.load3.currentMax)) {
                for (const Value I4 : Ends(t.load4.currentMin, t.load4.currentMax)) {
                    const auto tap = tapAtMax(corner, t, I3, I4);
                    if (!tap || valuetext::isNaN(*tap))
                        return false;
                    reach.beyond((magnitude(*tap) - *goal_.tapMax) / scale_, true);
                }
            }
        }
        return true;
    }

    // The hysteresis where two trips share a tap, the taps and the power at the highest supply.
    bool atMost(TripDesign& design) const {
        const Chain& chain = design.chain;
        const bool shared = goal_.trips.size() == 2 &&
                            goal_.trips[0].trip.tap == goal_.trips[1].trip.tap;
        std::optional<Span> hysteresis, taps;
        bool none = false;
        const auto widen = [](std::optional<Span>& span, Value low, Value high) {
            span = span ? Span{std::min(span->low, low), std::max(span->high, high)}
                        : Span{low, high};
        };
        // The parts' corners alone: each trip's pins and reference on their own within each.
        ForEachCorner(chain, spread_, Load{}, Load{}, [&](const Chain& corner, Value, Value) {
            std::vector<Span> supplies;
            for (const WantedTrip& wanted : goal_.trips) {
                const Trip& t = wanted.trip;
                std::optional<Span> supply;
                for (const Value I3 : Ends(t.load3.currentMin, t.load3.currentMax)) {
                    for (const Value I4 : Ends(t.load4.currentMin, t.load4.currentMax)) {
                        const auto line = lineFor(corner, t.tap, t.load3, I3, t.load4, I4);
                        const auto tap = tapAtMax(corner, t, I3, I4);
                        if (!line || !tap) {
                            none = true;
                            return;
                        }
                        widen(taps, *tap, *tap);
                        for (const Value V : Ends(t.reference.low, t.reference.high))
                            widen(supply, line->at(V), line->at(V));
                    }
                }
                supplies.push_back(*supply);
            }
            if (shared)
                widen(hysteresis, supplies[0].low - supplies[1].high,
                      supplies[0].high - supplies[1].low);
        });
        if (none || !taps)
            return false;
        design.hysteresis = hysteresis;
        design.tapAtMax = *taps;
        Chain atMax = chain;
        atMax.U1 = chain.U2 + supplyMax_;
        const auto powers = LoadedPowers(atMax, first_.trip.load3, first_.trip.load4);
        design.powerAtMax = powers ? *std::ranges::max_element(*powers) : Value(0);
        return true;
    }

    Value margin(const TripDesign& design) const {
        Value by = Infinity;
        for (std::size_t i = 0; i < goal_.trips.size(); ++i)
            by = std::min(by, search::within(design.window[i], goal_.trips[i].low,
                                             goal_.trips[i].high));
        if (goal_.hysteresis && design.hysteresis)
            by = std::min(by, search::within(*design.hysteresis, goal_.hysteresis->low,
                                             goal_.hysteresis->high));
        if (goal_.tapMax) {
            const Value highest =
                std::max(magnitude(design.tapAtMax.low), magnitude(design.tapAtMax.high));
            by = std::min(by, *goal_.tapMax - highest);
        }
        return by / scale_;
    }

    const TripGoal& goal_;
    const WantedTrip& first_;
    Value middleSquared_;
    Value spread_;
    Value scale_;     // the first trip's wanted supply's size: margins are told over it
    Value supplyMax_; // the highest supply the chain meets
    bool limited_ = false; // a design has a margin
    bool margins_ = false; // and the margin ranks first (see tapMaxMetAlike())
    bool usesU3_ = false;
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
        return supplyFor(chain, trip.tap, trip.reference.nominal, trip.load3,
                         MiddleCurrent(trip.load3), trip.load4, MiddleCurrent(trip.load4));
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

std::optional<SpreadByCause> TripSpreadByCause(const Chain& chain, const Trip& trip,
                                               const Conditions& conditions) {
    const auto atMiddle = [](const Load& load) {
        return Load{load.resistance, MiddleCurrent(load), MiddleCurrent(load)};
    };
    Trip nominal = trip;
    nominal.reference.low = nominal.reference.high = trip.reference.nominal;
    nominal.load3 = atMiddle(trip.load3);
    nominal.load4 = atMiddle(trip.load4);
    Trip reference = nominal;
    reference.reference = trip.reference;
    Trip pins = nominal;
    pins.load3 = trip.load3;
    pins.load4 = trip.load4;
    const Conditions exact{};
    const auto byReference = GuaranteedTrip(chain, reference, exact);
    const auto byParts = GuaranteedTrip(chain, nominal, conditions);
    const auto byPins = GuaranteedTrip(chain, pins, exact);
    if (!byReference || !byParts || !byPins)
        return std::nullopt;
    return SpreadByCause{*byReference, *byParts, *byPins};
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
    for (const WantedTrip& wanted : goal.trips) {
        if ((wanted.low && !isNumber(*wanted.low)) || (wanted.high && !isNumber(*wanted.high)))
            return TripFault::NoNumber;
    }
    if ((goal.hysteresis &&
         (valuetext::isNaN(goal.hysteresis->low) || valuetext::isNaN(goal.hysteresis->high))) ||
        (goal.supplyMax && !isNumber(*goal.supplyMax)) || (goal.tapMax && !isNumber(*goal.tapMax)))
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
    for (const WantedTrip& wanted : goal.trips) {
        if (wanted.low && wanted.high && *wanted.low > *wanted.high)
            return TripFault::LimitsCrossed;
        if ((wanted.low && wanted.supply < *wanted.low) ||
            (wanted.high && wanted.supply > *wanted.high))
            return TripFault::OutsideLimits;
    }
    if (goal.hysteresis) {
        if (goal.hysteresis->low > goal.hysteresis->high)
            return TripFault::LimitsCrossed;
        if (goal.trips.size() != 2 || goal.trips[0].trip.tap != goal.trips[1].trip.tap)
            return TripFault::NoHysteresis;
    }
    if (goal.supplyMax) {
        for (const WantedTrip& wanted : goal.trips) {
            if ((*goal.supplyMax > 0) != (wanted.supply > 0) ||
                magnitude(*goal.supplyMax) < magnitude(wanted.supply))
                return TripFault::SupplyMaxBelow;
        }
    }
    if (goal.tapMax && !(*goal.tapMax > 0))
        return TripFault::NoTapMax;
    try {
        const Value spread = PartSpread(c);
        if (!(spread >= 0 && spread < 1))
            return TripFault::NoGuarantee;
        // A pin current R1's whole current could not carry: the tap would follow the pin. A pin
        // resistance that takes more at the reference than R1 and both pins together could
        // feed it holds the tap below the reference whatever the divider (U3 lies at or beyond
        // the reference at either trip, U4 at a trip of U4). The current's range is the first
        // trip's: at a trip of a larger supply, R1 carries more in proportion.
        for (const WantedTrip& wanted : goal.trips) {
            const Trip& t = wanted.trip;
            const Value carried =
                3 * goal.currentMax *
                std::max(Value(1), magnitude(wanted.supply / goal.trips.front().supply));
            for (const Load* load : {&t.load3, &t.load4}) {
                if (!(magnitude(load->currentMin) < goal.currentMax &&
                      magnitude(load->currentMax) < goal.currentMax) ||
                    (load->resistance && !(*load->resistance > 0)))
                    return TripFault::LoadTooHeavy;
                const bool atReference = load == &t.load3 || t.tap == 4;
                if (atReference && load->resistance &&
                    !(magnitude(t.reference.nominal) / *load->resistance < carried))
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
                    return MiddleCurrent(t.load3) +
                           (t.tap == 4 ? MiddleCurrent(t.load4) : Value(0));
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
