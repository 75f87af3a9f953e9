// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text as a value list: what the reader takes is a resistance a set can hold, each once; what
// it refuses it names by a line the text has; and the values, written as a list keeps them, read
// back the same and cleanly. The set made of them holds each, to the millionth of an ohm.
#include "Fuzzing.h"
#include "ValueList.h"
#include "ValueSet.h"
#include "ValueText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace valuetext;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes as ASCII where they are, so the fuzzer finds the notation quickly; pairs above 0x7f
    // make any other code unit.
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < 0x80 || i + 1 == size)
            text += static_cast<char16_t>(data[i]);
        else {
            text += static_cast<char16_t>(data[i] << 8 | data[i + 1]);
            ++i;
        }
    }
    const int lines = 1 + static_cast<int>(std::ranges::count(text, u'\n')) +
                      static_cast<int>(std::ranges::count(text, u'\r'));
    const ValueListReading reading = ReadValueList(text);
    for (const Value v : reading.values)
        require(v >= Value(1) / 1000 && v <= Value(1e12L));
    for (const ListFault& fault : reading.faults) {
        require(fault.line >= 1 && fault.line <= lines);
        if (fault.why == ListFault::Why::Again)
            require(fault.firstLine >= 1 && fault.firstLine <= fault.line);
    }
    std::u16string stored;
    for (const Value v : reading.values)
        stored += PlainForm(v, {u'.', 0}) + u'\n';
    const ValueListReading again = ReadValueList(stored);
    require(again.faults.empty() && again.values == reading.values);

    const circuits::ValueSet set = circuits::ValueSet::List(reading.values);
    require(std::ranges::is_sorted(set.values()));
    require(set.values().size() <= reading.values.size());
    // The set keeps values to the millionth of an ohm: two closer than that are one.
    for (const Value v : reading.values)
        require(circuits::MicrohmKey(circuits::Nearest(v, set)) == circuits::MicrohmKey(v));
    return 0;
}
