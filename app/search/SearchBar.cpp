// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SearchBar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <utility>

// Puts a progress bar next to a caption and lends it the results table's focus while a search
// runs. The constructor makes the bar and the Escape shortcut, both off; show() then switches them
// together: the first fraction turns them on, later ones move the bar, and nullopt turns them off
// and may return the focus. The first fraction has to come while the table is still enabled, and
// nullopt once it is enabled again, or the focus is not carried over.
SearchBar::SearchBar(QLabel* caption, QWidget* table, QWidget* page, const QString& name)
    : QObject(page), bar_(new QProgressBar(page)), table_(table) {
    bar_->setObjectName(name);
    bar_->setRange(0, 100);
    bar_->setFormat(QStringLiteral("Searching, %p %"));
    bar_->setMaximumWidth(caption->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 16);
    bar_->hide();
    // Beside the caption, which keeps the room it had.
    auto* const layout = qobject_cast<QBoxLayout*>(caption->parentWidget()->layout());
    const int at = layout ? layout->indexOf(caption) : -1;
    if (layout && at >= 0) {
        auto* const row = new QHBoxLayout;
        layout->removeWidget(caption);
        row->addWidget(caption, 1);
        row->addWidget(bar_);
        layout->insertLayout(at, row);
    }
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape_->setContext(Qt::WidgetWithChildrenShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &SearchBar::stopWanted);
}

void SearchBar::show(std::optional<double> fraction) {
    if (!fraction) {
        escape_->setEnabled(false);
        // Read before hide(), which takes the focus off the bar. A user who has moved elsewhere
        // meanwhile is left there.
        const bool hadFocus = bar_->hasFocus();
        bar_->hide();
        if (std::exchange(fromTable_, false) && hadFocus && table_->isEnabled())
            table_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Rounded down, so 0.996 shows 99 and 100 stands for a whole search.
    const int percent = static_cast<int>(std::floor(std::clamp(*fraction, 0.0, 1.0) * 100));
    bar_->setValue(percent);
    const QString name = QStringLiteral("Searching, %1 %").arg(percent);
    if (bar_->accessibleName() != name)
        bar_->setAccessibleName(name);
    // isHidden() rather than !isVisible(): on a page that is itself out of sight, the bar still
    // counts as shown after the first fraction.
    if (bar_->isHidden()) {
        bar_->show();
        escape_->setEnabled(true);
        // The table is about to be disabled, which would send its focus on to whatever follows.
        if (table_->hasFocus()) {
            fromTable_ = true;
            bar_->setFocus(Qt::OtherFocusReason);
        }
    }
}

QString SearchBar::stoppedCaption(std::size_t found) {
    if (found == 0)
        return QStringLiteral("Search stopped: no design found so far");
    return found == 1
               ? QStringLiteral("Search stopped: 1 design found so far")
               : QStringLiteral("Search stopped: %1 designs found so far, best first").arg(found);
}
