// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RadioAccessible.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

// The titled group box among the button's siblings whose frame holds the button.
QGroupBox* enclosingGroup(const QWidget* button) {
    const QWidget* const parent = button->parentWidget();
    if (!parent)
        return nullptr;
    for (QGroupBox* group : parent->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        // Button and group share a parent, so both geometries are in the same coordinates and can
        // be compared directly. The frame must hold the whole button; an untitled box has no name
        // to announce and is passed over.
        if (!group->title().isEmpty() && group->geometry().contains(button->geometry()))
            return group;
    }
    return nullptr;
}

} // namespace

RadioAccessible::RadioAccessible(QRadioButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QRadioButton* RadioAccessible::button() const {
    return static_cast<QRadioButton*>(widget());
}

QString RadioAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    // A name the base class supplies wins; otherwise the caption serves without its mnemonic mark,
    // so "&Series" is read as "Series".
    if (t == QAccessible::Name && text.isEmpty())
        text = QString(button()->text()).remove(u'&');
    return text;
}

QAccessible::State RadioAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
}

QStringList RadioAccessible::actionNames() const {
    QStringList names;
    // A disabled button does not offer the toggle, matching doAction(), which ignores it then.
    if (button()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void RadioAccessible::doAction(const QString& action) {
    // Toggle and press both become a real click, so the button's own signals and exclusivity
    // apply. For a disabled button the request ends here and does not reach the base class.
    if (action == toggleAction() || action == pressAction()) {
        if (button()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
RadioAccessible::relations(QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    // match is a mask of wanted relations, so the group is looked up only when labels are among
    // them.
    if (match & QAccessible::Label) {
        if (QGroupBox* const group = enclosingGroup(widget()))
            related.append({QAccessible::queryAccessibleInterface(group), QAccessible::Label});
    }
    return related;
}
