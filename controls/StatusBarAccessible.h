// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QStatusBar;

// What a screen reader reads of a status bar: its texts, in their order, without the separator
// lines between them, which only the eye needs ("Values. frame. Ola." becomes "Values. Ola.").
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(QStatusBar* bar);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> parts() const;
};
