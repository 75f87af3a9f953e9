// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Parallel.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace circuits {
namespace {

using valuetext::Add;
using valuetext::Div;
using valuetext::Sub;

// Whether the first is at least the second.
bool CheckifMinus(Value Val1, Value Val2) {
    return Sub(Val1, Val2) >= 0;
}

Value Reciprocal(Value R) {
    return Div(1, R);
}

// The given ones of the resistors, in their order.
class Given {
public:
    Given(std::initializer_list<std::pair<Value, bool>> resistors) {
        for (const auto& [R, given] : resistors) {
            if (given)
                values_[count_++] = R;
        }
    }

    int count() const { return count_; }
    Value first() const { return values_[0]; }

    // 1/R + ... in their order.
    Value conductance() const {
        Value sum = Reciprocal(values_[0]);
        for (int i = 1; i < count_; ++i)
            sum = Add(sum, Reciprocal(values_[i]));
        return sum;
    }

private:
    std::array<Value, 4> values_{};
    int count_ = 0;
};

} // namespace

std::optional<Value> ParallelTotal(const Parallel& p) {
    const Given given{{p.R1, p.b1}, {p.R2, p.b2}, {p.R3, p.b3}, {p.Rx, p.b4}};
    if (given.count() == 0)
        return std::nullopt;
    // A lone resistor is the total: 1 / (1/R) need not give R back to the last digit.
    return given.count() == 1 ? given.first() : Reciprocal(given.conductance());
}

std::variant<Value, MissingR1Fault> MissingR1(const Parallel& p) {
    if (!p.b5)
        return MissingR1Fault::NoTotal;
    const Given others{{p.R2, p.b2}, {p.R3, p.b3}, {p.Rx, p.b4}};
    if (others.count() == 0)
        return p.Rresult; // nothing in parallel with it
    const Value wanted = Reciprocal(p.Rresult);
    const Value othersConductance = others.conductance();
    if (CheckifMinus(othersConductance, wanted))
        return MissingR1Fault::TotalTooBig;
    return Reciprocal(Sub(wanted, othersConductance));
}

} // namespace circuits
