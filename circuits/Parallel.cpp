// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Parallel.h"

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

} // namespace

std::optional<Value> ParallelTotal(const Parallel& p) {
    const auto& [R1, R2, R3, Rx, Rresult, b1, b2, b3, b4, b5] = p;
    if (b1 && b2 && b3 && b4)
        return Reciprocal(
            Add(Add(Add(Reciprocal(R1), Reciprocal(R2)), Reciprocal(R3)), Reciprocal(Rx)));
    if (b1 && b2 && b3)
        return Reciprocal(Add(Add(Reciprocal(R1), Reciprocal(R2)), Reciprocal(R3)));
    if (b1 && b2)
        return Reciprocal(Add(Reciprocal(R1), Reciprocal(R2)));
    if (b1)
        return R1; // nothing in parallel with it
    return std::nullopt;
}

std::variant<Value, MissingR1Fault> MissingR1(const Parallel& p) {
    const auto& [R1, R2, R3, Rx, Rresult, b1, b2, b3, b4, b5] = p;
    if (b5 && b2 && b3 && b4) {
        if (CheckifMinus(Rresult, Add(Add(R2, R3), Rx)))
            return MissingR1Fault::TotalTooBig;
        return Reciprocal(
            Sub(Sub(Sub(Reciprocal(Rresult), Reciprocal(R2)), Reciprocal(R3)), Reciprocal(Rx)));
    }
    if (b5 && b2 && b3) {
        if (CheckifMinus(Rresult, Add(R2, R3)))
            return MissingR1Fault::TotalTooBig;
        return Reciprocal(Sub(Sub(Reciprocal(Rresult), Reciprocal(R2)), Reciprocal(R3)));
    }
    if (b5 && b2) {
        if (CheckifMinus(Rresult, R2))
            return MissingR1Fault::TotalTooBig;
        return Reciprocal(Sub(Reciprocal(Rresult), Reciprocal(R2)));
    }
    if (b5)
        return Rresult; // nothing in parallel with it
    return MissingR1Fault::NoTotal;
}

} // namespace circuits
