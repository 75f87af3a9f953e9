// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label whose text can be selected with the mouse and copied, and which Tab visits while a
// screen reader runs, so that it reads the value with its row and column (its accessible name). It
// becomes
// selectable the first time the pointer or the focus enters it: a selectable label lays its text
// out as a document, which costs a frequently changing label much on every paint, so labels
// nobody touches stay plain.
class CopyableLabel : public QLabel {
    Q_OBJECT

public:
    explicit CopyableLabel(QWidget* parent = nullptr);

    // Shows a value: with a screen reader, a Tab stop while there is one, so that Tab does not
    // stop on every empty place of a table not yet filled.
    void setValue(const QString& value);
    // Whether Tab stops here while a screen reader runs.
    bool holdsValue() const { return !text().isEmpty(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
