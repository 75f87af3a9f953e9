// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Field texts to values and values to the texts the window shows. Texts are UTF-16 code units and
// every character test compares code units exactly: no locale, no case folding.

#include "Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valuetext {

// The separators the text forms write. U+0000 means no separator at all.
struct NumberSettings {
    char16_t DecimalSeparator;
    char16_t ThousandSeparator;
};

// The unit class of a resistor text, decided by its first unit letter.
enum class tUnit : std::uint8_t { uNone = 0, uKilo = 1, uMega = 2 };

// The four text forms. Each rounds half away from zero on the 18-digit decimal of the value.
// Fixed: at most six significant digits and `decimals` (2 or 3) places; 1E06 style from a million.
std::u16string FixedForm(Value v, int decimals, const NumberSettings& settings);
// A proposed resistor: the fixed form's three decimals (39000.000, 16.667, 1.66467E007), and below
// 1 as many more as six significant digits take, so that the text holds the resistance a copy of
// it puts into a field, not a rounding of it to a few milliohms (0.0005, not 0.001; 0.470); from
// four zeros after the decimal mark on, the fixed form's exponent style (4.7E-005).
std::u16string ProposalForm(Value v, const NumberSettings& settings);
// Exponent: one digit, five decimals, an unpadded signed exponent (8.47458E-5).
std::u16string ExponentForm(Value v, const NumberSettings& settings);
// Pattern "0.00": all integer digits and two decimals; 1E18 style from 10^18.
std::u16string PatternForm(Value v, const NumberSettings& settings);
// Grouped: the pattern form with the integer digits in groups of three.
std::u16string GroupedForm(Value v, const NumberSettings& settings);

// Two forms of the design aids, rounded as the others and without trailing zeros; a value so far
// beyond the prefixes that it would need more digits than it has takes the exponent form
// (1.2346E15 V).
// A resistance as the resistor fields read it: six significant digits with k for thousands and M
// for millions (39k, 39.056k, 2.2M, 0.47).
std::u16string ResistanceForm(Value v, const NumberSettings& settings);
// A quantity with its unit: five significant digits and a prefix from p to G (81.967 µA, 1.75 V).
std::u16string QuantityForm(Value v, std::u16string_view unit, const NumberSettings& settings);

// Every significant digit of the value (18 at the most) in plain digits: a minus, the integer
// digits, the decimal separator and the decimals, without trailing zeros and never with an
// exponent (39171.6, 1358300, 0.00047).
std::u16string PlainForm(Value v, const NumberSettings& settings);

// The one number grammar: spaces, a sign, digits, one full stop, an exponent. Empty when the text
// is no number or lies beyond the 80-bit range; never throws.
std::optional<Value> ReadingForm(std::u16string_view text);

// A number as the user types one into a number field: the grammar above, either decimal mark
// (the first comma stands for the point). Empty for a text that is no number, an empty one too.
std::optional<Value> ReadTypedNumber(std::u16string_view text);

// Replaces the first What of S by With.
void ReplaceChar(std::u16string& S, char16_t What, char16_t With);
// The first unit letter (K, k, M, m) of S decides.
tUnit CheckInputR(std::u16string_view S);
// True when S holds only characters a voltage text may hold (the empty text holds none wrong).
bool CheckInputU(std::u16string_view S);
// Position (from 1) of the last K or k, 0 when there is none.
std::int32_t CheckKilo(std::u16string_view S);
// Position (from 1) of the last M or m, 0 when there is none.
std::int32_t CheckMega(std::u16string_view S);
// The first comma of S becomes a full stop.
void CheckKomma(std::u16string& S);
// A plain number, the first comma taken as the decimal point; 0 for text that is no number.
Value GetFloat(std::u16string_view S);
// The pattern form of S.
std::u16string GetString(Value S, const NumberSettings& settings);
// Only the digits, the unit letters (K, k, M, m, R, r) and the decimal mark (full stop or comma)
// of the text, in their order. Of several marks, grouping marks are dropped: with both kinds the
// last mark is the decimal mark; one kind written more than once groups throughout.
std::u16string CleanValueText(std::u16string_view text);
// A whole value pasted into a resistor field as a document or a calculator writes it: in exponent
// form (1e3, 4.7E+03) or with a unit symbol after it (4.7 kΩ, 0.5 mΩ for milliohms, 100 ohm). Its
// plain form, which the field reads as that value; empty for any other text, which the field
// takes as it takes typed keys.
std::optional<std::u16string> PastedResistance(std::u16string_view text,
                                               const NumberSettings& settings);
// A resistor text in ohms with at most one unit letter: k or K multiplies by 1000, m or M by
// 1000000, r or R by 1. At the end the letter follows a number as GetFloat reads it (1.5k, 2,5k);
// inside the digits it stands for the decimal point (4k7 is 4700, R47 is 0.47). Two unit letters,
// or anything but digits after the letter, read 0. Throws FloatingPointError when the
// multiplication overflows.
Value GetR(std::u16string_view S);
// A resistance as engineers write it, which GetR reads back: the unit letter where the decimal
// point would stand (4k7, 2M2, 4R7, 0R47), none for whole ohms below a thousand (390), every
// significant digit kept (1k0005). Empty for no resistance (0, negative, not finite).
std::u16string resistorCode(Value ohms);
// Whether GetR finds a value in S; an empty text, two unit letters or a letter without digits
// stand for none (and GetR reads them as 0).
bool ReadsAsResistor(std::u16string_view S);
// The grouped form of a text in which every k stands for three zeros and every m for six.
std::u16string GetFormatedNumber(std::u16string text, const NumberSettings& settings);

} // namespace valuetext
