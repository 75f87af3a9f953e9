#include "FieldAccess.h"

#include <QApplication>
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
    const QPalette system = QApplication::palette(field);
    const QColor wanted = color.isValid() ? color : system.color(QPalette::Active, QPalette::Base);
    if (fieldColor(field) == wanted)
        return;
    QPalette palette = field->palette();
    if (color.isValid()) {
        palette.setColor(QPalette::Base, color);
    } else {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Base, system.brush(group, QPalette::Base));
    }
    field->setPalette(palette);
}

QColor fieldColor(const QLineEdit* field) {
    return field->palette().color(QPalette::Active, QPalette::Base);
}
