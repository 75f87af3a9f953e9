// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CopyableLabel.h"

#include "Accessibility.h"

#include <QAccessible>
#include <QApplication>

namespace {

// A label Tab visits lays its text out as a document on every paint; only a screen reader's user
// needs Tab to reach the values (the eye reads them, the pointer selects them), so the labels take
// the focus once a screen reader is there, whenever it comes.
class ScreenReaderWatch : public QAccessible::ActivationObserver {
public:
    ScreenReaderWatch() { QAccessible::installActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* const label = qobject_cast<CopyableLabel*>(widget); label && label->holdsValue())
                label->setFocusPolicy(Qt::TabFocus);
        }
    }
};

ScreenReaderWatch& screenReader() {
    static ScreenReaderWatch watch;
    return watch;
}

} // namespace

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) {
    screenReader();
}

void CopyableLabel::setValue(const QString& value) {
    setText(value);
    if (screenReaderRuns())
        setFocusPolicy(holdsValue() ? Qt::TabFocus : Qt::NoFocus);
}

void CopyableLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void CopyableLabel::focusInEvent(QFocusEvent* event) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QLabel::focusInEvent(event);
}
