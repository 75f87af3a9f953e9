// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Resistors in parallel: the total of up to four, and the R1 that gives a wanted total with the
// others. Each function adds in the order R1, R2, R3, Rx and throws FloatingPointError at the
// operation that faults.

#include "Value.h"

#include <optional>
#include <variant>

namespace circuits {

using valuetext::Value;

// The four resistors and the wanted total, each with whether it is given (a value of 0 counts as
// none).
struct Parallel {
    Value R1, R2, R3, Rx, Rresult;
    bool b1, b2, b3, b4, b5;
};

// Every given resistor of R1, R2, R3 and Rx in parallel, whichever fields hold them; a lone one
// is the total itself. None when no field holds a value.
std::optional<Value> ParallelTotal(const Parallel& p);

enum class MissingR1Fault {
    NoTotal,    // Rresult is empty
    TotalTooBig // Rresult is not below what the others give in parallel
};

// The R1 that gives Rresult with the given ones of R2, R3 and Rx:
// 1 / (1/Rresult - (1/R2 + 1/R3 + 1/Rx)). A resistor in parallel can only lower a total, so a
// total at or above the others' own parallel value has no R1. Rresult itself when none is given.
std::variant<Value, MissingR1Fault> MissingR1(const Parallel& p);

} // namespace circuits
