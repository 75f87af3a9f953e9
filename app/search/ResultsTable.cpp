// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsTable.h"

#include "Contrast.h"
#include "Spoken.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <limits>

ResultsTable::ResultsTable(QTableWidget* table, QObject* parent) : QObject(parent), table_(table) {
    auto* const copy = new QAction(QStringLiteral("&Copy"), table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ResultsTable::copyWanted);
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The columns are fitted to the width here; a stretched last section would overrun it.
    table->horizontalHeader()->setStretchLastSection(false);
    // A header narrowed with its column runs on to a second line too.
    table->horizontalHeader()->setDefaultAlignment(
        static_cast<Qt::Alignment>(Qt::AlignCenter | Qt::TextWordWrap));
    table->installEventFilter(this);
    viewport_ = table->viewport();
    viewport_->installEventFilter(this);
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int row) { emit chosen(row); });
    connect(table, &QTableWidget::currentCellChanged, this, [this] { emit rowChanged(chosenRow()); });
    connect(table, &QTableWidget::itemSelectionChanged, this,
            [this] { emit rowChanged(chosenRow()); });
}

namespace {

// What warns in a table: a dark red on a light base, a light one on a dark base.
QColor warningOn(const QColor& base) {
    return readableOn(base, {QColor(0xb0, 0x00, 0x20), QColor(0xff, 0x8a, 0x80)});
}

} // namespace

void ResultsTable::show(std::vector<ResultColumn> columns, int rows) {
    columns_.clear();
    copies_.clear();
    for (ResultColumn& column : columns) {
        if (column.copied)
            copies_.push_back(column);
        if (column.shown)
            columns_.push_back(std::move(column));
    }
    if (!table_->hasFocus())
        table_->selectionModel()->clearCurrentIndex();
    QStringList headers;
    for (const ResultColumn& column : columns_)
        headers << column.header;
    table_->setColumnCount(static_cast<int>(columns_.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < table_->columnCount(); ++column) {
            const ResultColumn& of = columns_[static_cast<std::size_t>(column)];
            auto* const item = new QTableWidgetItem(of.shown(row));
            // A screen reader reads a row cell by cell; each cell says its column.
            item->setData(Qt::AccessibleTextRole,
                          spoken::words(of.saidHeader.isEmpty() ? of.header : of.saidHeader) +
                              QStringLiteral(" ") + spoken::words(item->text()));
            item->setToolTip(item->text());
            if (of.warned && of.warned(row))
                item->setForeground(warningOn(table_->palette().color(QPalette::Base)));
            table_->setItem(row, column, item);
        }
    }
    // Once for all rows: a header that sizes itself to its contents does so for every cell set.
    table_->resizeColumnsToContents();
    fit();
    mark(0);
}

void ResultsTable::mark(int row) {
    if (row < 0 || row >= table_->rowCount())
        return;
    if (table_->hasFocus()) {
        table_->selectRow(row);
    } else {
        table_->selectionModel()->clearCurrentIndex();
        table_->selectionModel()->select(table_->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect |
                                             QItemSelectionModel::Rows);
    }
    table_->scrollToItem(table_->item(row, 0));
}

void ResultsTable::enter(int row) {
    if (row < 0 || row >= table_->rowCount())
        return;
    table_->setFocus();
    table_->setCurrentCell(row, 0);
}

void ResultsTable::clear() {
    table_->setRowCount(0);
}

namespace {

std::vector<int> markedRows(const QTableWidget* table) {
    std::vector<int> rows;
    for (const QModelIndex& row : table->selectionModel()->selectedRows())
        rows.push_back(row.row());
    std::ranges::sort(rows);
    return rows;
}

} // namespace

// A table refilled while the user works elsewhere has no current row (show()), so that its first
// marked row is the one meant.
int ResultsTable::chosenRow() const {
    if (table_->currentRow() >= 0)
        return table_->currentRow();
    const std::vector<int> rows = markedRows(table_);
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> ResultsTable::meantRows() const {
    std::vector<int> rows = markedRows(table_);
    const int current = table_->currentRow();
    if (current >= 0 && std::ranges::find(rows, current) == rows.end())
        rows = {current};
    return rows;
}

QString ResultsTable::copied(const std::vector<int>& rows) const {
    QStringList lines;
    QStringList header;
    for (const ResultColumn& column : copies_)
        header << column.copiedHeader;
    lines << header.join(u'\t');
    for (const int row : rows) {
        QStringList cells;
        for (const ResultColumn& column : copies_)
            cells << column.copied(row);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

QString copiedWords(const QStringList& designs) {
    // Past a few, the names would keep the user waiting for what the copy holds.
    constexpr qsizetype Named = 3;
    if (designs.size() == 1)
        return QStringLiteral("Copied ") + designs.front();
    if (designs.size() <= Named)
        return QStringLiteral("Copied %1 designs: %2")
            .arg(QString::number(designs.size()), designs.join(QStringLiteral("; ")));
    return QStringLiteral("Copied %1 designs: %2 and %3 more")
        .arg(QString::number(designs.size()), designs.front(), QString::number(designs.size() - 1));
}

QString ResultsTable::spokenRow(int row) const {
    QStringList cells;
    for (int column = 0; column < table_->columnCount(); ++column)
        cells << table_->item(row, column)->data(Qt::AccessibleTextRole).toString();
    return QStringLiteral("Row %1 of %2: ").arg(row + 1).arg(table_->rowCount()) +
           cells.join(QStringLiteral(", "));
}

// The widest columns give way first: each column keeps its width up to a cap that leaves the
// rest room.
void ResultsTable::fit() {
    // The rows' new heights may bring in a vertical scroll bar, which narrows the viewport while
    // the columns are fitted: fitted again to that width, a few times at most.
    if (fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);
    for (int tries = 0; tries < 3; ++tries) {
        const int width = table_->viewport()->width();
        fitOnce();
        if (table_->viewport()->width() == width)
            break;
    }
}

void ResultsTable::fitOnce() {
    const int columns = table_->columnCount();
    if (columns == 0)
        return;
    QHeaderView* const header = table_->horizontalHeader();
    // What each column's cells and header want, as resizing to the contents measures it.
    const QAbstractItemView* const view = table_;
    std::vector<int> wanted;
    for (int column = 0; column < columns; ++column)
        wanted.push_back(
            std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)));
    // Room for a vertical scroll bar that the rows' new heights may bring in.
    const QScrollBar* const vertical = table_->verticalScrollBar();
    const int room =
        table_->viewport()->width() -
        (vertical->isVisible() ? 0
                               : table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                              vertical));
    int total = 0;
    for (const int width : wanted)
        total += width;
    int cap = std::numeric_limits<int>::max();
    if (total > room) {
        std::vector<int> sorted = wanted;
        std::ranges::sort(sorted);
        // The cap: those below it keep their width, the rest share what is left.
        int below = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const int left = static_cast<int>(sorted.size() - i);
            cap = (room - below) / left;
            if (cap <= sorted[i])
                break;
            below += sorted[i];
        }
        cap = std::max(cap, header->minimumSectionSize());
    }
    for (int column = 0; column < columns; ++column)
        header->resizeSection(column, std::min(wanted[static_cast<std::size_t>(column)], cap));
    // A narrowed header runs on to a second line rather than lose its end, and so does a cell.
    const int margin = 2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int height = 0;
    for (int column = 0; column < columns; ++column) {
        const QString text = table_->horizontalHeaderItem(column)
                                 ? table_->horizontalHeaderItem(column)->text()
                                 : QString();
        height = std::max(height, header->fontMetrics()
                                      .boundingRect(QRect(0, 0,
                                                          header->sectionSize(column) - 2 * margin -
                                                              8,
                                                          QWIDGETSIZE_MAX),
                                                    Qt::TextWordWrap, text)
                                      .height());
    }
    header->setMinimumHeight(height + 2 * margin);
    // Each row as high as its tallest cell wrapped in its column, less the room a cell's text
    // keeps from its edges (measured here: the view's own measure wraps wider than it paints).
    const QFontMetrics metrics = table_->fontMetrics();
    const int padding = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                           table_) +
                             1) +
                        4;
    for (int row = 0; row < table_->rowCount(); ++row) {
        int tallest = metrics.height();
        for (int column = 0; column < columns; ++column) {
            if (const QTableWidgetItem* item = table_->item(row, column))
                tallest = std::max(
                    tallest,
                    metrics
                        .boundingRect(QRect(0, 0, header->sectionSize(column) - padding,
                                            QWIDGETSIZE_MAX),
                                      Qt::TextWordWrap, item->text())
                        .height());
        }
        table_->setRowHeight(row, tallest + metrics.height() / 2);
    }
}

bool ResultsTable::eventFilter(QObject* watched, QEvent* event) {
    // A new width, or a new font or look, that measures the cells otherwise. The viewport is the
    // one kept: a table being destroyed is no scroll area any more.
    if (watched == viewport_ && event->type() == QEvent::Resize)
        fit();
    if (watched == table_ && (event->type() == QEvent::FontChange ||
                              event->type() == QEvent::StyleChange || event->type() == QEvent::Show))
        fit();
    if (watched != table_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut)
        entered_ = false;
    if (event->type() == QEvent::FocusIn) {
        // A table refilled while the user worked elsewhere has no current row: its first marked
        // one becomes current. Now, before the table tells a screen reader of its focus: a row
        // told after it is one the reader reads itself, and the user would hear it twice. And
        // marking nothing, for Ctrl, still held from Ctrl+Tab, would unmark it.
        const std::vector<int> marked = markedRows(table_);
        if (table_->currentRow() < 0 && !marked.empty())
            table_->selectionModel()->setCurrentIndex(table_->model()->index(marked.front(), 0),
                                                      QItemSelectionModel::NoUpdate);
        // A click lands on a cell of its own, which the reader reads.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
            QTimer::singleShot(0, this, [this] {
                // Once for each entry, however many times the focus is handed in meanwhile.
                if (table_->hasFocus() && table_->currentRow() >= 0 &&
                    !std::exchange(entered_, true))
                    emit entered(spokenRow(table_->currentRow()));
            });
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit chosen(chosenRow());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
