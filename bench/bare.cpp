// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What any Qt Widgets program pays before its first frame: an empty main window of Voltmere's
// size, nothing in it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(771, 844);
    window.show();
    return QApplication::exec();
}
