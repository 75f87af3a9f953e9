// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "FieldAccessible.h"
#include "RadioAccessible.h"
#include "StatusBarAccessible.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace {

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* const field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    if (auto* const button = qobject_cast<QRadioButton*>(object))
        return new RadioAccessible(button);
    if (auto* const bar = qobject_cast<QStatusBar*>(object))
        return new StatusBarAccessible(bar);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
