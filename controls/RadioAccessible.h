// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QRadioButton;

// What a screen reader reads of a radio button: its text, whether it is chosen, and the group it
// belongs to, which is the titled group box drawn around it even when the button is not the box's
// child (then Qt relates it to nothing, and the reader announces no group).
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

private:
    QRadioButton* button() const;
};
