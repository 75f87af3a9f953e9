// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Value.h"

#include <QTest>
#include <type_traits>

// A long double written into a table stands for the program's Value, native or in software.
template <typename Cell> decltype(auto) tableCell(const Cell& cell) {
    if constexpr (std::is_same_v<Cell, long double>)
        return valuetext::Value(cell);
    else
        return (cell);
}

// Adds one row of a data table: its name, then its cells in column order. One call per row keeps
// a table a table (a chain of `<< "text"` is broken over lines by the formatter).
template <typename... Cells> void addRow(const char* name, const Cells&... cells) {
    (QTest::newRow(name) << ... << tableCell(cells));
}
