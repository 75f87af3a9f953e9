// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTableWidget;

// A column of a page's results: its header, shown and said before each of its cells, the
// header its copy carries (with the units of its plain numbers), and a row's cell as shown and as
// copied; where the ear needs more than the eye ("Trip 1, start"), the header as said; a cell the
// warning colour marks (its text says why too: "misses by 40 mV"). A column without a shown cell is
// the copy's alone, one without a copied cell the view's alone.
struct ResultColumn {
    QString header;
    QString copiedHeader;
    std::function<QString(int row)> shown;
    std::function<QString(int row)> copied;
    QString saidHeader = {};
    std::function<bool(int row)> warned = {};
};

// What a screen reader hears of a copy, each design named by its parts: "Copied 75k, 24k"; of a
// few, each ("Copied 2 designs: 75k, 24k; 47k, 15k"); of more, the first and how many besides.
QString copiedWords(const QStringList& designs);

// A page's table of results, defined by its columns for the view, the screen reader and the copy.
// A row is said once as the table is entered by the keyboard (Orca names the table and stops
// there); Enter and a double click choose a row, Ctrl+C and the context menu copy the marked
// ones. The columns fit the table's width: where they would not, the widest give way first, their
// cells running on to more lines.
class ResultsTable : public QObject {
    Q_OBJECT

public:
    ResultsTable(QTableWidget* table, QObject* parent);

    // Fills the table, the first row marked; it becomes the current one only where the table has
    // the focus, for a table refilled while the user types elsewhere must not claim the screen
    // reader's focus.
    void show(std::vector<ResultColumn> columns, int rows);
    void clear();
    // Marks the row as the one meant, as show() marks the first: current where the table has the
    // focus.
    void mark(int row);
    // Gives the table the focus on the row, the current one: the user asked to be there.
    void enter(int row);

    // The row a user means: the current one, where the keyboard and the screen reader are (Ctrl
    // with the arrow keys or Home moves it and marks nothing), else the first marked; -1 for none.
    int chosenRow() const;
    // The rows Copy means, in the table's order: the marked ones where the current row is among
    // them (a range picked with Shift or Ctrl+Space), else the current row alone.
    std::vector<int> meantRows() const;
    // Rows as a spreadsheet takes them: the copy's header line, then a tab-separated line each.
    QString copied(const std::vector<int>& rows) const;
    // Row 1 of 10: R1 9k1, R3 2k2, …, each cell with its column.
    QString spokenRow(int row) const;

signals:
    void chosen(int row);
    // The row a user means (chosenRow()) may have changed.
    void rowChanged(int row);
    void copyWanted();
    // The row the user stands on as the table is entered, in words.
    void entered(const QString& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    void fitOnce();

    QTableWidget* table_;
    QObject* viewport_; // the table's, whose size the columns fit
    std::vector<ResultColumn> columns_; // the view's
    std::vector<ResultColumn> copies_;  // the copy's
    bool fitting_ = false;
    bool entered_ = false; // the table has the focus, and its row was said
};
