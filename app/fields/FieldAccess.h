// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Value.h"

#include <QString>
#include <optional>
#include <variant>

#include <QColor>
#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

// The field operations the handlers rely on, in value-text terms.

// The field's text as UTF-16.
std::u16string textOf(const QLineEdit* field);

// A number typed into a field: none for an empty field, a message naming the field for a text
// that is no number.
std::variant<std::optional<valuetext::Value>, QString> typedNumber(const QLineEdit* field,
                                                                    const QString& name);
// The same of a text as a field would hold it.
std::variant<std::optional<valuetext::Value>, QString> typedNumber(const QString& text,
                                                                    const QString& name);

// Replaces the text only when it differs, so an equal write runs no change handler; a different
// one runs it once, synchronously, before this returns.
void writeText(QLineEdit* field, std::u16string_view text);

// The field's background, with black text on it; an invalid colour means the system's colours.
void setFieldColor(QLineEdit* field, const QColor& color);
QColor fieldColor(const QLineEdit* field);

// A result whose inputs have changed since it was computed: its text takes the disabled colour
// (on any background colour) and a screen reader hears "out of date" with it. A field or a label.
void setOutOfDate(QWidget* result, bool outOfDate);
bool isOutOfDate(const QWidget* result);
