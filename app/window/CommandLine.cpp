// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

namespace {

// Turns the program's arguments into one CommandLine value: text to print with an exit status, a
// report to write, or a window to open. CommandLine::read parses the whole list and then tests it
// in a fixed order, returning at the first case that settles the matter, with bad input going out
// through failure as status 1. The two scans at the end work on the raw argv and need no parser or
// application object, so they can be asked before either exists.
CommandLine failure(const QString& message) {
    const QString program = QCoreApplication::applicationName();
    // Both texts go into one arg call, which fills the places in a single pass: a %1 inside the
    // message, say from a file name the user typed, stays as it is.
    return {std::nullopt,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, message),
            1,
            {},
            {},
            {}};
}

} // namespace

CommandLine CommandLine::read(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A calculator for electronics work: parallel resistors, a voltage divider "
                       "with trimmers, standard values to buy, divider design, feedback and trip "
                       "points, and the divider in front of an ADC."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption page(
        QStringLiteral("page"),
        QStringLiteral("Open on the page <page>: divider, parallel, "
                       "info, design, trips, adc or board (the info page without it)."),
        QStringLiteral("page"));
    parser.addOption(page);
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Write the report of the board <board> to the file -o names, as PDF or "
                       "HTML by its ending, and exit; no window is shown."),
        QStringLiteral("board"));
    parser.addOption(report);
    const QCommandLineOption output(QStringLiteral("o"),
                                    QStringLiteral("The report's file (.pdf or .html)."),
                                    QStringLiteral("file"));
    parser.addOption(output);
    // This only describes the argument for the help text; the parser still accepts any number of
    // them, so the count is checked below.
    parser.addPositionalArgument(QStringLiteral("board"),
                                 QStringLiteral("The board file to open (.voltmere)."),
                                 QStringLiteral("[board]"));
    // parse reports a bad option by returning false, where process would print and end the program
    // itself; that lets the error go back to the caller as an answer.
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments); // Qt lists its own options beside ours, and ends the process
    if (parser.isSet(help))
        return {std::nullopt, parser.helpText(), 0, {}, {}, {}};
    if (parser.isSet(version)) {
        return {std::nullopt,
                QCoreApplication::applicationName() + u' ' +
                    QCoreApplication::applicationVersion() + u'\n',
                0,
                {},
                {},
                {}};
    }
    // True when exactly one of the two is given. With -o out.pdf alone, report is unset and output
    // set, so the second message is chosen.
    if (parser.isSet(report) != parser.isSet(output))
        return failure(parser.isSet(report)
                           ? QStringLiteral("--report needs -o with the report's file.")
                           : QStringLiteral("-o names a report's file: only with --report."));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(
            QStringLiteral("unexpected argument '%1': one board at a time.").arg(files[1]));
    CommandLine wanted;
    if (parser.isSet(report)) {
        if (!files.isEmpty() || parser.isSet(page))
            return failure(QStringLiteral("--report opens no window: no page or board to open "
                                          "beside it."));
        // exitStatus keeps its -1 here, as for a window, so a caller tells the two apart by
        // report. Neither path is checked at this point.
        wanted.report = parser.value(report);
        wanted.output = parser.value(output);
        return wanted;
    }
    if (!files.isEmpty()) {
        // A directory or a missing file is refused here, before any window opens; a relative name
        // is taken from the current directory.
        if (!QFileInfo(files.front()).isFile())
            return failure(QStringLiteral("unexpected argument '%1': no board file of that name.")
                               .arg(files.front()));
        wanted.board = files.front();
    }
    if (parser.isSet(page)) {
        const QString name = parser.value(page);
        const std::optional<Page> known = pageNamed(name);
        if (!known)
            return failure(QStringLiteral("unknown page '%1': choose divider, parallel, info, "
                                          "design, trips, adc or board.")
                               .arg(name));
        wanted.page = *known;
    }
    return wanted;
}

bool CommandLine::answersOnTheConsole(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "-v", "--version"}) {
            // Whole arguments are compared, so --help-all does not count as --help.
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

bool CommandLine::writesReport(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Both spellings the parser takes are matched: the value as the next argument, or joined
        // by an equals sign. The 9 is the length of "--report=", so --report=a.voltmere matches
        // and --reporter does not.
        if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0)
            return true;
    }
    return false;
}
