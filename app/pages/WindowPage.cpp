// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPage.h"

#include "ResultsTable.h"

#include <QWidget>

std::vector<ShownFigure> shownRow(const std::vector<ResultColumn>& columns, int row) {
    std::vector<ShownFigure> figures;
    for (const ResultColumn& column : columns) {
        if (column.shown)
            figures.push_back({column.header, column.shown(row)});
    }
    return figures;
}

void WindowPage::build() {
    if (built_)
        return;
    built_ = true;
    make();
    // A widget shows its children as it is shown, not those it gets once it is: a page made as
    // it comes up shows what it made.
    QWidget* const shown = sheet();
    if (!shown->isVisible())
        return;
    for (QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
}
