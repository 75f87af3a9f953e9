// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include <QAccessibleWidget>

namespace {

// Lends a widget's message to screen readers as its accessible name. The constructor registers a
// factory that makes this interface for announcers; announce() stores the message, tells of the
// changed name and shows the widget again. The interface keeps no copy but asks the widget
// whenever it is asked.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(widget())->message();
        return {};
    }
};

QAccessibleInterface* announcerAccessible(const QString&, QObject* object) {
    if (auto* const announcer = qobject_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    // Null lets Qt go on to the other factories.
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(announcerAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& message) {
    if (message.isEmpty())
        return;
    // Hidden and shown again: the appearance is what the screen reader speaks.
    hide();
    // Set before the event and the showing, since whoever handles either may ask for the name at
    // once.
    message_ = message;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
}
