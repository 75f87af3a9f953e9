// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"
#include "CommandLine.h"
#include "MainForm.h"

#include <QApplication>
#include <cstdio>

namespace {

// Prints a console answer where it belongs and gives the status to exit with.
int answer(const CommandLine& request) {
    std::fputs(qPrintable(request.answer), request.exitStatus == 0 ? stdout : stderr);
    return request.exitStatus;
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
    QApplication application(argc, argv);
    const CommandLine request = CommandLine::read(QCoreApplication::arguments());
    if (request.exitStatus >= 0)
        return answer(request);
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
