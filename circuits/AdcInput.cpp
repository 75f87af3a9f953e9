// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdcInput.h"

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

Value counts(int bits) {
    return valuetext::timesPowerOfTwo(1, bits);
}

// ln 2^(bits+1): the time constants a step takes to come within half a count.
Value halfCountConstants(int bits) {
    return Mul(Value(bits + 1), Value(0.693147180559945309417232121458176568L));
}

bool filtered(const Adc& adc) {
    return adc.filterCapacitance > 0;
}

// The time the pin takes to settle with this source resistance behind it.
Value settlingThrough(const Adc& adc, Value source) {
    if (filtered(adc))
        return Mul(Mul(source, adc.filterCapacitance), halfCountConstants(adc.bits));
    return Mul(Mul(Add(source, adc.switchResistance), adc.sampleCapacitance),
               halfCountConstants(adc.bits));
}

Value kickOf(const Adc& adc) {
    if (!filtered(adc))
        return 0;
    return Div(Mul(counts(adc.bits), adc.sampleCapacitance),
               Add(adc.sampleCapacitance, adc.filterCapacitance));
}

bool settles(const Adc& adc, Value source) {
    if (filtered(adc))
        return kickOf(adc) <= Value(0.5L);
    return adc.sampleCapacitance == 0 || settlingThrough(adc, source) <= adc.sampleTime;
}

Chain adcChain(const AdcGoal& goal, Value R1, Value R5) {
    return {goal.inputMax, 0, R1, 0, 0, 0, R5};
}

// The pin behind the divider, with R1 and R5 scaled by r1 and r5 (a corner of the parts): R1 / R5'
// (R5' = R5 ∥ the pin's resistance) sets the share of the input it sees, and R1 / (1 + R1 / R5')
// is the source the pin's current drops across. Taken through R1 / R5, whose quotient rounds
// alike for designs that differ by a common factor, so that those whose figures agree exactly
// (no pin resistance, no pin current) rank alike.
struct Divided {
    Value gain, source;
};
Divided divided(const Chain& chain, const Load& pin, Value r1 = 1, Value r5 = 1) {
    const Value top = Mul(chain.R1, r1);
    Value k = Mul(Div(chain.R1, chain.R5), Div(r1, r5));
    if (pin.resistance)
        k = Add(k, Div(top, *pin.resistance));
    return {Div(1, Add(1, k)), Div(top, Add(1, k))};
}

// The pin's voltage at an input with the pin drawing current.
Value pinAt(const Divided& d, Value input, Value current) {
    return Sub(Mul(d.gain, input), Mul(current, d.source));
}

// The firmware's integer scaling; empty where no shift keeps the largest count's product in 32
// bits.
std::optional<std::pair<std::uint32_t, int>> fixedPoint(Value scale, int bits) {
    const Value limit = counts(32);
    const Value largest = counts(bits) - 1;
    for (int shift = 31; shift >= 0; --shift) {
        // Half up, then truncated: no multiplier of 2^32 or more fits.
        const Value rounded = valuetext::timesPowerOfTwo(scale * 1000, shift) + Value(0.5L);
        if (!(rounded < limit))
            continue;
        const std::uint32_t multiplier =
            std::max(static_cast<std::uint32_t>(static_cast<std::uint64_t>(rounded)), 1u);
        if (largest * multiplier < limit)
            return std::pair(multiplier, shift);
    }
    return std::nullopt;
}

template <typename Calculation> auto unlessFaulted(Calculation&& calculation) {
    try {
        return calculation();
    } catch (const FloatingPointError&) {
        return decltype(calculation())();
    }
}

// The ADC input's objective for the fixed search (see Search.h): one tap at U4, R5 below it. The
// figure is the negated use, which falls as R1 grows; a chain that clips or does not settle is
// beyond every figure. Clipping ends as R1 grows and settling fails from some R1 on, so both fall
// with R1 as the search takes its points.
class AdcObjective {
public:
    using Result = AdcDesign;

    explicit AdcObjective(const AdcGoal& goal)
        : goal_(goal), spread_(PartSpread(goal.conditions)),
          middleSquared_(goal.currentMin * goal.currentMax),
          bottomTap_(
              std::min(goal.adc.fullScale.low, bottomRange(Infinity).second * goal.currentMin)) {}

    std::span<const SeriesValue> values() const { return goal_.series.entries(); }
    // The search starts from the R5s this tap gives with the current's range, the highest of
    // them (the tap over the least current) no larger than any design's R5 can be.
    Value bottomTap() const { return bottomTap_; }
    std::optional<Value> middleTap() const { return std::nullopt; }
    bool tapIsU4() const { return true; }
    Value currentMin() const { return goal_.currentMin; }
    Value currentMax() const { return goal_.currentMax; }

    Chain chain(Value R1, Value, Value, Value, Value R5) const { return adcChain(goal_, R1, R5); }

    Value current(const Chain& chain) const { return LoadedTaps(chain, {}, goal_.adc.pin).current; }

    // A design whose use is at least −admitted has its nominal U4 from that use of the full
    // scale up to the full scale's low end, and R5' carries R1's current less the pin's: from
    // currentMin to currentMax less it. Its source is (1 − gain) · R5', and the gain is at most
    // what puts U4 at the full scale's low end with the pin's current across the largest source
    // that settles: so settling bounds R5' too. R5 is at least R5', and the pin's resistance sets
    // how large R5 must be for R5' to reach a value.
    std::pair<Value, Value> bottomRange(Value admitted) const {
        const Adc& adc = goal_.adc;
        const Value pin = MiddleCurrent(adc.pin);
        const Value most = goal_.currentMax - pin;
        if (!(most > 0))
            return {Infinity, 0};
        const Value least = goal_.currentMin - pin;
        const Value tapMin = std::max(Value(0), -admitted * adc.fullScale.nominal);
        const Value tapMax = adc.fullScale.low;
        const Value low = tapMin / most;
        Value high = least > 0 ? tapMax / least : Infinity;
        if (!filtered(adc) && adc.sampleCapacitance > 0) {
            const Value settles =
                adc.sampleTime / (adc.sampleCapacitance * halfCountConstants(adc.bits)) -
                adc.switchResistance;
            const Value gainMax = (tapMax + std::max(pin, Value(0)) * settles) / goal_.inputMax;
            if (gainMax < 1)
                high = std::min(high, settles / (1 - gainMax));
        }
        if (adc.pin.resistance)
            high = high < *adc.pin.resistance ? 1 / (1 / high - 1 / *adc.pin.resistance) : Infinity;
        return {low * (1 - search::Slack), high * (1 + search::Slack)};
    }

    // One corner of the tap (R1 low, R5 high, the least pin current: its highest) against the
    // full scale's low end, worked out as the design's own corners are, so that a chain taken to
    // clip does; and the settling of the nominal source.
    std::optional<Reach> reach(const Chain& chain) const {
        try {
            const Load& pin = goal_.adc.pin;
            const Value least = std::min(pin.currentMin, pin.currentMax);
            const Value high =
                pinAt(divided(chain, pin, 1 - spread_, 1 + spread_), goal_.inputMax, least);
            const Value use = useOf(chain);
            if (valuetext::isNaN(high) || valuetext::isNaN(use))
                return std::nullopt;
            const bool clips = high >= goal_.adc.fullScale.low;
            return Reach{clips ? Infinity : -Infinity,
                         settles(goal_.adc, divided(chain, pin).source) ? use : -Infinity};
        } catch (const FloatingPointError&) {
            return std::nullopt;
        }
    }

    bool limited() const { return false; }
    search::ChainByChain<AdcObjective> below(const Chain& chain) const { return {*this, chain}; }
    // The reach holds the whole figure.
    Value cornerBound(const Chain&) const { return -Infinity; }

    std::optional<AdcDesign> design(const Chain& given) const {
        return unlessFaulted([&]() -> std::optional<AdcDesign> {
            const Adc& adc = goal_.adc;
            if (adc.bits < 1 || adc.bits > 62)
                return std::nullopt;
            AdcDesign design{};
            design.chain = adcChain(goal_, given.R1, given.R5);
            const Chain& chain = design.chain;
            const Divided nominal = divided(chain, adc.pin);
            design.gain = nominal.gain;
            design.scale = Div(Div(adc.fullScale.nominal, counts(adc.bits)), design.gain);
            const auto fixed = fixedPoint(design.scale, adc.bits);
            if (!fixed)
                return std::nullopt;
            std::tie(design.multiplier, design.shift) = *fixed;
            design.use = useOf(chain);
            // Each quantity is monotonic in each part and in the pin's current, the reading also
            // in the full scale, and it is a straight line in the input: the extremes lie at the
            // corners and the input's ends.
            std::vector<Divided> corners;
            for (const Value r1 : {1 - spread_, 1 + spread_}) {
                for (const Value r5 : {1 - spread_, 1 + spread_})
                    corners.push_back(divided(chain, adc.pin, r1, r5));
            }
            const Value perCount = Mul(counts(adc.bits), design.scale);
            design.tap = {Infinity, -Infinity};
            design.error = {Infinity, -Infinity};
            const auto widen = [](Span& span, Value v) {
                span.low = std::min(span.low, v);
                span.high = std::max(span.high, v);
            };
            for (const Divided& corner : corners) {
                for (const Value current : {adc.pin.currentMin, adc.pin.currentMax}) {
                    widen(design.tap, pinAt(corner, goal_.inputMax, current));
                    for (const Value input : {goal_.inputMin, goal_.inputMax}) {
                        const Value U4 = pinAt(corner, input, current);
                        for (const Value fullScale : {adc.fullScale.low, adc.fullScale.high})
                            widen(design.error, Sub(Mul(Div(U4, fullScale), perCount), input));
                    }
                }
            }
            design.headroom = Sub(adc.fullScale.low, design.tap.high);
            design.source = nominal.source;
            design.settling = settlingThrough(adc, design.source);
            design.kick = kickOf(adc);
            design.current = current(chain);
            design.power = LoadedPowers(chain, {}, adc.pin).value_or(std::array<Value, 5>{});
            return design;
        });
    }

    std::optional<std::pair<AdcDesign, Rank>> assess(const Chain& chain) const {
        // Until the search has kept its count, a chain beyond every figure reaches here; its
        // reach turns it away before its corners are worked out.
        const std::optional<Reach> bound = reach(chain);
        if (!bound || !(bound->bound() < Infinity))
            return std::nullopt;
        std::optional<AdcDesign> found = design(chain);
        if (!found)
            return std::nullopt;
        if (MissedRules(*found, goal_).any())
            return std::nullopt;
        const Value size = found->current;
        const Value error = std::max(magnitude(found->error.low), magnitude(found->error.high));
        if (!valuetext::isFinite(error))
            return std::nullopt;
        const Value squared = size * size;
        const Rank rank{-found->use, error,
                        std::max(squared / middleSquared_, middleSquared_ / squared)};
        return std::pair(std::move(*found), rank);
    }

private:
    Value useOf(const Chain& chain) const {
        return Div(
            pinAt(divided(chain, goal_.adc.pin), goal_.inputMax, MiddleCurrent(goal_.adc.pin)),
            goal_.adc.fullScale.nominal);
    }

    const AdcGoal& goal_;
    Value spread_;
    Value middleSquared_;
    Value bottomTap_;
};

bool isNumber(Value v) {
    return valuetext::isFinite(v);
}

} // namespace

AdcMisses MissedRules(const AdcDesign& design, const AdcGoal& goal) {
    const bool settled = settles(goal.adc, design.source);
    return {!(design.current >= goal.currentMin && design.current <= goal.currentMax),
            !(design.headroom > 0), !filtered(goal.adc) && !settled,
            filtered(goal.adc) && !settled};
}

AdcFault CheckAdcInput(const AdcGoal& goal) {
    const Adc& adc = goal.adc;
    const Conditions& c = goal.conditions;
    if (adc.bits < 6 || adc.bits > 24)
        return AdcFault::NoBits;
    for (const Value v :
         {goal.inputMin, goal.inputMax, adc.fullScale.nominal, adc.fullScale.low,
          adc.fullScale.high, adc.pin.currentMin, adc.pin.currentMax, adc.sampleCapacitance,
          adc.switchResistance, adc.sampleTime, adc.filterCapacitance, goal.currentMin,
          goal.currentMax, c.tolerance, c.tempco, c.temperatureMin, c.temperatureMax}) {
        if (!isNumber(v))
            return AdcFault::NoNumber;
    }
    if (adc.pin.resistance && !isNumber(*adc.pin.resistance))
        return AdcFault::NoNumber;
    if (!(goal.inputMin >= 0 && goal.inputMin < goal.inputMax))
        return AdcFault::NoRange;
    const Reference& fullScale = adc.fullScale;
    if (!(fullScale.low > 0 && fullScale.low <= fullScale.nominal &&
          fullScale.nominal <= fullScale.high))
        return AdcFault::NoFullScale;
    if (!(goal.currentMin > 0) || !(goal.currentMin <= goal.currentMax))
        return AdcFault::NoCurrentRange;
    try {
        const Value spread = PartSpread(c);
        if (!(spread >= 0 && spread < 1))
            return AdcFault::NoGuarantee;
        if (goal.inputMax < fullScale.low)
            return AdcFault::FitsWithoutDivider;
        // A pin current as large as R1's whole current would hold the pin wherever it pulls.
        if (!(magnitude(adc.pin.currentMin) < goal.currentMax &&
              magnitude(adc.pin.currentMax) < goal.currentMax) ||
            (adc.pin.resistance && !(*adc.pin.resistance > 0)))
            return AdcFault::LoadTooHeavy;
        if (adc.sampleCapacitance < 0 || adc.switchResistance < 0 || adc.sampleTime < 0 ||
            adc.filterCapacitance < 0 || !settles(adc, 0))
            return AdcFault::NoSettling;
        // Parts from 1 mohm to 1 Tohm: a chain of two takes from 2 mohm to 2 Tohm.
        if (!(goal.inputMax / goal.currentMax <= Value(2e12L)) ||
            !(goal.inputMax / goal.currentMin >= Value(2e-3L)))
            return AdcFault::BeyondParts;
    } catch (const FloatingPointError&) {
        return AdcFault::NoNumber;
    }
    return AdcFault::None;
}

std::vector<AdcDesign> DesignAdcInput(const AdcGoal& goal, std::size_t count, std::stop_token stop,
                                      Progress* progress) {
    if (count == 0 || CheckAdcInput(goal) != AdcFault::None)
        return {};
    try {
        const AdcObjective objective(goal);
        if (search::currentBeyondEveryChain(goal.inputMax, search::mostDrawn(goal.adc.pin),
                                            goal.currentMax, objective.values()))
            return {};
        return search::FixedSearch<AdcObjective>(objective, count, std::move(stop), progress).run();
    } catch (const FloatingPointError&) {
        return {}; // figures so large that their sums overflow
    }
}

std::optional<AdcDesign> AssessAdcInput(const Chain& chain, const AdcGoal& goal) {
    return AdcObjective(goal).design(chain);
}

} // namespace circuits
