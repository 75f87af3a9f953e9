// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every fuzz target checks with and reads its input by.

#include "Value.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzing {

// A broken promise is a crash, which the fuzzer keeps as a finding.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

// The next eight bytes as a number, any bit pattern (infinities and NaNs too).
inline double next(const std::uint8_t*& data) {
    double value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    return value;
}

// Near enough for a value computed in another order: a few roundings.
inline bool near(valuetext::Value x, valuetext::Value y) {
    return valuetext::magnitude(x - y) <=
           1e-12L * std::max(valuetext::magnitude(x), valuetext::magnitude(y));
}

} // namespace fuzzing
