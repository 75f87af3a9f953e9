// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Divider.h"

#include "Corners.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace circuits {
namespace {

using valuetext::Add;
using valuetext::Div;
using valuetext::FloatingPointError;
using valuetext::magnitude;
using valuetext::Mul;
using valuetext::Sub;

Value total(const Chain& c) {
    return Add(Add(Add(Add(c.R1, c.R2), c.R3), c.R4), c.R5);
}

// Collects the extremes of the taps over a set of chains. Each tap is a ratio of sums of the
// resistors, monotonic in each resistor while the total keeps its sign, so its extremes over a
// box of resistor values lie at the box's corners; a corner whose total has another sign, or is
// 0, means the box holds a short circuit.
class Extremes {
public:
    void add(const Chain& corner) { add(corner, Evaluate); }

    // The corner as the evaluation gives it.
    template <typename Evaluation> void add(const Chain& corner, Evaluation&& evaluate) {
        add(total(corner), [&] { return evaluate(corner); });
    }

    // A corner whose resistors sum to sum, evaluated only where it holds no short circuit.
    template <typename Evaluation> void add(Value sum, Evaluation&& evaluate) {
        if (sum == 0 || (count_ > 0 && valuetext::hasSignBit(sum) != negative_)) {
            short_ = true;
            return;
        }
        negative_ = valuetext::hasSignBit(sum);
        const Operating at = evaluate();
        widen(spread_.current, at.current);
        widen(spread_.U3, at.U3);
        widen(spread_.U4, at.U4);
        ++count_;
    }

    std::optional<Window> result() const {
        if (short_ || count_ == 0)
            return std::nullopt;
        return spread_;
    }

private:
    void widen(Span& span, Value v) {
        span.low = count_ == 0 ? v : std::min(span.low, v);
        span.high = count_ == 0 ? v : std::max(span.high, v);
    }

    Window spread_{};
    int count_ = 0;
    bool negative_ = false;
    bool short_ = false;
};

// The chain with the trimmers turned to the given settings.
Chain withTrimmers(Chain chain, Value R2, Value R4) {
    chain.R2 = R2;
    chain.R4 = R4;
    return chain;
}

// A setting within a trimmer's travel from 0 to its value.
Value withinTravel(Value setting, Value end) {
    return std::clamp(setting, std::min(Value(0), end), std::max(Value(0), end));
}

// Two resistances in parallel; the second may be missing (no load).
Value parallelWith(Value a, const std::optional<Value>& b) {
    if (!b)
        return a;
    const Value sum = Add(a, *b);
    return sum == 0 ? sum : Div(Mul(a, *b), sum);
}

// The current that U1 − U2 drives through R1 + R2 into what lies below U3, and the taps.
Operating loadedAt(const Chain& chain, const std::optional<Value>& RL3, Value I3,
                   const std::optional<Value>& RL4, Value I4) {
    const Reduced r = Reduce(chain, RL3, I3, RL4, I4);
    const Value supply = Sub(chain.U1, chain.U2);
    const Value current = Div(Sub(supply, r.openU3), Add(r.above, r.belowU3));
    // From the nearer end: supply − current·above cancels to rounding noise where above is far
    // the larger, as a tap of femtovolts under 1e50 ohms would show.
    const Value U3 = r.above > r.belowU3 ? Add(r.openU3, Mul(current, r.belowU3))
                                         : Sub(supply, Mul(current, r.above));
    // From U3 down through R3 to what lies below U4.
    const Value U4 =
        r.down == 0 ? U3 : Add(r.openU4, Div(Mul(Sub(U3, r.openU4), r.belowU4), r.down));
    return {current, U3, U4};
}

bool unloaded(const Load& load) {
    return !load.resistance && load.currentMin == 0 && load.currentMax == 0;
}

// What a calculation gives, or nothing where a value lies beyond the range.
template <typename Calculation> auto unlessFaulted(Calculation&& calculation) {
    try {
        return calculation();
    } catch (const FloatingPointError&) {
        return decltype(calculation())();
    }
}

// A negative resistor is no proposal: the wanted tap lies beyond the supply, or on the other side
// of U2.
std::optional<Value> unlessNegative(Value R) {
    return R < 0 ? std::nullopt : std::optional(R);
}

} // namespace

Reduced Reduce(const Chain& chain, const std::optional<Value>& RL3, Value I3,
               const std::optional<Value>& RL4, Value I4) {
    Reduced r{};
    r.above = Add(chain.R1, chain.R2);
    // Below U4: R4 + R5 beside its load, the load's current drawn through them.
    r.belowU4 = parallelWith(Add(chain.R4, chain.R5), RL4);
    r.openU4 = Mul(-I4, r.belowU4);
    // Below U3: R3 down to that, beside U3's load.
    r.down = Add(chain.R3, r.belowU4);
    r.belowU3 = r.down;
    r.openU3 = Sub(r.openU4, Mul(I3, r.down));
    if (RL3) {
        r.belowU3 = parallelWith(r.down, RL3);
        const Value both = Add(r.down, *RL3);
        r.openU3 = Sub(both == 0 ? both : Div(Mul(r.openU4, *RL3), both), Mul(I3, r.belowU3));
    }
    return r;
}

Operating Evaluate(const Chain& chain) {
    const Value current = Div(Sub(chain.U1, chain.U2), total(chain));
    return {current, Mul(Add(Add(chain.R3, chain.R4), chain.R5), current),
            Mul(Add(chain.R4, chain.R5), current)};
}

Value Deviation(Value got, Value wanted) {
    return Sub(Div(got, wanted), 1);
}

// The current that puts U3 across R3 + R4 + R5 leaves U1 - U2 - U3 across R1 and R2.
std::optional<Value> ProposedR1(const Chain& chain, Value U3) {
    const Value below = Add(Add(chain.R3, chain.R4), chain.R5);
    const Value rest = Sub(Sub(chain.U1, chain.U2), U3);
    if (U3 == 0 || below == 0 || rest == 0)
        return std::nullopt;
    const Value wanted = Div(U3, below);
    return unlessNegative(Sub(Div(rest, wanted), chain.R2));
}

// The current that leaves U4 for R4 and R5 runs through R1, R2 and R3 with the rest.
std::optional<Value> ProposedR5(const Chain& chain, Value U4) {
    const Value above = Add(Add(chain.R1, chain.R2), chain.R3);
    const Value rest = Sub(Sub(chain.U1, chain.U2), U4);
    if (above == 0 || rest == 0)
        return std::nullopt;
    const Value wanted = Div(rest, above);
    return unlessNegative(Sub(Div(U4, wanted), chain.R4));
}

Operating LoadedTaps(const Chain& chain, const Load& load3, const Load& load4) {
    if (unloaded(load3) && unloaded(load4))
        return Evaluate(chain);
    return loadedAt(chain, load3.resistance, MiddleCurrent(load3), load4.resistance,
                    MiddleCurrent(load4));
}

// Every corner of ForEachCorner, each supply in turn, in its order and with its arithmetic;
// what a part of a corner's evaluation shares with others (a resistor at its end, the chain below
// U4 and below U3 as Reduce gives them, R1 + R2, the total) is worked out once. A loaded design
// has hundreds of corners, and the searches take its window for each design they keep.
std::optional<Window> GuaranteedWindow(const Chain& chain, const Conditions& conditions) {
    return unlessFaulted([&]() -> std::optional<Window> {
        const Value supply = Sub(chain.U1, chain.U2);
        const Load& load3 = conditions.load3;
        const Load& load4 = conditions.load4;
        const bool loaded = !unloaded(load3) || !unloaded(load4);
        const std::vector<Value> supplies =
            Ends(1 - conditions.supplyTolerance, 1 + conditions.supplyTolerance);
        const Value spread = PartSpread(conditions);
        const std::vector<Value> both = Ends(1 - spread, 1 + spread);
        const std::vector<Value> one{1};
        // Each resistor at each end of its spread, as ForEachCorner makes them.
        const auto ends = [&](Value R) {
            std::vector<Value> at;
            for (const Value f : R == 0 ? one : both)
                at.push_back(Mul(R, f));
            return at;
        };
        const std::vector<Value> R1 = ends(chain.R1), R2 = ends(chain.R2), R3 = ends(chain.R3),
                                 R4 = ends(chain.R4), R5 = ends(chain.R5);
        const std::vector<Value> currents3 = Ends(load3.currentMin, load3.currentMax);
        const std::vector<Value> currents4 = Ends(load4.currentMin, load4.currentMax);
        std::vector<Value> U1s, supplyAt;
        for (const Value s : supplies) {
            U1s.push_back(Add(chain.U2, Mul(supply, s)));
            supplyAt.push_back(Sub(U1s.back(), chain.U2));
        }
        // Below U4 for each R4, R5 and I4; below U3 for each R3 and I3 besides. A part that
        // faults here would fault there too, and the window is then none either way.
        const std::size_t n3 = R3.size(), n4 = R4.size(), n5 = R5.size();
        const std::size_t m3 = currents3.size(), m4 = currents4.size();
        const auto at45 = [&](std::size_t i4, std::size_t i5) { return i4 * n5 + i5; };
        std::vector<Value> sum45(n4 * n5), belowU4(n4 * n5);
        for (std::size_t i4 = 0; i4 < n4; ++i4) {
            for (std::size_t i5 = 0; i5 < n5; ++i5) {
                sum45[at45(i4, i5)] = Add(R4[i4], R5[i5]);
                belowU4[at45(i4, i5)] = parallelWith(sum45[at45(i4, i5)], load4.resistance);
            }
        }
        const auto at345 = [&](std::size_t i3, std::size_t i4, std::size_t i5) {
            return (i3 * n4 + i4) * n5 + i5;
        };
        const auto atLoads = [&](std::size_t k345, std::size_t j3, std::size_t j4) {
            return (k345 * m3 + j3) * m4 + j4;
        };
        std::vector<Reduced> reduced(n3 * n4 * n5 * m3 * m4);
        std::vector<Value> sum345(n3 * n4 * n5); // Evaluate's (R3 + R4) + R5
        for (std::size_t i3 = 0; i3 < n3; ++i3) {
            for (std::size_t i4 = 0; i4 < n4; ++i4) {
                for (std::size_t i5 = 0; i5 < n5; ++i5) {
                    const std::size_t k = at345(i3, i4, i5);
                    if (!loaded) {
                        sum345[k] = Add(Add(R3[i3], R4[i4]), R5[i5]);
                        continue;
                    }
                    for (std::size_t j3 = 0; j3 < m3; ++j3) {
                        for (std::size_t j4 = 0; j4 < m4; ++j4) {
                            Reduced& r = reduced[atLoads(k, j3, j4)];
                            const Value I3 = currents3[j3], I4 = currents4[j4];
                            // As Reduce, but for R1 + R2.
                            r.belowU4 = belowU4[at45(i4, i5)];
                            r.openU4 = Mul(-I4, r.belowU4);
                            r.down = Add(R3[i3], r.belowU4);
                            r.belowU3 = r.down;
                            r.openU3 = Sub(r.openU4, Mul(I3, r.down));
                            if (load3.resistance) {
                                r.belowU3 = parallelWith(r.down, load3.resistance);
                                const Value both3 = Add(r.down, *load3.resistance);
                                r.openU3 =
                                    Sub(both3 == 0 ? both3
                                                   : Div(Mul(r.openU4, *load3.resistance), both3),
                                        Mul(I3, r.belowU3));
                            }
                        }
                    }
                }
            }
        }
        Extremes extremes;
        for (std::size_t i1 = 0; i1 < R1.size(); ++i1) {
            for (std::size_t i2 = 0; i2 < R2.size(); ++i2) {
                const Value above = Add(R1[i1], R2[i2]);
                for (std::size_t i3 = 0; i3 < n3; ++i3) {
                    const Value upToR3 = Add(above, R3[i3]);
                    for (std::size_t i4 = 0; i4 < n4; ++i4) {
                        const Value upToR4 = Add(upToR3, R4[i4]);
                        for (std::size_t i5 = 0; i5 < n5; ++i5) {
                            // total(): (((R1 + R2) + R3) + R4) + R5.
                            const Value sum = Add(upToR4, R5[i5]);
                            const std::size_t k = at345(i3, i4, i5);
                            for (std::size_t j3 = 0; j3 < m3; ++j3) {
                                for (std::size_t j4 = 0; j4 < m4; ++j4) {
                                    for (std::size_t s = 0; s < supplies.size(); ++s) {
                                        extremes.add(sum, [&]() -> Operating {
                                            if (!loaded) {
                                                // Evaluate().
                                                const Value current =
                                                    Div(Sub(U1s[s], chain.U2), sum);
                                                return {current, Mul(sum345[k], current),
                                                        Mul(sum45[at45(i4, i5)], current)};
                                            }
                                            // loadedAt() with Reduce's parts as worked out.
                                            const Reduced& r = reduced[atLoads(k, j3, j4)];
                                            const Value current = Div(Sub(supplyAt[s], r.openU3),
                                                                      Add(above, r.belowU3));
                                            const Value U3 =
                                                above > r.belowU3
                                                    ? Add(r.openU3, Mul(current, r.belowU3))
                                                    : Sub(supplyAt[s], Mul(current, above));
                                            const Value U4 =
                                                r.down == 0
                                                    ? U3
                                                    : Add(r.openU4,
                                                          Div(Mul(Sub(U3, r.openU4), r.belowU4),
                                                              r.down));
                                            return {current, U3, U4};
                                        });
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        return extremes.result();
    });
}

std::optional<TapSpreadByCause> DividerSpreadByCause(const Chain& chain, int tap,
                                                     const Conditions& conditions) {
    const auto atMiddle = [](const Load& load) {
        return Load{load.resistance, MiddleCurrent(load), MiddleCurrent(load)};
    };
    Conditions nominal;
    nominal.load3 = atMiddle(conditions.load3);
    nominal.load4 = atMiddle(conditions.load4);
    Conditions parts = nominal;
    parts.tolerance = conditions.tolerance;
    parts.tempco = conditions.tempco;
    parts.temperatureMin = conditions.temperatureMin;
    parts.temperatureMax = conditions.temperatureMax;
    Conditions supply = nominal;
    supply.supplyTolerance = conditions.supplyTolerance;
    Conditions loads = nominal;
    loads.load3 = conditions.load3;
    loads.load4 = conditions.load4;
    const auto byParts = GuaranteedWindow(chain, parts);
    const auto bySupply = GuaranteedWindow(chain, supply);
    const auto byLoads = GuaranteedWindow(chain, loads);
    if (!byParts || !bySupply || !byLoads)
        return std::nullopt;
    const auto of = [&](const Window& window) { return tap == 3 ? window.U3 : window.U4; };
    return TapSpreadByCause{of(*byParts), of(*bySupply), of(*byLoads)};
}

std::optional<std::array<Value, 5>> Powers(const Chain& chain) {
    return unlessFaulted([&]() -> std::optional<std::array<Value, 5>> {
        if (total(chain) == 0)
            return std::nullopt;
        const Value current = Evaluate(chain).current;
        const Value square = Mul(current, current);
        return std::array<Value, 5>{Mul(chain.R1, square), Mul(chain.R2, square),
                                    Mul(chain.R3, square), Mul(chain.R4, square),
                                    Mul(chain.R5, square)};
    });
}

std::optional<std::array<Value, 5>> LoadedPowers(const Chain& chain, const Load& load3,
                                                 const Load& load4) {
    if (unloaded(load3) && unloaded(load4))
        return Powers(chain);
    return unlessFaulted([&]() -> std::optional<std::array<Value, 5>> {
        if (total(chain) == 0)
            return std::nullopt;
        // Each load takes its share at its tap; what is left runs on down the chain.
        const Operating at = LoadedTaps(chain, load3, load4);
        const auto drawn = [](const Load& load, Value tap) {
            return Add(load.resistance ? Div(tap, *load.resistance) : Value(0),
                       MiddleCurrent(load));
        };
        const Value top = at.current;
        const Value middlePart = Sub(top, drawn(load3, at.U3));
        const Value bottom = Sub(middlePart, drawn(load4, at.U4));
        const auto power = [](Value R, Value current) { return Mul(R, Mul(current, current)); };
        return std::array<Value, 5>{power(chain.R1, top), power(chain.R2, top),
                                    power(chain.R3, middlePart), power(chain.R4, bottom),
                                    power(chain.R5, bottom)};
    });
}

namespace {

std::optional<std::array<Value, 5>> peakPowers(const Chain& chain, const Load& load3,
                                               const Load& load4) {
    // A fixed resistor's power is largest at a trimmer's end; a trimmer's own where its part
    // equals the rest of the chain, if its travel reaches that far (with loads, near there).
    const Value fixed = chain.R1 + chain.R3 + chain.R5;
    std::optional<std::array<Value, 5>> peak;
    for (const Value R2 : {Value(0), chain.R2, withinTravel(fixed, chain.R2)}) {
        for (const Value R4 : {Value(0), chain.R4, withinTravel(fixed + R2, chain.R4)}) {
            const auto powers = LoadedPowers(withTrimmers(chain, R2, R4), load3, load4);
            if (!powers)
                return std::nullopt;
            if (!peak)
                peak = powers;
            for (std::size_t i = 0; i < peak->size(); ++i)
                (*peak)[i] = std::max((*peak)[i], (*powers)[i]);
        }
    }
    return peak;
}

} // namespace

std::optional<Travel> TrimmerTravel(const Chain& chain, const Load& load3, const Load& load4) {
    const std::optional<Window> window = unlessFaulted([&] {
        Extremes extremes;
        for (const Value R2 : {Value(0), chain.R2}) {
            for (const Value R4 : {Value(0), chain.R4})
                extremes.add(withTrimmers(chain, R2, R4),
                             [&](const Chain& corner) { return LoadedTaps(corner, load3, load4); });
        }
        return extremes.result();
    });
    if (!window)
        return std::nullopt;
    return Travel{*window, peakPowers(chain, load3, load4)};
}

Value PartSpread(const Conditions& conditions) {
    const Value drift =
        Mul(conditions.tempco, std::max(magnitude(Sub(conditions.temperatureMin, 25)),
                                        magnitude(Sub(conditions.temperatureMax, 25))));
    return Add(conditions.tolerance, drift);
}

Value MiddleCurrent(const Load& load) {
    return Div(Add(load.currentMin, load.currentMax), 2);
}

} // namespace circuits
