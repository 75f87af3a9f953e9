// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"
#include "BoardFile.h"
#include "BoardReport.h"
#include "CommandLine.h"
#include "MainForm.h"
#include "PageRegistry.h"

#include <QApplication>
#include <cstdio>

namespace {

// Prints a console answer where it belongs and gives the status to exit with.
int answer(const CommandLine& request) {
    std::fputs(qPrintable(request.answer), request.exitStatus == 0 ? stdout : stderr);
    return request.exitStatus;
}

// The report of a board, written with no window shown; a fault in one line on standard error.
int writeReport(const CommandLine& request) {
    const auto failed = [](const QString& fault) {
        QString line = QCoreApplication::applicationName() + QStringLiteral(": ") + fault;
        line.replace(u'\n', u' ');
        std::fputs(qPrintable(line + u'\n'), stderr);
        return 1;
    };
    // Before the designs are searched: an ending no report has is said at once.
    if (const QString fault = report::endingFault(request.output); !fault.isEmpty())
        return failed(fault);
    const auto read = boardfile::open(request.report);
    if (const auto* fault = std::get_if<QString>(&read))
        return failed(request.report + QStringLiteral(": ") + *fault);
    TFormADC window;
    window.kept().replace(std::get<Board>(read).kept);
    const BoardReport report = report::gathered(
        window, [&window](Page page) -> WindowPage& { return window.pages().page(page); },
        request.report);
    if (const QString fault = report::write(report, request.output); !fault.isEmpty())
        return failed(fault);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("voltmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VOLTMERE_VERSION));
    // Help and version need no display: they are answered before the window system is opened.
    if (CommandLine::answersOnTheConsole(argc, argv)) {
        const QCoreApplication console(argc, argv);
        return answer(CommandLine::read(QCoreApplication::arguments()));
    }
    // A report shows no window, so it needs no display.
    if (CommandLine::writesReport(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const CommandLine request = CommandLine::read(QCoreApplication::arguments());
    if (request.exitStatus >= 0)
        return answer(request);
    if (!request.report.isEmpty())
        return writeReport(request);
    TFormADC FormADC;
    if (request.page)
        FormADC.showPage(*request.page);
    FormADC.show();
    // Once the window is up, so that what either says stands over it.
    if (!request.board.isEmpty())
        FormADC.board().open(request.board);
    else
        FormADC.board().offerRecovery();
    return QApplication::exec();
}
