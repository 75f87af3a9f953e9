// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a board's designs take of each resistor value: how many parts, and the largest power any
// one of them takes, which decides the package.

#include "Divider.h"

#include <array>
#include <vector>

namespace circuits {

using valuetext::Value;

// A design as built: its chain (a part of 0 Ω is none) and the power in each of R1..R5; where
// trimmed, R2 and R4 are trimmers, which are other parts than resistors of their values.
struct BuiltDesign {
    Chain chain;
    std::array<Value, 5> power{};
    bool trimmed = false;
};

struct BillLine {
    Value resistance;
    bool trimmer;
    int count;
    Value largestPower;
};

// One line per value (fixed resistors first, then trimmers), each in ascending order of value.
std::vector<BillLine> BillOfValues(const std::vector<BuiltDesign>& designs);

} // namespace circuits
