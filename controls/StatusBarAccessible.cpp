// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatusBarAccessible.h"

#include <QFrame>
#include <QStatusBar>

namespace {

bool isSeparator(const QWidget* widget) {
    const auto* const frame = qobject_cast<const QFrame*>(widget);
    // The shape decides, not the class alone: QLabel is a QFrame too, and its text must stay
    // readable.
    return frame && (frame->frameShape() == QFrame::VLine || frame->frameShape() == QFrame::HLine);
}

} // namespace

StatusBarAccessible::StatusBarAccessible(QStatusBar* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar) {}

// The list is rebuilt on each call, and childCount(), child() and indexOfChild() all number their
// children by it, so a filter changed here changes all three alike.
QList<QWidget*> StatusBarAccessible::parts() const {
    QList<QWidget*> shown;
    for (QWidget* part : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!part->isWindow() && !isSeparator(part))
            shown << part;
    }
    return shown;
}

int StatusBarAccessible::childCount() const {
    return static_cast<int>(parts().size());
}

QAccessibleInterface* StatusBarAccessible::child(int index) const {
    const QList<QWidget*> shown = parts();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    // An object that is no widget casts to null, which the list never holds, so it gives -1, as a
    // separator does.
    return static_cast<int>(parts().indexOf(qobject_cast<QWidget*>(child->object())));
}
