// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueText.h"

#include <QColor>
#include <initializer_list>

class LabeledEdit;
class PageDesk;
class QLineEdit;

// What the pages of typed resistors (parallel and divider) do alike with their fields.
namespace pagefields {

// The named colours of the fields; an invalid colour stands for the system's field colour.
inline const QColor clWindow;
inline const QColor clFuchsia(255, 0, 255);

// A field as a screen reader names it, with its unit in words; a result not yet computed says
// so.
struct SpokenField {
    QLineEdit* field;
    const char* name;
    const char* unit;
    bool result;
};
// The captions are the eye's shorthand ("IquerMin", "UR3 + UR4 + UR5"); a screen reader says what
// a field is, and its unit.
void nameForScreenReaders(std::initializer_list<SpokenField> fields);

// A pasted value in exponent form or with its unit symbol is the value it is; typed keys keep
// only what a resistor text holds.
void readPastedResistances(std::initializer_list<LabeledEdit*> fields,
                           const valuetext::NumberSettings& settings);

// A resistor field's handler: the text cleaned, coloured by its unit and echoed in the status
// line. takeFocus: false while a design is being put in, which must leave the focus where it is.
void enterResistor(LabeledEdit* field, bool takeFocus, PageDesk& desk);

} // namespace pagefields
