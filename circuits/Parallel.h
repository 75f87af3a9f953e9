// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The parallel page's arithmetic: the total of up to four resistors in parallel, and the R1 that
// gives a wanted total with the others. Each function works in the page's order of operations
// and throws FloatingPointError at the operation that faults, as the page reports it.

#include "Value.h"

#include <optional>
#include <variant>

namespace circuits {

using valuetext::Value;

// The page's values, each with whether its field holds one (a value of 0 counts as none).
struct Parallel {
    Value R1, R2, R3, Rx, Rresult;
    bool b1, b2, b3, b4, b5;
};

// R1 alone, R1 with R2, with R2 and R3, or all four, as far as the fields are filled in that
// order; none without R1.
std::optional<Value> ParallelTotal(const Parallel& p);

enum class MissingR1Fault {
    NoTotal,    // Rresult is empty
    TotalTooBig // Rresult is not below what the others give in series
};

// The R1 that gives Rresult with R2, R2 and R3, or R2, R3 and Rx, as far as they are filled in
// that order; Rresult itself when none is.
std::variant<Value, MissingR1Fault> MissingR1(const Parallel& p);

} // namespace circuits
