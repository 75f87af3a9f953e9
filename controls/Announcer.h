// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// Speaks a short message through the screen reader without taking the focus: a widget of no size
// that screen readers know as a notification, shown anew with each message (a screen reader
// speaks a notification when it appears; a change elsewhere than at the focus it keeps quiet).
// Nothing is drawn.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    void announce(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};
