// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Spoken.h"

#include <QRegularExpression>

namespace spoken {
namespace {

// Rewrites displayed texts into spoken ones by a chain of replacements in which each step relies
// on the form the earlier ones left. Both resistances, which first gives bare values a unit, and
// quantity, which first formats a number, end in words. There exponents come first, then units
// after numbers, then the remaining signs and dashes.
QString unitWord(const QString& unit) {
    static const std::pair<const char*, const char*> units[] = {
        {"V", "volts"}, {"A", "amperes"}, {"W", "watts"}, {"Ω", "ohms"}, {"ohm", "ohms"},
        {"%", "percent"}, {"s", "seconds"}, {"F", "farads"}};
    for (const auto& [symbol, word] : units) {
        if (unit == QString::fromUtf8(symbol))
            return QString::fromUtf8(word);
    }
    return unit;
}

QString prefixWord(QChar prefix) {
    switch (prefix.unicode()) {
    case u'p':
        return QStringLiteral("pico");
    case u'n':
        return QStringLiteral("nano");
    // The micro sign and the Greek mu look alike but are two characters.
    case u'µ':
    case u'μ':
        return QStringLiteral("micro");
    case u'm':
        return QStringLiteral("milli");
    case u'k':
        return QStringLiteral("kilo");
    case u'M':
        return QStringLiteral("mega");
    case u'G':
        return QStringLiteral("giga");
    default:
        return {};
    }
}

} // namespace

QString resistances(const QString& shown) {
    // The look-behind keeps the 1 of "R1" from being read as a resistance.
    static const QRegularExpression value(
        QStringLiteral("(?<![\\w.,])([0-9]+(?:[.,][0-9]+)?)([kM]?)(?![\\w])"));
    QString text = shown;
    // "1.3k" becomes "1.3 kΩ" and "130" becomes "130 Ω", with the space that the unit pattern in
    // words needs.
    text.replace(value, QStringLiteral("\\1 \\2\u03a9"));
    text.replace(QStringLiteral(" || "), QStringLiteral(" in parallel with "));
    text.replace(QStringLiteral(" + "), QStringLiteral(" plus "));
    return words(text);
}

QString words(const QString& shown) {
    // The dash that stands for no value.
    if (shown.trimmed() == QString(QChar(u'\u2013')))
        return QStringLiteral("none");
    QString text = shown;
    // The exponent form: 4.00668E-4 is "4.00668 times ten to the minus 4".
    static const QRegularExpression exponent(QStringLiteral("([0-9])E([-+]?)0*([0-9]+)"));
    // Leading zeros go, so "1E-06" ends in "ten to the -6"; the sign is put into words below.
    text.replace(exponent, QStringLiteral("\\1 times ten to the \\2\\3"));
    // A unit after a number, with or without a prefix: "400.67 µA", "2.2 kΩ", "1.4 µs".
    static const QRegularExpression unit(QString::fromUtf8("([0-9]) ([pnµμmkMG]?)(V|A|W|Ω|ohm|s|F)(?![A-Za-z])"));
    QString spoken;
    qsizetype from = 0;
    // Built piece by piece because the words come from a lookup. In "400.67 µA" the match is "7
    // µA": "400.6" is copied as it stands, then "7 microamperes" is added.
    for (auto match = unit.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        spoken += text.mid(from, m.capturedStart() - from);
        const QString prefix = m.captured(2);
        spoken += m.captured(1) + u' ' + (prefix.isEmpty() ? QString() : prefixWord(prefix[0])) +
                  unitWord(m.captured(3));
        from = m.capturedEnd();
    }
    spoken += text.mid(from);
    // Prefix and unit were simply joined, and these two pairs drop a vowel in speech.
    spoken.replace(QStringLiteral("kiloohms"), QStringLiteral("kilohms"));
    spoken.replace(QStringLiteral("megaohms"), QStringLiteral("megohms"));
    spoken.replace(QStringLiteral(" %"), QStringLiteral(" percent"));
    spoken.replace(QChar(u'\u2013'), QStringLiteral(" to "));
    spoken.replace(QChar(u'\u00b1'), QStringLiteral("plus or minus "));
    // Firmware's integer scaling: "mV = (count × 851200) >> 18".
    static const QRegularExpression millivolts(QStringLiteral("(^|[ (])mV\\b"));
    // Catches a "mV" that has no number before it, which the unit pattern passes over.
    spoken.replace(millivolts, QStringLiteral("\\1millivolts"));
    spoken.replace(QStringLiteral(" \u00d7 "), QStringLiteral(" times "));
    spoken.replace(QStringLiteral(" >> "), QStringLiteral(" shifted right by "));
    // A minus sign before a number, and the sign of an exponent.
    static const QRegularExpression minus(QStringLiteral("(^|[ (])-([0-9])"));
    // A hyphen counts as a sign only at the start or after a space or bracket, so "5-3" is left
    // alone.
    spoken.replace(minus, QStringLiteral("\\1minus \\2"));
    spoken.replace(QStringLiteral("the -"), QStringLiteral("the minus "));
    // Must come before the plus rule below, or "4E+3" would be heard as "ten to the plus 3".
    spoken.replace(QStringLiteral("the +"), QStringLiteral("the "));
    static const QRegularExpression plus(QStringLiteral("(^|[ (])\\+([0-9])"));
    spoken.replace(plus, QStringLiteral("\\1plus \\2"));
    return spoken;
}

QString quantity(valuetext::Value v, std::u16string_view unit,
                 const valuetext::NumberSettings& settings) {
    // Speaks the text QuantityForm writes, so the ear gets the same rounding as the eye.
    return words(QString::fromStdU16String(valuetext::QuantityForm(v, unit, settings)));
}

} // namespace spoken
