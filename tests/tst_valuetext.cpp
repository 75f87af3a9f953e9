// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRows.h"
#include "ValueList.h"
#include "ValueText.h"
// moc cannot parse the standard library headers the software type includes.
#ifndef Q_MOC_RUN
#include "Extended.h"
#endif

#include <QTest>
#include <QThread>
#include <cmath>
#include <cstring>
#include <limits>

using namespace valuetext;

// Checks how resistor and other values are written as text, read back, classified, calculated with
// and taken from pasted lists. Most tests come in pairs: a function ending in _data declares
// columns and adds rows, and its partner runs once per row, fetching each column by the same name
// and type, so the two must change together. Expected texts stand once with a decimal point and
// once with a decimal comma. Several tests pass a written text to a reader and write it again,
// which ties the writers to the readers. The metatype declarations are what let the value and unit
// types travel through the test table.
Q_DECLARE_METATYPE(valuetext::Value)
Q_DECLARE_METATYPE(valuetext::tUnit)

namespace {

// The first character is the decimal mark and the second the grouping mark, so 1234.567 in grouped
// form is 1,234.57 here and 1.234,57 with the German settings.
const NumberSettings English{u'.', u','};
const NumberSettings German{u',', u'.'};

// Comparisons are made on QString because Qt Test can print both sides when they differ.
QString q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
std::u16string u(const QString& text) {
    return text.toStdU16String();
}

// Tables name their rows after the input, as the user would type or see it.
const char* rowName(Value v) {
    // The buffer is static so that the returned pointer outlives the call. The next call
    // overwrites it, so a name must be used before another is asked for.
    static QByteArray name;
    // Twelve digits through a double are enough for a label. Two values that agree in those digits
    // would get the same row name.
    name = QByteArray::number(static_cast<double>(v), 'g', 12);
    return name.constData();
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared here to run at
// all, and its table must bear the same name with _data added.
class TestValueText : public QObject {
    Q_OBJECT

private slots:
    void pastedResistance_data();
    void pastedResistance();
    void valueList_data();
    void valueList();
    void fixedForm_data();
    void fixedForm();
    void proposalForm_data();
    void proposalForm();
    void exponentForm_data();
    void exponentForm();
    void patternForm_data();
    void patternForm();
    void groupedForm_data();
    void groupedForm();
    void resistanceForm_data();
    void resistanceForm();
    void resistorCodes_data();
    void resistorCodes();
    void plainForm_data();
    void plainForm();
    void quantityForm_data();
    void quantityForm();
    void nonFiniteValues();
    void separatorsFollowTheSettings();

    void getFloat_data();
    void getFloat();
    void readingFormKeepsSignOfZeroAndRejectsCommas();
    void readingFormRoundsLongTextsCorrectly_data();
    void readingFormRoundsLongTextsCorrectly();
    void readingFormRoundsVeryLongTextsCorrectly();

    void getR_data();
    void getR();
    void getROverflowIsAFault();
    void arithmeticFaults();
    void softwareArithmeticMatchesTheX87_data();
    void softwareArithmeticMatchesTheX87();
    void aThreadOfItsOwnComputesToFullPrecision();

    void getFormatedNumber_data();
    void getFormatedNumber();

    void classifiers_data();
    void classifiers();
    void textEdits();

    void writtenTextsReadBack_data();
    void writtenTextsReadBack();
};

// The value is first brought to six significant digits and then padded to the decimals asked for,
// so 12345.678 becomes 12345.7 and is written 12345.70. From a million on it takes an exponent
// with at least as many digits as there are decimals: E06 for two, E006 for three.
void TestValueText::fixedForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english2");
    QTest::addColumn<QString>("german2");
    QTest::addColumn<QString>("english3");
    QTest::addColumn<QString>("german3");

    addRow("2.5", 2.5L, "2.50", "2,50", "2.500", "2,500");
    addRow("-2.5", -2.5L, "-2.50", "-2,50", "-2.500", "-2,500");
    addRow("0", 0.0L, "0.00", "0,00", "0.000", "0,000");
    addRow("-0", -0.0L, "0.00", "0,00", "0.000", "0,000");
    addRow("12345.678", 12345.678L, "12345.70", "12345,70", "12345.700", "12345,700");
    addRow("123456.789", 123456.789L, "123457.00", "123457,00", "123457.000", "123457,000");
    // Rounding to six digits carries into a new place, 99999.999 to 100000, which still has no
    // more than six digits before the mark and so stays without an exponent.
    addRow("99999.999", 99999.999L, "100000.00", "100000,00", "100000.000", "100000,000");
    addRow("999999.49", 999999.49L, "999999.00", "999999,00", "999999.000", "999999,000");
    // The form is chosen after rounding: 999999.49 stays at 999999, while 999999.5 becomes
    // 1000000, one digit too many, and is written 1E06.
    addRow("999999.5", 999999.5L, "1E06", "1E06", "1E006", "1E006");
    addRow("1234567", 1234567.0L, "1.23457E06", "1,23457E06", "1.23457E006", "1,23457E006");
    addRow("-1234567.5", -1234567.5L, "-1.23457E06", "-1,23457E06", "-1.23457E006", "-1,23457E006");
    addRow("1500000", 1500000.0L, "1.5E06", "1,5E06", "1.5E006", "1,5E006");
    addRow("10000000", 10000000.0L, "1E07", "1E07", "1E007", "1E007");
    addRow("0.125", 0.125L, "0.13", "0,13", "0.125", "0,125");
    // A decimal half goes away from zero: 2.675 gives 2.68, and -0.005 further down gives -0.01,
    // although neither has an exact binary value.
    addRow("2.675", 2.675L, "2.68", "2,68", "2.675", "2,675");
    addRow("0.005", 0.005L, "0.01", "0,01", "0.005", "0,005");
    addRow("-0.005", -0.005L, "-0.01", "-0,01", "-0.005", "-0,005");
    // A negative value that rounds to zero loses its sign: -0.001 is 0.00 with two decimals but
    // keeps the sign as -0.001 with three.
    addRow("-0.001", -0.001L, "0.00", "0,00", "-0.001", "-0,001");
    addRow("-0.0004", -0.0004L, "0.00", "0,00", "0.000", "0,000");
    addRow("0.0049", 0.0049L, "0.00", "0,00", "0.005", "0,005");
    addRow("5/59000", 5.0L / 59000.0L, "0.00", "0,00", "0.000", "0,000");
    addRow("smallest subnormal", std::numeric_limits<Value>::denorm_min(), "0.00", "0,00", "0.000",
           "0,000");
    // The decimals set a minimum for the exponent's digits, not a fixed width, so both forms write
    // E4932.
    addRow("largest", std::numeric_limits<Value>::max(), "1.18973E4932", "1,18973E4932",
           "1.18973E4932", "1,18973E4932");
}

void TestValueText::fixedForm() {
    QFETCH(Value, value);
    QFETCH(QString, english2);
    QFETCH(QString, german2);
    QFETCH(QString, english3);
    QFETCH(QString, german3);
    QCOMPARE(q(FixedForm(value, 2, English)), english2);
    QCOMPARE(q(FixedForm(value, 2, German)), german2);
    QCOMPARE(q(FixedForm(value, 3, English)), english3);
    QCOMPARE(q(FixedForm(value, 3, German)), german3);
}

// One digit, the decimal mark, five decimals and an exponent whose sign is always written and
// which is not padded, unlike the fixed form's E06.
void TestValueText::exponentForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    addRow("0", 0.0L, "0.00000E+0", "0,00000E+0");
    addRow("1", 1.0L, "1.00000E+0", "1,00000E+0");
    addRow("0.5", 0.5L, "5.00000E-1", "5,00000E-1");
    addRow("5/59000", 5.0L / 59000.0L, "8.47458E-5", "8,47458E-5");
    addRow("-0.0025", -0.0025L, "-2.50000E-3", "-2,50000E-3");
    // The half in the sixth decimal rounds up and carries through every nine, so the number
    // becomes 1.00000 and the exponent must go from 0 to 1.
    addRow("9.999995", 9.999995L, "1.00000E+1", "1,00000E+1");
    addRow("999999.5", 999999.5L, "1.00000E+6", "1,00000E+6");
    addRow("-123456789", -123456789.0L, "-1.23457E+8", "-1,23457E+8");
    addRow("1e-10", 1e-10L, "1.00000E-10", "1,00000E-10");
    addRow("1e100", 1e100L, "1.00000E+100", "1,00000E+100");
    // Far below what a double can hold, so a detour through double anywhere in the writer would
    // turn this into zero.
    addRow("-1e-4000", -1e-4000L, "-1.00000E-4000", "-1,00000E-4000");
}

void TestValueText::exponentForm() {
    QFETCH(Value, value);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(q(ExponentForm(value, English)), english);
    QCOMPARE(q(ExponentForm(value, German)), german);
}

// Two decimals without grouping, up to the point where the number reaches 1E18; from there an
// exponent form with trailing zeros dropped.
void TestValueText::patternForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    addRow("1234.567", 1234.567L, "1234.57", "1234,57");
    addRow("-1234.567", -1234.567L, "-1234.57", "-1234,57");
    addRow("0", 0.0L, "0.00", "0,00");
    addRow("-0.004", -0.004L, "0.00", "0,00");
    addRow("0.005", 0.005L, "0.01", "0,01");
    addRow("-0.005", -0.005L, "-0.01", "-0,01");
    addRow("0.995", 0.995L, "1.00", "1,00");
    addRow("2.675", 2.675L, "2.68", "2,68");
    // Eighteen nines and a half round up to 1E18, so this value already takes the exponent form
    // although it lies below the limit.
    addRow("999999999999999999.5", 999999999999999999.5L, "1E18", "1E18");
    addRow("1e18", 1e18L, "1E18", "1E18");
    addRow("1.5e20", 1.5e20L, "1.5E20", "1,5E20");
    // The exponent form keeps 15 significant digits: 1.23456789012345678 is cut after ...345 and
    // the following 678 rounds it up to ...346.
    addRow("1.23456789012345678e25", 1.23456789012345678e25L, "1.23456789012346E25",
           "1,23456789012346E25");
}

void TestValueText::patternForm() {
    QFETCH(Value, value);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(q(PatternForm(value, English)), english);
    // The German column is checked through GetString and the English one through PatternForm, so
    // the two functions are held to the same notation.
    QCOMPARE(q(GetString(value, German)), german);
}

void TestValueText::groupedForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    addRow("0", 0.0L, "0.00", "0,00");
    addRow("0.004", 0.004L, "0.00", "0,00");
    // The carry creates a new group: 999.995 rounds to 1000.00, and the grouping mark has to be
    // placed after rounding.
    addRow("999.995", 999.995L, "1,000.00", "1.000,00");
    addRow("-999.995", -999.995L, "-1,000.00", "-1.000,00");
    addRow("1234.567", 1234.567L, "1,234.57", "1.234,57");
    addRow("47000", 47000.0L, "47,000.00", "47.000,00");
    addRow("1234567.891", 1234567.891L, "1,234,567.89", "1.234.567,89");
    addRow("1e9", 1e9L, "1,000,000,000.00", "1.000.000.000,00");
    // Eighteen significant digits are kept. Seventeen stand before the mark here, which leaves one
    // decimal: .89 becomes .9 and is padded to .90.
    addRow("12345678901234567.89", 12345678901234567.89L, "12,345,678,901,234,567.90",
           "12.345.678.901.234.567,90");
    // Grouping ends where the exponent form begins, at 1e21 rather than the 1e18 of the pattern
    // form.
    addRow("1e21", 1e21L, "1E21", "1E21");
    addRow("1.5e21", 1.5e21L, "1.5E21", "1,5E21");
    // 18 digits of the largest value round up past it: the text is right, but reads as no number.
    addRow("largest", std::numeric_limits<Value>::max(), "1.18973149535723177E4932",
           "1,18973149535723177E4932");
}

void TestValueText::groupedForm() {
    QFETCH(Value, value);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(q(GroupedForm(value, English)), english);
    QCOMPARE(q(GroupedForm(value, German)), german);
}

void TestValueText::proposalForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    // From 1 ohm on, three decimals as ever.
    addRow("39000", 39000.0L, "39000.000", "39000,000");
    // Six significant digits come first, 16.6667, then three decimals, 16.667, as in the fixed
    // form.
    addRow("16.6667", 50.0L / 3, "16.667", "16,667");
    addRow("1.00049", 1.00049L, "1.000", "1,000");
    addRow("16646700", 16646700.0L, "1.66467E007", "1,66467E007");
    addRow("0", 0.0L, "0.000", "0,000");
    // Below, every significant digit the three decimals would round away.
    addRow("0.9999996", 0.9999996L, "1.000", "1,000");
    // Six significant digits decide which side of 1 the text falls on: 0.9999994 stays 0.999999,
    // while 0.9999996 in the row before becomes 1 and gets its three decimals.
    addRow("0.9999994", 0.9999994L, "0.999999", "0,999999");
    addRow("0.47", 0.47L, "0.470", "0,470");
    addRow("0.123456789", 0.123456789L, "0.123457", "0,123457");
    addRow("0.0005", 0.0005L, "0.0005", "0,0005");
    // With three decimals this would be written 0.000, a resistor of no resistance, so the digit
    // is kept.
    addRow("0.0004", 0.0004L, "0.0004", "0,0004");
    addRow("0.000512345678", 0.000512345678L, "0.000512346", "0,000512346");
    // One place further down the text changes to an exponent, padded to three digits like that of
    // the fixed form.
    addRow("0.000047", 0.000047L, "4.7E-005", "4,7E-005");
    addRow("1e-300", 1e-300L, "1E-300", "1E-300");
}

void TestValueText::proposalForm() {
    QFETCH(Value, value);
    // QTEST compares with the column of the given name in the current row, so no separate fetch is
    // needed.
    QTEST(q(ProposalForm(value, English)), "english");
    QTEST(q(ProposalForm(value, German)), "german");
}

// Six significant digits, trailing zeros dropped, and the prefix k from 1000 and M from a million
// on.
void TestValueText::resistanceForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    addRow("39000", 39000.0L, "39k", "39k");
    addRow("39056", 39056.0L, "39.056k", "39,056k");
    addRow("1234567", 1234567.0L, "1.23457M", "1,23457M");
    // The prefix must be picked after rounding: 999999.6 becomes 1000000 in six digits and so 1M,
    // where picking it first would give 1000k.
    addRow("999999.6", 999999.6L, "1M", "1M");
    // M is the largest prefix, so billions are counted in it: 2.2e9 is 2200M.
    addRow("2.2e9", 2.2e9L, "2200M", "2200M");
    addRow("1000", 1000.0L, "1k", "1k");
    addRow("100", 100.0L, "100", "100");
    addRow("0.47", 0.47L, "0.47", "0,47");
    addRow("0.0047", 0.0047L, "0.0047", "0,0047");
    addRow("-4700", -4700.0L, "-4.7k", "-4,7k");
    addRow("0", 0.0L, "0", "0");
    // Far beyond the prefixes, digits rather than a run of zeros.
    addRow("1.5e12", 1.5e12L, "1.5E12", "1,5E12");
    addRow("1e-5", 1.2345e-5L, "1.2345E-5", "1,2345E-5");
}

// The text is written with a comma, read by GetR and written again with a point, so the reader has
// to take the decimal comma. Texts are compared and not values, because digits were rounded away:
// 1234567 is written 1,23457M and reads back as 1234570.
void TestValueText::resistanceForm() {
    QFETCH(Value, value);
    QTEST(q(ResistanceForm(value, English)), "english");
    QTEST(q(ResistanceForm(value, German)), "german");
    // What the form writes, a resistor field reads back as the value shown.
    QCOMPARE(q(ResistanceForm(GetR(ResistanceForm(value, German)), English)),
             q(ResistanceForm(value, English)));
}

void TestValueText::resistorCodes_data() {
    QTest::addColumn<Value>("ohms");
    QTest::addColumn<QString>("code");
    // Whole ohms below 1000 take no letter. Elsewhere the letter stands in place of the decimal
    // point, so 4.7 is 4R7 and 9100 is 9k1.
    addRow("whole ohms", 390.0L, "390");
    addRow("ohms with decimals", 4.7L, "4R7");
    addRow("below one ohm", 0.47L, "0R47");
    addRow("kilohms", 9100.0L, "9k1");
    addRow("whole kilohms", 10000.0L, "10k");
    addRow("one kilohm", 1000.0L, "1k");
    addRow("E192 kilohms", 1020.0L, "1k02");
    // No digit is rounded away: 1000.5 is 1.0005 thousand, so the zeros after the letter must
    // stay.
    addRow("every digit", 1000.5L, "1k0005");
    addRow("megohms", 2200000.0L, "2M2");
    addRow("whole megohms", 10000000.0L, "10M");
    addRow("E96 megohms", 1370000.0L, "1M37");
    // Zero and negative values have no code and give an empty text. The reading check leaves them
    // out, since an empty text reads as 0 and not as -4700.
    addRow("none", 0.0L, "");
    addRow("negative", -4700.0L, "");
}

void TestValueText::resistorCodes() {
    QFETCH(Value, ohms);
    QTEST(q(resistorCode(ohms)), "code");
    // Every code reads back as the value it was written for.
    if (ohms > 0)
        QCOMPARE(GetR(resistorCode(ohms)), ohms);
}

// Written without an exponent and without trailing zeros, however the field showed the number:
// 1.3583E006 becomes 1358300.
void TestValueText::plainForm_data() {
    QTest::addColumn<QString>("text"); // a number as a field shows it
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    addRow("39171.600", "39171.600", "39171.6", "39171,6");
    addRow("10000.000", "10000.000", "10000", "10000");
    addRow("1.3583E006", "1.3583E006", "1358300", "1358300");
    addRow("2E006", "2E006", "2000000", "2000000");
    addRow("0.470", "0.470", "0.47", "0,47");
    addRow("0.00047", "0.00047", "0.00047", "0,00047");
    addRow("18 digits", "123456789.012345678", "123456789.012345678", "123456789,012345678");
    // Ten digits stand before the mark, so eight of the decimals fit into 18 digits: .1234567891
    // is rounded to .12345679.
    addRow("beyond 18 digits", "1234567890.1234567891", "1234567890.12345679",
           "1234567890,12345679");
    addRow("1E20", "1E20", "100000000000000000000", "100000000000000000000");
    addRow("-53.511", "-53.511", "-53.511", "-53,511");
    addRow("0.000", "0.000", "0", "0");
}

void TestValueText::plainForm() {
    QFETCH(QString, text);
    // The result is dereferenced unchecked, so each row must hold a number ReadingForm accepts,
    // which means a decimal point and no comma.
    const Value value = *ReadingForm(u(text));
    QTEST(q(PlainForm(value, English)), "english");
    QTEST(q(PlainForm(value, German)), "german");
    // A resistor field reads it back as the number it shows.
    QFETCH(QString, english);
    // Both sides are read from written texts, the German one by GetR and the English one by
    // ReadingForm. Comparing with the value itself would fail for the row beyond 18 digits, whose
    // last digits are not written.
    if (value >= 0)
        QCOMPARE(GetR(PlainForm(value, German)), *ReadingForm(u(english)));
}

void TestValueText::quantityForm_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    // Five significant digits and the prefix that leaves one to three digits before the mark: 5 /
    // 61000 is 0.0000819672, so 81.967 µA.
    addRow("81.967 uA", 5.0L / 61000, "A", QString::fromUtf8("81.967 µA"),
           QString::fromUtf8("81,967 µA"));
    addRow("1.75 V", 1.75L, "V", "1.75 V", "1,75 V");
    addRow("850 mV", 0.85L, "V", "850 mV", "850 mV");
    addRow("280.09 uW", 280.09193e-6L, "W", QString::fromUtf8("280.09 µW"),
           QString::fromUtf8("280,09 µW"));
    addRow("-1.5 mV", -0.0015L, "V", "-1.5 mV", "-1,5 mV");
    // Rounded to five digits this is 1000.0 V, so the prefix moves up and the text is 1 kV, not
    // 1000 V.
    addRow("999.996 V", 999.996L, "V", "1 kV", "1 kV");
    // Pico is the smallest prefix and giga the largest, so values a little outside are written as
    // 0.123 pA and 5000 GW; far outside, the text takes an exponent and no prefix.
    addRow("0.123 pA", 1.23e-13L, "A", "0.123 pA", "0,123 pA");
    addRow("5000 GW", 5e12L, "W", "5000 GW", "5000 GW");
    addRow("0 V", 0.0L, "V", "0 V", "0 V");
    addRow("1e4000 V", 1.2345678e4000L, "V", "1.2346E4000 V", "1,2346E4000 V");
    addRow("1e-20 A", 1e-20L, "A", "1E-20 A", "1E-20 A");
}

void TestValueText::quantityForm() {
    QFETCH(Value, value);
    QFETCH(QString, unit);
    QTEST(q(QuantityForm(value, u(unit), English)), "english");
    QTEST(q(QuantityForm(value, u(unit), German)), "german");
}

void TestValueText::nonFiniteValues() {
    const Value inf = std::numeric_limits<Value>::infinity();
    const Value nan = std::numeric_limits<Value>::quiet_NaN();
    for (const Value v : {inf, -inf, nan}) {
        // NaN has to be asked for first: it compares false with 0 and would otherwise be expected
        // as INF.
        const QString expected = isNaN(v) ? "NAN" : v < 0 ? "-INF" : "INF";
        QCOMPARE(q(FixedForm(v, 2, English)), expected);
        QCOMPARE(q(ExponentForm(v, German)), expected);
        QCOMPARE(q(PatternForm(v, English)), expected);
        QCOMPARE(q(GroupedForm(v, German)), expected);
    }
}

void TestValueText::separatorsFollowTheSettings() {
    // A null character as grouping mark means that no mark is written between the groups.
    const NumberSettings none{u'.', u'\0'};
    QCOMPARE(q(GroupedForm(1234567.891L, none)), "1234567.89");
    // Marks that no locale suggests show that the writers take them from the settings and have
    // none built in.
    const NumberSettings odd{u'/', u' '};
    QCOMPARE(q(GroupedForm(-1234567.891L, odd)), "-1 234 567/89");
    QCOMPARE(q(FixedForm(1234567.0L, 3, odd)), "1/23457E006");
    QCOMPARE(q(ExponentForm(0.5L, odd)), "5/00000E-1");
    // A text written with a separator other than comma or full stop does not read back.
    QCOMPARE(GetFloat(PatternForm(2.5L, odd)), 0.0L);
}

// GetFloat answers 0 for a text it cannot read, so an expected 0 stands both for a true zero and
// for a rejected text.
void TestValueText::getFloat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("value");

    addRow("5", "5", 5.0L);
    addRow("-5", "-5", -5.0L);
    addRow("-5,5", "-5,5", -5.5L);
    addRow("1,5", "1,5", 1.5L);
    addRow("1.5", "1.5", 1.5L);
    // A lone comma is a decimal mark, not a grouping mark, so this is 1.234 and not 1234. A second
    // mark of either kind makes the whole text unreadable.
    addRow("1,234", "1,234", 1.234L);
    addRow("1,234.5", "1,234.5", 0.0L);
    addRow("1.234,5", "1.234,5", 0.0L);
    addRow("1,5,5", "1,5,5", 0.0L);
    addRow(",5", ",5", 0.5L);
    addRow("+.5", "+.5", 0.5L);
    addRow("5,", "5,", 5.0L);
    addRow("5.", "5.", 5.0L);
    addRow(".", ".", 0.0L);
    addRow("-.", "-.", 0.0L);
    addRow("-", "-", 0.0L);
    addRow("--5", "--5", 0.0L);
    addRow("+-5", "+-5", 0.0L);
    // Spaces around the number are skipped, but not one between sign and digits, and neither a tab
    // nor a no-break space counts as a space.
    addRow("' 5'", " 5", 5.0L);
    addRow("'5 '", "5 ", 5.0L);
    addRow("'- 5'", "- 5", 0.0L);
    addRow("tab 5", "\t5", 0.0L);
    addRow("no-break space 5", QString(QChar(0xA0)) + "5", 0.0L);
    addRow("1 000", "1 000", 0.0L);
    addRow("5V", "5V", 0.0L);
    addRow("1e3", "1e3", 1000.0L);
    addRow("1E3", "1E3", 1000.0L);
    addRow("' -1.5e-3 '", " -1.5e-3 ", -0.0015L);
    // An exponent letter without digits after it is dropped and the number before it kept, whereas
    // other trailing letters, as in 5V, reject the text.
    addRow("1e", "1e", 1.0L);
    addRow("1e+", "1e+", 1.0L);
    addRow("e5", "e5", 0.0L);
    addRow("00012", "00012", 12.0L);
    addRow("1e500", "1e500", 1e500L);
    addRow("1e-5000", "1e-5000", 0.0L);
    // Above the largest value, about 1.19e4932, the text counts as unreadable and gives 0 without
    // a fault. GetR differs when its multiplier causes the overflow.
    addRow("1e4933", "1e4933", 0.0L);
    addRow("1e-4950", "1e-4950", 1e-4950L);
    // This is 1e-4951, less than half the smallest subnormal of about 3.6e-4951, so the nearest
    // value is 0. The row before, 1e-4950, still lies in range.
    addRow("0.0001e-4947", "0.0001e-4947", 0.0L);
    // The words the writers use for infinity and NaN are not read back as such.
    addRow("INF", "INF", 0.0L);
    addRow("NAN", "NAN", 0.0L);
    addRow("0x10", "0x10", 0.0L);
    addRow("fullwidth digit", QString(QChar(0xFF15)), 0.0L);
    addRow("empty", "", 0.0L);
}

void TestValueText::getFloat() {
    QFETCH(QString, text);
    QFETCH(Value, value);
    QCOMPARE(GetFloat(u(text)), value);
}

// Comparing -0 with 0 finds them equal, so the sign bit is asked for directly. Unlike GetFloat,
// this reader returns an empty result for a text it cannot read, which keeps failure apart from a
// real zero.
void TestValueText::readingFormKeepsSignOfZeroAndRejectsCommas() {
    QVERIFY(hasSignBit(*ReadingForm(u"-0")));
    QVERIFY(hasSignBit(*ReadingForm(u"-.")));
    QVERIFY(!ReadingForm(u"1,5"));
    QVERIFY(!ReadingForm(u""));
    QCOMPARE(*ReadingForm(u"  +7.25E+1  "), 72.5L);
}

void TestValueText::readingFormRoundsLongTextsCorrectly_data() {
    // Texts longer than 128 bits hold, and what they round to: significand × 2^exponent, from an
    // exact rational computation.
    QTest::addColumn<QString>("text");
    // A 64-bit significand and a power of two give the exact expected value without relying on how
    // the compiler rounds a long decimal literal.
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<int>("exponent");
    addRow("39 digits and a fraction", "952959252003611637201758707476981790624.4",
           Q_UINT64_C(0xb33b51a8b27da28a), 66);
    addRow("39 nines and a half", "999999999999999999999999999999999999999.5",
           Q_UINT64_C(0xbc143fa4e250eb31), 66);
    addRow("2^128 + 1 and a fraction", "340282366920938463463374607431768211457.25",
           Q_UINT64_C(0x8000000000000000), 65);
    // Above 2^64 neighbouring values are 2 apart, so 2^64 + 1 lies halfway between two of them and
    // goes to the even one, 2^64. In the next two rows a single digit far behind breaks the tie,
    // and the result is 2^64 + 2.
    addRow("2^64 + 1: a tie, to even", "18446744073709551617", Q_UINT64_C(0x8000000000000000), 1);
    addRow("2^64 + 1, leading zeros and a last digit far behind",
           "0000000000000000000000018446744073709551617.5000000000000000000000000000000000001",
           Q_UINT64_C(0x8000000000000001), 1);
    // Digits too far back to be kept must still leave a trace that something other than zero
    // followed, or this would be taken for a tie and rounded down.
    addRow("2^64 + 1 and a tail past the kept digits",
           "18446744073709551617.00000000000000000000000000000000000000000000000001",
           Q_UINT64_C(0x8000000000000001), 1);
}

void TestValueText::readingFormRoundsLongTextsCorrectly() {
    QFETCH(QString, text);
    QFETCH(quint64, significand);
    QFETCH(int, exponent);
    QCOMPARE(*ReadingForm(u(text)), timesPowerOfTwo(Value(std::uint64_t{significand}), exponent));
}

void TestValueText::readingFormRoundsVeryLongTextsCorrectly() {
    // Far more digits than an 80-bit value holds: the result is still the nearest value.
    const std::u16string third = u"0." + std::u16string(3000, u'3');
    QCOMPARE(*ReadingForm(third), 1.0L / 3.0L);
    // Sixty nines with e-60 is 1 - 1e-60. Values just below 1 are about 5e-20 apart, so the
    // nearest one is 1 itself.
    const std::u16string big = std::u16string(60, u'9') + u"e-60";
    QCOMPARE(*ReadingForm(big), 1.0L);
    // The first digit stands at place 5001 after the mark, and the exponent 4999 brings it back to
    // 1e-2. Place and exponent must be added before scaling: either one alone would leave the
    // range.
    const std::u16string zeros = u"0." + std::u16string(5000, u'0') + u"1e4999";
    QCOMPARE(*ReadingForm(zeros), 0.01L);
}

void TestValueText::getR_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("value");

    // A letter at the end multiplies the number before it.
    addRow("10K", "10K", 10000.0L);
    addRow("47k", "47k", 47000.0L);
    addRow("2M", "2M", 2000000.0L);
    // Upper or lower case makes no difference here: m is mega, not milli, so 0.5m is 500000.
    addRow("0.5m", "0.5m", 500000.0L);
    addRow("1.5k", "1.5k", 1500.0L);
    addRow("2,5k", "2,5k", 2500.0L);
    addRow("1e3k", "1e3k", 1000000.0L);
    addRow("100R", "100R", 100.0L);
    // A space is allowed before a letter at the end, but not around a letter inside the digits, as
    // the rows with 4 k7 and a trailing space show.
    addRow("' 1.5 k'", " 1.5 k", 1500.0L);
    addRow("k", "k", 0.0L);
    // A letter inside the digits stands for the decimal point.
    addRow("4k7", "4k7", 4700.0L);
    addRow("2M2", "2M2", 2200000.0L);
    addRow("4R7", "4R7", 4.7L);
    addRow("R47", "R47", 0.47L);
    // Nothing before the letter counts as 0, so k5 is 0.5 thousand, 500.
    addRow("k5", "k5", 500.0L);
    addRow("10k0", "10k0", 10000.0L);
    addRow("-4k7", "-4k7", -4700.0L);
    addRow("' +2m21'", " +2m21", 2210000.0L);
    // The letter already is the decimal point, so another mark, an exponent or a sign after it
    // makes the text unreadable.
    addRow("4k7.5", "4k7.5", 0.0L);
    addRow("4.7k7", "4.7k7", 0.0L);
    addRow("4,7k7", "4,7k7", 0.0L);
    addRow("'4 k7'", "4 k7", 0.0L);
    addRow("'4k7 '", "4k7 ", 0.0L);
    addRow("1e3k5", "1e3k5", 0.0L);
    addRow("4k7e3", "4k7e3", 0.0L);
    addRow("4k-7", "4k-7", 0.0L);
    // Two unit letters name no value.
    addRow("1k2m", "1k2m", 0.0L);
    addRow("1m2k", "1m2k", 0.0L);
    addRow("1R2k", "1R2k", 0.0L);
    addRow("kk", "kk", 0.0L);
    addRow("1kk", "1kk", 0.0L);
    addRow("1mm", "1mm", 0.0L);
    // Without a letter, as GetFloat.
    addRow("-2,50", "-2,50", -2.5L);
    addRow("1,23457E06", "1,23457E06", 1234570.0L);
    addRow("empty", "", 0.0L);
    addRow("' '", " ", 0.0L);
}

void TestValueText::getR() {
    QFETCH(QString, text);
    QFETCH(Value, value);
    QCOMPARE(GetR(u(text)), value);
}

void TestValueText::getROverflowIsAFault() {
    // The numbers before the letters are in range; it is the multiplication that may leave it.
    // 1e4929 times 1000 is 1e4932, just under the largest value, while 1e4930 times 1000 is not
    // and raises the fault.
    QCOMPARE(GetR(u"1e4929k"), 1e4932L);
    QCOMPARE(GetR(u"1e4932R"), 1e4932L);
    try {
        GetR(u"1e4930k");
        QFAIL("no fault raised");
    } catch (const FloatingPointError& error) {
        QCOMPARE(error.kind(), FloatingPointError::Kind::Overflow);
        // The German wording is part of what is checked, so changing a message means changing it
        // here too.
        QCOMPARE(QString::fromUtf8(error.what()), "Gleitkommaüberlauf");
    }
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, GetR(u"1e4927M"));
}

void TestValueText::arithmeticFaults() {
    using Kind = FloatingPointError::Kind;
    // Runs an operation and returns the kind and text of the fault it raised, so that both can be
    // compared in one line.
    const auto faultOf = [](auto operation) {
        try {
            operation();
        } catch (const FloatingPointError& error) {
            return std::make_pair(error.kind(), QString::fromUtf8(error.what()));
        }
        // A kind of -1 stands for no fault, so an operation that should have failed and did not
        // shows up as a difference.
        return std::make_pair(Kind{-1}, QString());
    };
    const Value max = std::numeric_limits<Value>::max();
    QCOMPARE(faultOf([] { Div(1, 0); }),
             std::make_pair(Kind::DivisionByZero, QString("Gleitkommadivision durch Null")));
    // A divisor of negative zero is a zero like any other, while 0 / 0 is a fault of its own kind,
    // an invalid operation.
    QCOMPARE(faultOf([] { Div(-1, -0.0L); }).first, Kind::DivisionByZero);
    QCOMPARE(faultOf([] { Div(0, 0); }),
             std::make_pair(Kind::InvalidOperation, QString("Ungültige Gleitkommaoperation")));
    QCOMPARE(faultOf([max] { Sub(max, -max); }),
             std::make_pair(Kind::Overflow, QString("Gleitkommaüberlauf")));
    QCOMPARE(faultOf([max] { Add(max, max); }).first, Kind::Overflow);
    QCOMPARE(faultOf([max] { Mul(max, 2); }).first, Kind::Overflow);
    QCOMPARE(faultOf([max] { Div(max, 0.5L); }).first, Kind::Overflow);
    // Underflow and inexact results are ordinary values.
    QCOMPARE(Div(1, 3), 1.0L / 3.0L);
    // The product lies below the smallest subnormal and becomes zero, which is accepted as a
    // result and raises nothing.
    QCOMPARE(Mul(std::numeric_limits<Value>::min(), 1e-30L),
             std::numeric_limits<Value>::min() * 1e-30L);
    QCOMPARE(Div(0, 5), 0.0L);
}

// Each letter is replaced by its zeros where it stands, k by three and m by six, which differs
// from GetR: 4k7 turns into 40007 and 2M2 into 20000002.
void TestValueText::getFormatedNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    addRow("10K", "10K", "10,000.00", "10.000,00");
    addRow("47k", "47k", "47,000.00", "47.000,00");
    addRow("4k7", "4k7", "40,007.00", "40.007,00");
    addRow("2M2", "2M2", "20,000,002.00", "20.000.002,00");
    addRow("1km", "1km", "1,000,000,000.00", "1.000.000.000,00");
    // The zeros land behind the decimals, 1.5000, so the letter does not change the value.
    addRow("1.5k", "1.5k", "1.50", "1,50");
    addRow("1,5k", "1,5k", "1.50", "1,50");
    addRow("5E06", "5E06", "5,000,000.00", "5.000.000,00");
    addRow("1234,57", "1234,57", "1,234.57", "1.234,57");
    addRow("1234.57", "1234.57", "1,234.57", "1.234,57");
    addRow("-1234,57", "-1234,57", "-1,234.57", "-1.234,57");
    addRow("k", "k", "0.00", "0,00");
    addRow("abc", "abc", "0.00", "0,00");
    addRow("empty", "", "0.00", "0,00");
    // Four times six zeros make 1e24, which is past the limit of the grouped form and so gets an
    // exponent.
    addRow("1mmmm", "1mmmm", "1E24", "1E24");
}

void TestValueText::getFormatedNumber() {
    QFETCH(QString, text);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(q(GetFormatedNumber(u(text), English)), english);
    QCOMPARE(q(GetFormatedNumber(u(text), German)), german);
}

void TestValueText::classifiers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    QTest::addColumn<tUnit>("unit");
    // The two positions count from 1 in the text as typed, not in the cleaned one, and 0 means
    // that the letter is absent: 1.2.3k has its k at 6 although 123k is what remains.
    QTest::addColumn<int>("kilo");
    QTest::addColumn<int>("mega");
    QTest::addColumn<bool>("voltage");

    addRow("4k7", "4k7", "4k7", tUnit::uKilo, 2, 0, false);
    addRow("2M2", "2M2", "2M2", tUnit::uMega, 0, 2, false);
    // With both letters present the first one decides the unit, while each position is still
    // reported.
    addRow("1k2m", "1k2m", "1k2m", tUnit::uKilo, 2, 4, false);
    addRow("1m2k", "1m2k", "1m2k", tUnit::uMega, 4, 2, false);
    addRow("4R7", "4R7", "4R7", tUnit::uNone, 0, 0, false);
    addRow("1r2M", "1r2M", "1r2M", tUnit::uMega, 0, 4, false);
    addRow("1.5k", "1.5k", "1.5k", tUnit::uKilo, 4, 0, false);
    // Grouped numbers, as this program and others write them, keep their decimal mark alone.
    addRow("1.2.3k", "1.2.3k", "123k", tUnit::uKilo, 6, 0, false);
    // With two kinds of mark the last is the decimal mark and the others are grouping: 1,2.3
    // becomes 12.3. One kind used more than once is grouping throughout, so 1,000,000 loses both
    // commas.
    addRow("1,2.3", "1,2.3", "12.3", tUnit::uNone, 0, 0, true);
    addRow("2,244.90", "2,244.90", "2244.90", tUnit::uNone, 0, 0, true);
    addRow("1.000.000,00", "1.000.000,00", "1000000,00", tUnit::uNone, 0, 0, true);
    addRow("1,000,000", "1,000,000", "1000000", tUnit::uNone, 0, 0, true);
    addRow("39000,000", "39000,000", "39000,000", tUnit::uNone, 0, 0, true);
    addRow("4,7 kOhm", QString("4,7 k") + QChar(0x2126), "4,7k", tUnit::uKilo, 5, 0, false);
    // Cleaning drops the E but keeps the digits after it, so an exponent changes the number:
    // 1,5E006 turns into 1,5006. PastedResistance converts such texts instead.
    addRow("1,5E006", "1,5E006", "1,5006", tUnit::uNone, 0, 0, false);
    // The sign is dropped by cleaning but accepted by the voltage check, which also takes a V
    // directly after the number but no space and no exponent.
    addRow("-10", "-10", "10", tUnit::uNone, 0, 0, true);
    addRow("-2,5 V", "-2,5 V", "2,5", tUnit::uNone, 0, 0, false);
    addRow("5V", "5V", "5", tUnit::uNone, 0, 0, true);
    addRow("+5.0v", "+5.0v", "5.0", tUnit::uNone, 0, 0, true);
    addRow("1e3", "1e3", "13", tUnit::uNone, 0, 0, false);
    addRow("' 5'", " 5", "5", tUnit::uNone, 0, 0, false);
    addRow("abc", "abc", "", tUnit::uNone, 0, 0, false);
    // With the letter given twice, the position is that of the later one.
    addRow("kK", "kK", "kK", tUnit::uKilo, 2, 0, false);
    addRow("fullwidth k", QString(QChar(0xFF4B)) + "1", "1", tUnit::uNone, 0, 0, false);
    addRow("empty", "", "", tUnit::uNone, 0, 0, true);
}

void TestValueText::classifiers() {
    QFETCH(QString, text);
    const std::u16string S = u(text);
    QTEST(q(CleanValueText(S)), "clean");
    QTEST(CheckInputR(S), "unit");
    // The positions are converted to int because QTEST needs the same type as the column it
    // compares with.
    QTEST(int(CheckKilo(S)), "kilo");
    QTEST(int(CheckMega(S)), "mega");
    QTEST(CheckInputU(S), "voltage");
}

void TestValueText::textEdits() {
    // Both edits work in place and change the first match alone; the second comma and the second
    // hyphen stay.
    std::u16string text = u"1,2,3";
    CheckKomma(text);
    QCOMPARE(q(text), "1.2,3");
    text = u"123";
    CheckKomma(text);
    QCOMPARE(q(text), "123");
    text = u"";
    CheckKomma(text);
    QCOMPARE(q(text), "");
    text = u"a-b-c";
    ReplaceChar(text, u'-', u'+');
    QCOMPARE(q(text), "a+b-c");
}

void TestValueText::writtenTextsReadBack_data() {
    QTest::addColumn<Value>("value");
    for (const Value v : {1.694915254237288L, -0.0015L, 123456.5L, 1234567.0L, 5.0L / 59000.0L,
                          -9.87654321e-7L, 7.5e300L})
        addRow(rowName(v), v);
}

void TestValueText::writtenTextsReadBack() {
    // A text the program wrote reads back as the value it shows, in either decimal mark.
    QFETCH(Value, value);
    for (const NumberSettings& settings : {English, German}) {
        // Texts are compared and not values, since a form may round digits away: -9.87654321e-7 is
        // written 0.000 with three decimals, reads as 0 and is written 0.000 again.
        const std::u16string fixed = FixedForm(value, 3, settings);
        QCOMPARE(q(FixedForm(GetFloat(fixed), 3, settings)), q(fixed));
        const std::u16string proposal = ProposalForm(value, settings);
        QCOMPARE(q(ProposalForm(GetFloat(proposal), settings)), q(proposal));
        const std::u16string exponent = ExponentForm(value, settings);
        // The exponent form goes through GetR and the others through GetFloat, so both readers are
        // tried with either decimal mark.
        QCOMPARE(q(ExponentForm(GetR(exponent), settings)), q(exponent));
        const std::u16string pattern = PatternForm(value, settings);
        QCOMPARE(q(PatternForm(GetFloat(pattern), settings)), q(pattern));
    }
}

// The software type against the x87 itself, where the compiler's long double is the x87 format:
// rounding ties, subnormal results, overflow, cancellation, signed zeros and the invalid cases.
void TestValueText::softwareArithmeticMatchesTheX87_data() {
    // The columns hold the compiler's long double and not Value, because these numbers are the
    // reference the software type is measured against.
    QTest::addColumn<long double>("a");
    QTest::addColumn<long double>("b");
    // The distance from 1 to the next larger value with 64 significant bits, which makes half of
    // it an exact rounding tie.
    const long double ulp = std::ldexp(1.0L, -63);
    const long double min = std::numeric_limits<long double>::min();
    const long double tiny = std::numeric_limits<long double>::denorm_min();
    const long double max = std::numeric_limits<long double>::max();
    const long double inf = std::numeric_limits<long double>::infinity();
    const auto row = [](const char* name, long double a, long double b) {
        QTest::newRow(name) << a << b;
    };
    row("tie to even, down", 1.0L, ulp / 2);
    // The last bit of 1 + ulp is odd, so the tie goes up to 1 + 2 ulp, while in the row before it
    // goes down to 1.
    row("tie to even, up", 1.0L + ulp, ulp / 2);
    row("just above a tie", 1.0L, ulp / 2 + ulp / 1024);
    row("cancellation", 1.0L, -(1.0L - ulp / 2));
    row("thirds", 2.0L, 3.0L);
    row("far apart", 1e300L, -1e-300L);
    // Multiplied, this is one and a half of the smallest subnormal, a tie that must go to two of
    // them.
    row("subnormal halves", tiny * 3, 0.5L);
    row("normal into subnormal", min, -tiny);
    // The sum is one step above the smallest normal value, so the result has to leave the
    // subnormal format on the way.
    row("subnormal sum into normal", min - tiny, tiny * 2);
    row("subnormal quotient", min, 3e10L);
    row("overflow", max, max);
    row("largest by its half", max, 0.5L);
    row("negative zeros", -0.0L, -0.0L);
    row("zero and negative zero", 0.0L, -0.0L);
    row("equal and opposite", 2.5L, -2.5L);
    row("infinities", inf, -inf);
    row("zero and infinity", 0.0L, inf);
}

void TestValueText::softwareArithmeticMatchesTheX87() {
    if (std::numeric_limits<long double>::digits != 64)
        QSKIP("needs a compiler whose long double is the x87 format");
    QFETCH(long double, a);
    QFETCH(long double, b);
    // The 80 bits as the x87 stores them: the significand, then sign and exponent.
    const auto bits = [](Extended v) {
        // Sign and exponent are packed into one number as in the upper 16 bits of the x87 format,
        // with the sign on top.
        return std::pair{v.significand(), (v.negative() ? 0x8000 : 0) | v.biasedExponent()};
    };
    // Ten bytes are copied and no more, because a long double may take up more room in memory and
    // the padding has no defined content.
    const auto x87 = [](long double v) {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&significand, &v, sizeof significand);
        std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, sizeof signExponent);
        return std::pair{significand, int{signExponent}};
    };
    const Extended x(a);
    const Extended y(b);
    // The conversion is checked before the operations that build on it. Comparing bits instead of
    // values also catches a wrong sign of zero and a wrong NaN, which an ordinary comparison would
    // miss or reject.
    QCOMPARE(bits(x), x87(a));
    QCOMPARE(bits(x + y), x87(a + b));
    QCOMPARE(bits(x - y), x87(a - b));
    QCOMPARE(bits(x * y), x87(a * b));
    QCOMPARE(bits(x / y), x87(a / b));
    QCOMPARE(bits(y / x), x87(b / a));
    QCOMPARE(x < y, a < b);
    QCOMPARE(x == y, a == b);
}

// The searches run on threads the platform starts, which Windows starts with a double's precision.
void TestValueText::aThreadOfItsOwnComputesToFullPrecision() {
    Value third = 0;
    QThread* const thread = QThread::create([&third] {
        // Called within the new thread and before the division, because the precision setting
        // belongs to the thread that calculates.
        computeToFullPrecision();
        third = Div(1, 3);
    });
    thread->start();
    // Waiting makes it safe to read the result and to delete the thread object, which belongs to
    // the caller.
    QVERIFY(thread->wait());
    delete thread;
    // Calculated with a double's precision, the 18 digits would end in 315 instead of 333.
    QCOMPARE(q(PlainForm(third, English)), QStringLiteral("0.333333333333333333"));
    QCOMPARE(third, Div(1, 3));
}

// Each value as "4700" (the plain form); each fault as "line:text:why" (why as its number), or
// "line:text:again-line" for a value given twice, with the line that gave it first.
void TestValueText::pastedResistance_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text"); // what the field takes in its place; "-" for the paste as is
    addRow("exponent", "1e3", "1000");
    addRow("exponent, decimal comma", "4,7E+03", "4700");
    // With an ohm sign behind it, a small m means milli, although GetR takes a bare m as mega.
    // That is why the paste is turned into plain digits before a field sees it.
    addRow("milliohms", QString::fromUtf8("0.5 mΩ"), "0.0005");
    addRow("microohms", QString::fromUtf8("250 µΩ"), "0.00025");
    addRow("kilohms as the fields write them", QString::fromUtf8("4.7 kΩ"), "4.7k");
    addRow("a sign is no part of a resistor", QString::fromUtf8("-2,2 MΩ"), "2,2M");
    addRow("plain digits", "4700", "-");
    addRow("an ohm sign after no number", QString::fromUtf8("Ω"), "-");
    addRow("a prefix after no number", QString::fromUtf8("kΩ"), "-");
    // A text that already has its letter and then a unit with a prefix is ambiguous, so it is left
    // as it was pasted.
    addRow("two prefixes", QString::fromUtf8("4k7 kΩ"), "-");
    addRow("an exponent beyond the range", "1e99999", "-");
}

// A paste read as written, where the fields' own cleaning would misread it.
void TestValueText::pastedResistance() {
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    const auto got = valuetext::PastedResistance(pasted.toStdU16String(), {u'.', u','});
    // An empty result means that the paste is not replaced, which the table writes as a hyphen.
    QCOMPARE(got ? QString::fromStdU16String(*got) : QStringLiteral("-"), text);
}

void TestValueText::valueList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("faults");
    const auto list = [](const char* joined) {
        // Splitting an empty string would give a list with one empty entry, which does not equal
        // an empty list of values or faults.
        return QString(joined).isEmpty() ? QStringList() : QString(joined).split(' ');
    };
    const auto row = [&](const char* name, const char* text, const char* values,
                         const char* faults) {
        QTest::newRow(name) << QString::fromUtf8(text) << list(values) << list(faults);
    };
    row("line breaks", "4k7\n10k\r\n22k\r33k", "4700 10000 22000 33000", "");
    row("commas, semicolons, spaces, tabs", "1k, 2k2;3k3 4k7\t6k8", "1000 2200 3300 4700 6800", "");
    row("notations", "4k7 4.7 2R2 R47 1M 1e3 150 1.5M 2M2", "4700 4.7 2.2 0.47 1000000 1000 150 1500000 2200000", "");
    row("units after the value", "4k7Ω 100ohm 1kohms", "4700 100 1000", "");
    row("comments and blank lines", "# stock in drawer 3\n\n4k7 # the usual\n  # none\n10k",
        "4700 10000", "");
    row("byte order mark", "\xef\xbb\xbf" "1k", "1000", "");
    // The first mention stays in the list and the later one is reported with the line of the
    // first, even when the notation differs.
    row("a value twice, two notations", "4k7\n10k\n4700", "4700 10000", "3:4700:again-1");
    // In a list the comma separates, so 1,5 is two values, 1 and 5, where a field would read one
    // and a half. Blank lines still count for the line numbers.
    row("no value; a comma separates", "4k7 ten 1k2M\n\n1,5", "4700 1 5", "1:ten:0 1:1k2M:0");
    row("0 and negative", "0\n-1k\n1k", "1000", "1:0:1 2:-1k:1");
    // The upper limit itself is allowed: 1000000M is exactly 1e12 ohms and is taken.
    row("below a milliohm, beyond a teraohm", "0.0005\n2000000M\n1000000M", "1000000000000",
        "1:0.0005:2 2:2000000M:3");
    // A lower-case m is refused here with a reason of its own, although GetR would read it as
    // mega.
    row("lower-case m", "1m\n1M", "1000000", "1:1m:4");
    // A list keeps millionths of an ohm: values closer than that are one value, to the reader,
    // the sets and the design search alike.
    row("more digits than a list keeps", "1k666666666666666666666\n1666.66666666666666667",
        "1666.666667", "2:1666.66666666666666667:again-1");
    // Rounding to six decimals decides, not the distance: the first two differ by less than a
    // millionth but round to 0.888889 and 0.888888 and both stay, while the third rounds to the
    // second's value.
    row("within a millionth of an ohm", "R8888885602\nR888888388\nR8888880",
        "0.888889 0.888888", "3:R8888880:again-2");
    row("empty", "", "", "");
    row("only comments", "# nothing yet\n#", "", "");
    // The heading picks the column, so package sizes such as 0603 are not taken for values. Quotes
    // around a cell are removed.
    row("CSV from the value column",
        "Designator,Value,Package\nR1,4k7,0603\nR2,10k,0603\n\"R3\",\"2k2\",0805",
        "4700 10000 2200", "");
    // No heading is recognised here, so the first column whose cells all read as values is used,
    // which is the quantity and not the resistance.
    row("CSV, the first column that is all values", "Part;Qty;R\nabc;10;4k7\nxyz;3;1k",
        "10 3", "");
    row("one line with commas is no table", "39k, forty", "39000", "1:forty:0");
    // Once a heading has chosen the column, each bad cell is reported. A row too short to have
    // that cell is reported with the text it does have, and line numbers include the heading.
    row("CSV with a cell that is no value", "Ref,Resistance\nR1,4k7\nR2,DNP\nR3",
        "4700", "3:DNP:0 4:R3:0");
}

void TestValueText::valueList() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QStringList, faults);
    const ValueListReading reading = ReadValueList(text.toStdU16String());
    QStringList read;
    for (const Value v : reading.values)
        read << QString::fromStdU16String(PlainForm(v, {u'.', 0}));
    QCOMPARE(read, values);
    QStringList found;
    for (const ListFault& fault : reading.faults) {
        // The other reasons are compared by their number in the enumeration, so inserting or
        // reordering reasons there changes what the table must expect.
        const QString why = fault.why == ListFault::Why::Again
                                ? QString("again-%1").arg(fault.firstLine)
                                : QString::number(int(fault.why));
        // Text and reason are filled in by one call, so a percent sign with a digit in a faulty
        // text is not taken for a placeholder.
        found << QString("%1:%2:%3")
                     .arg(fault.line)
                     .arg(QString::fromStdU16String(fault.text), why);
    }
    QCOMPARE(found, faults);
}

// No application object is created, which suffices because nothing here needs an event loop or a
// window.
QTEST_APPLESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
