// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Value.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace valuetext {

// How the reader sees a text, so that the readers need no edited copy of it.
struct ReadOptions {
    static constexpr std::size_t None = std::u16string_view::npos;

    std::size_t pointAt = None; // a code unit read as the full stop
    bool unitsAsZeros = false;  // A-Z lower-cased, each k read as 000 and each m as 000000
    int scale = 0;              // the number times 10^scale, rounded once
};

// The reading form of the text as the options present it.
std::optional<Value> readNumber(std::u16string_view text, const ReadOptions& options);

} // namespace valuetext
