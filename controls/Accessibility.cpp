// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "Announcer.h"
#include "FieldAccessible.h"
#include "RadioAccessible.h"
#include "StatusBarAccessible.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace {

constexpr char CaptionProperty[] = "listCaption";

// A list named by its caption and its value; Qt's own names it by its value alone.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* const list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name)
            return list->property(CaptionProperty).toString() + QStringLiteral(", ") +
                   list->currentText();
        if (t == QAccessible::Value)
            return list->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* const list = qobject_cast<QComboBox*>(object);
        list && list->property(CaptionProperty).isValid())
        return new ListAccessible(list);
    if (auto* const field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    if (auto* const button = qobject_cast<QRadioButton*>(object))
        return new RadioAccessible(button);
    if (auto* const bar = qobject_cast<QStatusBar*>(object))
        return new StatusBarAccessible(bar);
    return nullptr;
}

} // namespace

namespace {

class ActivityWatch : public QAccessible::ActivationObserver {
public:
    ActivityWatch() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_ || QAccessible::isActive(); }

private:
    bool active_ = false;
};

} // namespace

bool screenReaderRuns() {
    static const ActivityWatch watch;
    return watch.active();
}

void installAccessibility() {
    screenReaderRuns(); // watching from the start
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void nameListWithItsValue(QComboBox* list, QString caption) {
    for (QLabel* const label : list->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == list) {
            if (caption.isEmpty())
                caption = label->text().remove(u'&');
            label->setBuddy(nullptr);
        }
    }
    list->setProperty(CaptionProperty, caption);
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& value) {
        QAccessibleEvent renamed(list, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        // Orca takes a list's new name for a repeat and says nothing when Up or Down changes it:
        // the value the user just chose is said for it.
        // An item that ends in an ellipsis opens a dialog rather than being a value.
        if (list->hasFocus() && !value.endsWith(QChar(u'\u2026'))) {
            if (auto* const announcer = list->window()->findChild<Announcer*>())
                announcer->announce(value);
        }
    });
}

void setListCaption(QComboBox* list, const QString& caption) {
    list->setProperty(CaptionProperty, caption);
    QAccessibleEvent renamed(list, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void renameForScreenReaders(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void describeForScreenReaders(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}
