// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageFields.h"

#include "Accessibility.h"
#include "FieldAccess.h"
#include "LabeledEdit.h"
#include "PageDesk.h"
#include "Spoken.h"

#include <QLabel>

using namespace valuetext;

namespace pagefields {

namespace {

const QColor clSkyBlue(166, 202, 240);
const QColor clYellow(255, 255, 0);

const QColor& UnitColor(tUnit unit) {
    switch (unit) {
    case tUnit::uKilo:
        return clSkyBlue;
    case tUnit::uMega:
        return clYellow;
    case tUnit::uNone:
        break;
    }
    return clWindow;
}

} // namespace

void nameForScreenReaders(std::initializer_list<SpokenField> fields) {
    const QString noResult = QStringLiteral("no result yet");
    for (const auto& [field, name, unit, result] : fields) {
        // A screen reader names a field by the caption that labels it before its own name.
        if (auto* const labeled = qobject_cast<LabeledEdit*>(field))
            labeled->label()->setBuddy(nullptr);
        field->setAccessibleName(QString::fromUtf8(name));
        const QString unitWords = QString::fromUtf8(unit);
        field->setAccessibleDescription(unitWords);
        if (result) {
            sayWhenReachedEmpty(field, noResult);
            // The field shows the exact form ("4.00668E-4"), which a synthesizer spells out
            // piece by piece; the description says it in words.
            QLineEdit* const described = field;
            QObject::connect(
                field, &QLineEdit::textChanged, field, [described, unitWords](const QString& text) {
                    const QString said = spoken::words(text);
                    describeForScreenReaders(described, said == text ? unitWords
                                                                     : said + QStringLiteral(", ") +
                                                                           unitWords);
                });
        }
    }
}

void readPastedResistances(std::initializer_list<LabeledEdit*> fields,
                           const NumberSettings& settings) {
    for (LabeledEdit* field : fields) {
        field->setPasteReader([&settings](const QString& pasted) {
            const auto value = PastedResistance(pasted.toStdU16String(), settings);
            return value ? QString::fromStdU16String(*value) : pasted;
        });
    }
}

void enterResistor(LabeledEdit* field, bool takeFocus, PageDesk& desk) {
    if (field->text().isEmpty()) {
        desk.setStatus(u"Error");
        return;
    }
    const std::u16string S = CleanValueText(textOf(field));
    writeText(field, S);
    if (takeFocus)
        field->setFocus();
    field->setCursorPosition(static_cast<int>(S.size()));
    // A text that stands for no value (4k7k, k) reads as 0 as it always did, but says so; an
    // emptied field says so in the status line.
    const bool noValue = !S.empty() && !ReadsAsResistor(S);
    setFieldColor(field, noValue ? clFuchsia : UnitColor(CheckInputR(S)));
    desk.setStatus(GroupedForm(GetR(S), desk.numberSettings()), field);
}

} // namespace pagefields
