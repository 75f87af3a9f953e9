// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: a bare Qt Widgets main window with a tab widget of three pages, 20 line
// edits and a status bar, nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    auto* const pages = new QTabWidget(&window);
    for (const char* title : {"One", "Two", "Three"})
        pages->addTab(new QWidget, title);
    for (int i = 0; i < 20; ++i)
        (new QLineEdit(pages->widget(i % 3)))->move(10, 10 + 30 * (i / 3));
    window.setCentralWidget(pages);
    window.statusBar()->showMessage("Ola");
    window.resize(771, 844);
    window.show();
    return QApplication::exec();
}
