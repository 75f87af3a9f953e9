// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <vector>

class QLineEdit;
class QWidget;

// Which inputs each result was computed from. A result that still shows what was written for it
// while one of its inputs now reads otherwise no longer belongs to the page: it is marked out of
// date (setOutOfDate) until it is computed again. A result the user has typed over is a wanted
// value, no longer a result, and never out of date.
class ResultSources {
public:
    // Followers are shown with the result, from the same inputs (its design aids).
    void track(QLineEdit* result, std::vector<const QLineEdit*> inputs,
               std::vector<QWidget*> followers = {});
    // The result was just written from its inputs as they are now.
    void computed(const QLineEdit* result);
    // Marks every result by whether it still belongs to its inputs; true when one became out of
    // date.
    bool refresh();
    bool outOfDate(const QLineEdit* result) const;

private:
    struct Entry {
        QLineEdit* result;
        std::vector<const QLineEdit*> inputs;
        std::vector<QWidget*> followers;
        QString written;     // the result's text when computed
        QStringList sources; // its inputs' texts then; empty before the first computation
        bool stale = false;
    };
    static QStringList textsOf(const Entry& entry);
    bool staleNow(const Entry& entry) const;

    std::vector<Entry> entries_;
};
