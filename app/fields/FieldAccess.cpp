// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldAccess.h"

#include "FieldAccessible.h"
#include "ValueText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// The field's colour and its freshness, kept apart so that either can change without the other.
constexpr char ColorProperty[] = "fieldColor";

// Of the system's palette for that kind of widget, what the field's colour and freshness change.
void paint(QWidget* widget) {
    const QColor color = widget->property(ColorProperty).value<QColor>();
    const bool stale = isOutOfDate(widget);
    const auto* const field = qobject_cast<QLineEdit*>(widget);
    const QPalette::ColorRole text = field ? QPalette::Text : QPalette::WindowText;
    if (!color.isValid() && !stale) {
        // Back to the system's colours, following them from now on.
        if (widget->testAttribute(Qt::WA_SetPalette))
            widget->setPalette(QPalette());
        return;
    }
    // What the widget would inherit, not what it was last given.
    QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette()
                                              : QApplication::palette(widget);
    QColor ink = palette.color(QPalette::Active, text);
    if (color.isValid()) {
        palette.setColor(QPalette::Base, color);
        // A fixed colour needs a fixed text colour: a dark palette's light text would not read
        // on it. A disabled field keeps the system's disabled text.
        ink = stale ? QColor(Qt::darkGray) : QColor(Qt::black);
    } else if (stale) {
        ink = palette.color(QPalette::Disabled, text);
    }
    palette.setColor(QPalette::Active, text, ink);
    palette.setColor(QPalette::Inactive, text, ink);
    widget->setPalette(palette);
}

} // namespace

std::variant<std::optional<valuetext::Value>, QString> typedNumber(const QLineEdit* field,
                                                                    const QString& name) {
    return typedNumber(field->text(), name);
}

std::variant<std::optional<valuetext::Value>, QString> typedNumber(const QString& typed,
                                                                    const QString& name) {
    const std::u16string text = typed.toStdU16String();
    if (text.find_first_not_of(u' ') == std::u16string::npos)
        return std::optional<valuetext::Value>();
    if (const auto value = valuetext::ReadTypedNumber(text))
        return value;
    return QStringLiteral("%1 is no number").arg(name);
}

std::u16string textOf(const QLineEdit* field) {
    return field->text().toStdU16String();
}

void writeText(QLineEdit* field, std::u16string_view text) {
    const QStringView newText(text.data(), static_cast<qsizetype>(text.size()));
    if (field->text() != newText)
        field->setText(newText.toString());
}

void setFieldColor(QLineEdit* field, const QColor& color) {
    const QVariant before = field->property(ColorProperty);
    if (before.isValid() && before.value<QColor>() == color)
        return;
    field->setProperty(ColorProperty, color);
    paint(field);
}

QColor fieldColor(const QLineEdit* field) {
    return field->palette().color(QPalette::Active, QPalette::Base);
}

void setOutOfDate(QWidget* result, bool outOfDate) {
    if (isOutOfDate(result) == outOfDate)
        return;
    result->setProperty(OutOfDateProperty, outOfDate);
    paint(result);
    // A field's interface says it (FieldAccessible); a label's description does.
    if (qobject_cast<QLabel*>(result))
        result->setAccessibleDescription(outOfDate ? QString::fromUtf8(OutOfDateWords) : QString());
}

bool isOutOfDate(const QWidget* result) {
    return result->property(OutOfDateProperty).toBool();
}
