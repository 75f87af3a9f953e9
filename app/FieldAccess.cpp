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
    const QColor wanted =
        color.isValid() ? color : QApplication::palette(field).color(QPalette::Base);
    if (fieldColor(field) == wanted)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, wanted);
    field->setPalette(palette);
}

QColor fieldColor(const QLineEdit* field) {
    return field->palette().color(QPalette::Base);
}
