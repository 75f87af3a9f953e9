// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>

class QLabel;
class QProgressBar;
class QShortcut;
class QWidget;

// How far a page's search has got, in a bar beside its results' caption, shown while the search
// runs longer than a moment: "Searching, 40 %", which is also its name for a screen reader.
// Meanwhile Escape on the page asks to stop the search. A user in the results table, which is
// disabled while its results are out of date, is put on the bar, and back in the table as the
// search ends.
class SearchBar : public QObject {
    Q_OBJECT

public:
    // The bar goes into the caption's layout, after it; name: the bar's object name.
    SearchBar(QLabel* caption, QWidget* table, QWidget* page, const QString& name);

    // The share done, or nothing once the search has ended.
    void show(std::optional<double> fraction);

    // The caption of a search the user stopped, which found so many designs.
    static QString stoppedCaption(std::size_t found);

signals:
    void stopWanted();

private:
    QProgressBar* bar_;
    QWidget* table_;
    QShortcut* escape_;
    bool fromTable_ = false; // the focus was in the table as the bar came
};
