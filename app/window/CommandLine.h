// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Page.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program's arguments ask for: the window, on a page or on the one it opens on, or an
// answer on the console and an exit status.
struct CommandLine {
    using Page = ::Page;

    std::optional<Page> page;
    QString answer;      // for the console: standard output with status 0, standard error otherwise
    int exitStatus = -1; // -1: open the window
    QString board;       // the board file the window opens, if any
    QString report;      // the board file whose report is written, with no window, to output
    QString output;

    // Reads the arguments that are left once the application object has taken its own.
    static CommandLine read(const QStringList& arguments);
    // True when the arguments ask for help or the version, which need no display and so no
    // window system (--help-all does: it lists the window system's options too).
    static bool answersOnTheConsole(int argc, const char* const* argv);
    // True when the arguments ask for a report, which shows no window and so needs no display.
    static bool writesReport(int argc, const char* const* argv);
};
