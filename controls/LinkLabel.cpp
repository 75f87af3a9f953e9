// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinkLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// What a screen reader is told: a link, named by its text unless the form names it, described
// by its address, that can be followed.
class LinkAccessible : public QAccessibleWidget {
public:
    // The string must match the signal's signature without the parameter name, since it is looked
    // up as text.
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {
        addControllingSignal(QStringLiteral("linkActivated(QString)"));
    }

    // A name or description set on the widget wins over the link's own text and address. The value
    // is the address in either case, and other kinds go to the base class.
    QString text(QAccessible::Text kind) const override {
        const auto* link = static_cast<const LinkLabel*>(widget());
        if (kind == QAccessible::Name && link->accessibleName().isEmpty())
            return link->text();
        if (kind == QAccessible::Value ||
            (kind == QAccessible::Description && link->accessibleDescription().isEmpty()))
            return link->url();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    // Pressing through a screen reader emits the same signal as a click or key, so the owner needs
    // one handler.
    void doAction(const QString& action) override {
        auto* const link = static_cast<LinkLabel*>(widget());
        if (action == pressAction())
            emit link->linkActivated(link->url());
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt asks installed factories by class name. The exact match is what makes the static_cast valid,
// and null lets another factory or Qt's default answer.
QAccessibleInterface* accessibleLink(const QString& className, QObject* object) {
    if (className == QLatin1String("LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once, in the first link constructed, so further links don't
    // install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleLink);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setText(const QString& text) {
    if (text == text_)
        return;
    // The new text must be stored before the events below: the layout asks sizeHint, and a screen
    // reader asks for the name, which both read it.
    text_ = text;
    updateGeometry();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QSize LinkLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The widget under the press also receives the release, wherever the pointer has gone. The
    // position test lets the user drag off the link to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit linkActivated(url_);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Enter counts with any modifier, which also admits the keypad's Enter with its keypad
    // modifier. Space counts only when plain.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)) {
        emit linkActivated(url_);
        return;
    }
    // The base class ignores the key event, so unhandled keys travel on to the parent widget.
    QWidget::keyPressEvent(event);
}
