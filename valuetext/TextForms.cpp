// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RoundedDecimal.h"
#include "ValueText.h"

#include <algorithm>
#include <cmath>

namespace valuetext {
namespace {

// Turns values into display text. The forms settle infinities and NaN first, because
// RoundedDecimal::of expects a finite value, and then round to a short string of digits. The
// writers lay those digits out by appending to the form's buffer and do no rounding themselves, so
// the limits given to RoundedDecimal::of decide what is shown. Layout is chosen from the exponent
// after rounding, which lets a value that rounds up to the next power of ten take the layout of
// its new size.
constexpr int FixedPrecision = 6;
constexpr int WidePrecision = 18;
constexpr int FallbackPrecision = 15;

// One allocation for any form: the longest text is a grouped 18-digit number.
std::u16string reservedText() {
    std::u16string out;
    out.reserve(32);
    return out;
}

// A null separator writes nothing, which is how settings can turn grouping off.
void appendSeparator(std::u16string& out, char16_t separator) {
    if (separator != u'\0')
        out += separator;
}

// The loop runs at least once, so 0 still gives a digit; 6 at width 2 gives 06.
void appendNumber(std::u16string& out, unsigned magnitude, int minimumWidth) {
    char16_t reversed[12];
    int length = 0;
    do {
        reversed[length++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = length; i < minimumWidth; ++i)
        out += u'0';
    while (length > 0)
        out += reversed[--length];
}

// Writes INF, -INF or NAN and returns true for a value that has no decimal.
bool writeNonFinite(Value v, std::u16string& out) {
    if (isNaN(v)) {
        out = u"NAN";
        return true;
    }
    if (isInfinite(v)) {
        out = v < 0 ? u"-INF" : u"INF";
        return true;
    }
    return false;
}

// 1.23457E06: no trailing zeros, no thousands separators, a minus but never a plus sign.
void writeScientific(const RoundedDecimal& r, int exponentWidth, const NumberSettings& settings,
                     std::u16string& out) {
    if (r.negative)
        out += u'-';
    out += static_cast<char16_t>(r.isZero() ? '0' : r.digits[0]);
    if (r.count > 1) {
        appendSeparator(out, settings.DecimalSeparator);
        for (int i = 1; i < r.count; ++i)
            out += static_cast<char16_t>(r.digits[i]);
    }
    out += u'E';
    // RoundedDecimal has its point before the first digit, this form after it: 0.123457 × 10^7
    // becomes 1.23457E6.
    const int exponent = r.exponent - 1;
    if (exponent < 0)
        out += u'-';
    appendNumber(out, static_cast<unsigned>(std::abs(exponent)), exponentWidth);
}

// 12345.70, or 12,345.70 when grouped: the integer digits, the separator, `decimals` places.
void writePlain(const RoundedDecimal& r, int decimals, bool grouped, const NumberSettings& settings,
                std::u16string& out) {
    if (r.negative)
        out += u'-';
    const auto digitAt = [&r](int i) {
        return static_cast<char16_t>(i >= 0 && i < r.count ? r.digits[i] : '0');
    };
    // A value below one still gets one integer digit. firstDigit then lies before the stored
    // digits, where digitAt yields zeros: 0.05 has exponent -1, so reading starts at -2 and gives
    // 0, 0, 5.
    const int integerDigits = r.exponent > 0 ? r.exponent : 1;
    const int firstDigit = r.exponent > 0 ? 0 : r.exponent - 1;
    for (int i = 0; i < integerDigits; ++i) {
        // A mark goes in wherever a multiple of three digits remains: before the third of five, as
        // in 12,345. The test on i keeps it from leading a six-digit number.
        if (grouped && i > 0 && (integerDigits - i) % 3 == 0)
            appendSeparator(out, settings.ThousandSeparator);
        out += digitAt(firstDigit + i);
    }
    appendSeparator(out, settings.DecimalSeparator);
    for (int i = 0; i < decimals; ++i)
        out += digitAt(firstDigit + integerDigits + i);
}

// The rounded value in units of 1000^group: 39.056 for 39056 in thousands, 0.47 for 0.47 in ones.
void writeScaled(const RoundedDecimal& r, int group, const NumberSettings& settings,
                 std::u16string& out) {
    if (r.isZero()) {
        out += u'0';
        return;
    }
    if (r.negative)
        out += u'-';
    // 39056 has exponent 5, so in thousands 2 integer digits remain.
    const int integerDigits = r.exponent - 3 * group;
    if (integerDigits <= 0) {
        out += u'0';
        appendSeparator(out, settings.DecimalSeparator);
        // 0.0047 in ones has exponent -2, hence two zeros before 47.
        out.append(static_cast<std::size_t>(-integerDigits), u'0');
        for (int i = 0; i < r.count; ++i)
            out += static_cast<char16_t>(r.digits[i]);
        return;
    }
    // Rounding stripped the trailing zeros, so 4700 in ones holds only 47 and gets two zeros back
    // here.
    for (int i = 0; i < integerDigits; ++i)
        out += static_cast<char16_t>(i < r.count ? r.digits[i] : '0');
    if (r.count > integerDigits) {
        appendSeparator(out, settings.DecimalSeparator);
        for (int i = integerDigits; i < r.count; ++i)
            out += static_cast<char16_t>(r.digits[i]);
    }
}

// The power of 1000 that keeps one to three integer digits, within the prefixes there are.
int groupOf(const RoundedDecimal& r, int lowest, int highest) {
    if (r.isZero())
        return 0;
    const int exponent = r.exponent - 1; // of the first digit
    // Integer division truncates toward zero, so the negative branch rounds down by hand: 0.047
    // has -2 here and gives -(4 / 3) = -1, which is 47 thousandths.
    const int group = exponent >= 0 ? exponent / 3 : -((2 - exponent) / 3);
    return std::clamp(group, lowest, highest);
}

// Whether the value, scaled by 1000^group, would need more integer digits than it has significant
// ones, or more than three zeros after the decimal mark: it then takes the exponent form, never a
// run of zeros.
bool beyondScaling(const RoundedDecimal& r, int group, int precision) {
    // An unclamped group leaves one to three integer digits, so only values past the ends of the
    // prefix range get here: 0.00005 in ones has -4 and becomes 5E-5.
    const int integerDigits = r.exponent - 3 * group;
    return !r.isZero() && (integerDigits > precision || integerDigits < -3);
}

std::u16string wideForm(Value v, bool grouped, const NumberSettings& settings) {
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    const RoundedDecimal r = RoundedDecimal::of(v, WidePrecision, 2);
    // Past 18 integer digits the grouped form keeps its 18 digits, while the ungrouped one rounds
    // v to 15.
    if (r.exponent > WidePrecision) {
        if (grouped)
            writeScientific(r, 2, settings, out);
        else
            writeScientific(
                RoundedDecimal::of(v, FallbackPrecision, RoundedDecimal::NoDecimalLimit), 0,
                settings, out);
    } else {
        writePlain(r, 2, grouped, settings, out);
    }
    return out;
}

} // namespace

// Six significant digits outrank the requested decimals: 12345.67 at two decimals gives 12345.70.
// In the exponent form, decimals becomes the minimum exponent width instead, so 1234567 gives
// 1.23457E06.
std::u16string FixedForm(Value v, int decimals, const NumberSettings& settings) {
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    const RoundedDecimal r = RoundedDecimal::of(v, FixedPrecision, decimals);
    if (r.exponent > FixedPrecision)
        writeScientific(r, decimals, settings, out);
    else
        writePlain(r, decimals, false, settings, out);
    return out;
}

std::u16string ProposalForm(Value v, const NumberSettings& settings) {
    constexpr int Decimals = 3;
    if (!isFinite(v))
        return FixedForm(v, Decimals, settings);
    const RoundedDecimal r = RoundedDecimal::of(v, FixedPrecision, RoundedDecimal::NoDecimalLimit);
    // From one upward three decimals are enough; below that they would cut 0.0012345 down to
    // 0.001, so the code that follows shows all the rounded digits.
    if (r.isZero() || r.exponent > 0)
        return FixedForm(v, Decimals, settings);
    std::u16string out = reservedText();
    // Below 0.0001 the zeros give way to an exponent of three digits: 0.00005 becomes 5E-005.
    if (r.exponent < -3)
        writeScientific(r, Decimals, settings, out);
    else
        writePlain(r, std::max(Decimals, r.count - r.exponent), false, settings, out);
    return out;
}

// Unlike writeScientific, this pads to six digits and signs the exponent both ways: 1500 gives
// 1.50000E+3.
std::u16string ExponentForm(Value v, const NumberSettings& settings) {
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    const RoundedDecimal r = RoundedDecimal::of(v, FixedPrecision, RoundedDecimal::NoDecimalLimit);
    if (r.negative)
        out += u'-';
    out += static_cast<char16_t>(r.isZero() ? '0' : r.digits[0]);
    appendSeparator(out, settings.DecimalSeparator);
    for (int i = 1; i < FixedPrecision; ++i)
        out += static_cast<char16_t>(i < r.count ? r.digits[i] : '0');
    // Zero is stored with exponent 0, which would otherwise come out as E-1.
    const int exponent = r.isZero() ? 0 : r.exponent - 1;
    out += u'E';
    out += exponent < 0 ? u'-' : u'+';
    appendNumber(out, static_cast<unsigned>(std::abs(exponent)), 1);
    return out;
}

std::u16string PatternForm(Value v, const NumberSettings& settings) {
    return wideForm(v, false, settings);
}

std::u16string GroupedForm(Value v, const NumberSettings& settings) {
    return wideForm(v, true, settings);
}

// 4700 gives 4.7k. The group is taken after rounding, so 999.9999 becomes 1k and not 1000.
std::u16string ResistanceForm(Value v, const NumberSettings& settings) {
    static constexpr char16_t Prefixes[] = {u'k', u'M'};
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    constexpr int Precision = 6;
    const RoundedDecimal r = RoundedDecimal::of(v, Precision, RoundedDecimal::NoDecimalLimit);
    const int group = groupOf(r, 0, 2);
    if (beyondScaling(r, group, Precision)) {
        writeScientific(r, 0, settings, out);
        return out;
    }
    writeScaled(r, group, settings, out);
    if (group > 0)
        out += Prefixes[group - 1];
    return out;
}

// Group 0 without a beyondScaling check means neither prefix nor exponent, however long the number
// gets. resistorCode depends on that, since it places its letter by counting the digits before the
// point.
std::u16string PlainForm(Value v, const NumberSettings& settings) {
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    writeScaled(RoundedDecimal::of(v, WidePrecision, RoundedDecimal::NoDecimalLimit), 0, settings,
                out);
    return out;
}

std::u16string QuantityForm(Value v, std::u16string_view unit, const NumberSettings& settings) {
    static constexpr std::u16string_view Prefixes[] = {u"p", u"n", u"\u00b5", u"m",
                                                       u"",  u"k", u"M",      u"G"};
    constexpr int Lowest = -4;
    std::u16string out = reservedText();
    if (writeNonFinite(v, out))
        return out;
    constexpr int Precision = 5;
    const RoundedDecimal r = RoundedDecimal::of(v, Precision, RoundedDecimal::NoDecimalLimit);
    // Lowest + 7 is the last entry of Prefixes, and group 0 falls on the empty one; both bounds
    // must move with the table.
    const int group = groupOf(r, Lowest, Lowest + 7);
    const bool scientific = beyondScaling(r, group, Precision);
    if (scientific)
        writeScientific(r, 0, settings, out);
    else
        writeScaled(r, group, settings, out);
    out += u' ';
    // In the exponent form the exponent carries the whole scale, so a prefix would count it twice.
    if (!scientific)
        out += Prefixes[group - Lowest];
    out += unit;
    return out;
}

} // namespace valuetext
