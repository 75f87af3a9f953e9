// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldAccess.h"

#include <QLineEdit>

std::u16string textOf(const QLineEdit* field) {
    return field->text().toStdU16String();
}

void writeText(QLineEdit* field, std::u16string_view text) {
    const QStringView newText(text.data(), static_cast<qsizetype>(text.size()));
    if (field->text() != newText)
        field->setText(newText.toString());
}

void setFieldColor(QLineEdit* field, const QColor& color) {
    if (!color.isValid()) {
        // Back to the system's colours, following them from now on.
        if (field->testAttribute(Qt::WA_SetPalette))
            field->setPalette(QPalette());
        return;
    }
    if (field->testAttribute(Qt::WA_SetPalette) && fieldColor(field) == color)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    // A fixed colour needs a fixed text colour: a dark palette's light text would not read on it.
    // A disabled field keeps the system's disabled text.
    palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    field->setPalette(palette);
}

QColor fieldColor(const QLineEdit* field) {
    return field->palette().color(QPalette::Active, QPalette::Base);
}
