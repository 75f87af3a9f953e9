// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A list of resistor values as engineers keep one: in the resistor fields' notation or plain
// numbers ("4k7", "4.7k", "4700", "2R2", "1M", "1e3", an Ω or "ohm" after it allowed), separated
// by line breaks, commas, semicolons or spaces; "#" starts a comment. A CSV table with a header
// (a first line of several fields, not all of them values, and a row as wide below it) is read
// from the column its header names as values ("Value", "Resistance", "Ohms"), else from the
// first column that holds only values, else from the first that holds any.

#include "Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valuetext {

// The one rule for "the same resistance", in the reader, the value sets and the design search's
// keys: values that round to the same millionth of an ohm (1 Tohm is 10^18 of them).
std::uint64_t MicrohmKey(Value ohms);
// The value on that grid, as a list keeps it: every value of a list reads back as itself and is
// its key's own.
Value OnMicrohms(Value ohms);

struct ListFault {
    enum class Why {
        NotAValue,  // no resistance in the notation of the fields
        NotAbove0,  // 0 or negative
        BelowMilli, // below 1 mΩ
        BeyondTera, // beyond 1 TΩ
        Ambiguous,  // a lower-case m: megohms to the fields, milliohms to many a parts list
        Again,      // a value given before, perhaps in another notation
    };
    int line;           // from 1
    std::u16string text; // as written
    Why why = Why::NotAValue;
    int firstLine = 0;  // for Again: where it was given first
};

struct ValueListReading {
    std::vector<Value> values; // in the order given, each once
    std::vector<ListFault> faults;
};

ValueListReading ReadValueList(std::u16string_view text);

} // namespace valuetext
