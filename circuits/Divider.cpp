// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Divider.h"

#include <algorithm>
#include <initializer_list>

namespace circuits {
namespace {

using valuetext::Add;
using valuetext::Div;
using valuetext::FloatingPointError;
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
    void add(const Chain& corner) {
        const Value sum = total(corner);
        if (sum == 0 || (count_ > 0 && valuetext::hasSignBit(sum) != negative_)) {
            short_ = true;
            return;
        }
        negative_ = valuetext::hasSignBit(sum);
        const Operating at = Evaluate(corner);
        widen(spread_.current, at.current);
        widen(spread_.U3, at.U3);
        widen(spread_.U4, at.U4);
        ++count_;
    }

    std::optional<Spread> result() const {
        if (short_ || count_ == 0)
            return std::nullopt;
        return spread_;
    }

private:
    void widen(Span& span, Value v) {
        span.low = count_ == 0 ? v : std::min(span.low, v);
        span.high = count_ == 0 ? v : std::max(span.high, v);
    }

    Spread spread_{};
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

std::optional<Spread> TrimmerTravel(const Chain& chain) {
    return unlessFaulted([&] {
        Extremes extremes;
        for (const Value R2 : {Value(0), chain.R2}) {
            for (const Value R4 : {Value(0), chain.R4})
                extremes.add(withTrimmers(chain, R2, R4));
        }
        return extremes.result();
    });
}

std::optional<Spread> ToleranceSpread(const Chain& chain, Value tolerance) {
    return unlessFaulted([&] {
        Extremes extremes;
        const Value low = 1 - tolerance;
        const Value high = 1 + tolerance;
        for (int corner = 0; corner < 32; ++corner) {
            const auto factor = [&](int bit) { return corner & (1 << bit) ? high : low; };
            Chain c = chain;
            c.R1 *= factor(0);
            c.R2 *= factor(1);
            c.R3 *= factor(2);
            c.R4 *= factor(3);
            c.R5 *= factor(4);
            extremes.add(c);
        }
        return extremes.result();
    });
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

std::optional<std::array<Value, 5>> PeakPowers(const Chain& chain) {
    if (!TrimmerTravel(chain))
        return std::nullopt;
    // A fixed resistor's power is largest at a trimmer's end; a trimmer's own where its part
    // equals the rest of the chain, if its travel reaches that far.
    const Value fixed = chain.R1 + chain.R3 + chain.R5;
    std::optional<std::array<Value, 5>> peak;
    for (const Value R2 : {Value(0), chain.R2, withinTravel(fixed, chain.R2)}) {
        for (const Value R4 : {Value(0), chain.R4, withinTravel(fixed + R2, chain.R4)}) {
            const auto powers = Powers(withTrimmers(chain, R2, R4));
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

} // namespace circuits
