#pragma once

#include <QTest>

// Adds one row of a data table: its name, then its cells in column order. One call per row keeps
// a table a table (a chain of `<< "text"` is broken over lines by the formatter).
template <typename... Cells> void addRow(const char* name, const Cells&... cells) {
    (QTest::newRow(name) << ... << cells);
}
