// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>

// Adds one row of a data table: its name, then its cells in column order. One call per row keeps
// a table a table (a chain of `<< "text"` is broken over lines by the formatter).
template <typename... Cells> void addRow(const char* name, const Cells&... cells) {
    (QTest::newRow(name) << ... << cells);
}
