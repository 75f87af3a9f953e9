// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRows.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QTest>

// The voltage divider page: every change with all seven inputs filled recalculates the cross
// current, the taps, Uges and the two proposals; faults are reported and end only their handler.
class TestDivider : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot it belongs to once per
    // row. The tests here build their own WindowFixture, so none depends on what an earlier one
    // typed.
    void workedExample_data();
    void workedExample();
    void anEmptyInputStopsTheRecalculation();
    void unchangedTapKeepsItsProposal();
    void typedTapVoltageGivesAProposal_data();
    void typedTapVoltageGivesAProposal();
    void aTapNoResistorGivesLeavesTheProposal_data();
    void aTapNoResistorGivesLeavesTheProposal();
    void typedUgesReturnsToTheComputedSum();
    void ugesIsTheVoltageAcrossTheChain_data();
    void ugesIsTheVoltageAcrossTheChain();
    void negativeSupply();
    void voltageTextColours_data();
    void voltageTextColours();
    void faults_data();
    void faults();
    void windowStaysUsableAfterAFault();
    void copyButtons_data();
    void copyButtons();
    void aCopiedProposalGivesTheWantedTap_data();
    void aCopiedProposalGivesTheWantedTap();
    void aSmallProposalShowsWhatItsCopyPuts_data();
    void aSmallProposalShowsWhatItsCopyPuts();
    void localeChangeRewritesNextTexts();
    void aResistorTextWithoutValueIsMarked_data();
    void aResistorTextWithoutValueIsMarked();
    void resistorNotations_data();
    void resistorNotations();

private:
    // Background of a field whose text is accepted without a unit colour: the palette's Base
    // colour.
    static const QColor Window;
    // Background of a field whose text is rejected, such as "7x" in a voltage or "4k7k" in a
    // resistor.
    static const QColor Fuchsia;
};

const QColor TestDivider::Window = QApplication::palette().color(QPalette::Base);
const QColor TestDivider::Fuchsia(255, 0, 255);

namespace {

// Compares the seven result fields as one list, so a failure is reported for the set and not field
// by field. QCOMPARE returns only from this helper when it fails; the calling test goes on, so
// checks placed after the call still run.
void expectResults(const WindowFixture& f, const QStringList& expected) {
    // The order is a contract with the data rows: currents, taps, Uges, then the proposals for R1
    // and R5. The list in faults() has to keep the same order.
    const char* const names[] = {"EdIquerMin", "EdIquerMax", "EdU3",      "EdU4",
                                 "EdUGes",     "edR1Helper", "edR5Helper"};
    QStringList actual;
    for (const char* name : names)
        actual << f.text(name);
    QCOMPARE(actual, expected);
}

} // namespace

// The chain is 39000, 0, 10000, 0 and 10000 ohms on 5 V: 5 / 59000 = 8.47458E-5 A, U3 = 5 * 20000
// / 59000 = 1.69 and U4 = 5 * 10000 / 59000 = 0.85. The proposals equal the resistors already in
// the chain.
void TestDivider::workedExample_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("results");
    addRow(
        "decimal point", WindowFixture::english(),
        QStringList{"8.47458E-5", "8.47458E-5", "1.69", "0.85", "5.00", "39000.000", "10000.000"});
    addRow(
        "decimal comma", WindowFixture::german(),
        QStringList{"8,47458E-5", "8,47458E-5", "1,69", "0,85", "5,00", "39000,000", "10000,000"});
}

void TestDivider::workedExample() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, results);
    WindowFixture f(locale);
    f.recalculateDivider();
    expectResults(f, results);
    QCOMPARE(f.color("EdUGes"), Window);
    QCOMPARE(f.takeFaults(), QStringList());
}

// U2 is emptied before U1 becomes "7x", so the second edit meets an incomplete set of inputs. The
// results must still be those of the worked example, while the colouring of U1 goes on regardless.
void TestDivider::anEmptyInputStopsTheRecalculation() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdU2", "");
    f.retype("EdU1", "7x");
    expectResults(f,
                  {"8.47458E-5", "8.47458E-5", "1.69", "0.85", "5.00", "39000.000", "10000.000"});
    // Still coloured while nothing is calculated.
    QCOMPARE(f.color("EdU1"), Fuchsia);
}

// R4 = 1 lowers the current to 5 / 59001 = 8.47443E-5, but both taps still round to the same two
// decimals. Proposals worked out from the rounded 1.69 and 0.85 would drift away from 39000 and
// 10000; these must not.
void TestDivider::unchangedTapKeepsItsProposal() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdR4", "1");
    QCOMPARE(f.text("EdIquerMin"), "8.47443E-5");
    QCOMPARE(f.text("EdU3"), "1.69");
    QCOMPARE(f.text("EdU4"), "0.85");
    QCOMPARE(f.text("edR1Helper"), "39000.000");
    QCOMPARE(f.text("edR5Helper"), "10000.000");
}

void TestDivider::typedTapVoltageGivesAProposal_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("proposal");
    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    // The part below U3 is 10000 + 0 + 10000 = 20000 ohms. With 2 V across it, 3 V remain for the
    // part above, so R1 = 3 / 2 * 20000 = 30000.
    addRow("U3 2", en, "EdU3", "2", "edR1Helper", "30000.000");
    addRow("U3 2,5", en, "EdU3", "2,5", "edR1Helper", "20000.000");
    addRow("U3 2,5, German", de, "EdU3", "2,5", "edR1Helper", "20000,000");
    // U4 has only R4 and R5 below it and 49000 ohms above: R5 = 1 / 4 * 49000 = 12250.
    addRow("U4 1", en, "EdU4", "1", "edR5Helper", "12250.000");
}

// Typing a wanted voltage into a tap field is a question about one resistor. It fills in that
// tap's proposal and must leave the other proposal and the current alone, since no resistor in the
// chain has changed.
void TestDivider::typedTapVoltageGivesAProposal() {
    QFETCH(QLocale, locale);
    QFETCH(QString, tap);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, proposal);
    WindowFixture f(locale);
    f.recalculateDivider();
    const QByteArray other = field == "edR1Helper" ? "edR5Helper" : "edR1Helper";
    const QString otherBefore = f.text(other);
    f.retype(tap.toLatin1(), typed);
    QCOMPARE(f.text(field.toLatin1()), proposal);
    QCOMPARE(f.text(other), otherBefore);
    // Turning the comma into a point lets one expected text serve both the English and the German
    // rows.
    QCOMPARE(f.text("EdIquerMin").replace(',', '.'), "8.47458E-5");
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestDivider::aTapNoResistorGivesLeavesTheProposal_data() {
    // A chain, and a wanted tap whose last keystroke asks for a negative resistor; each row in
    // English and in German settings.
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("typed");
    const QStringList worked{"5", "0", "39000", "0", "10000", "0", "10000"};
    const QStringList trimmers{"24", "0", "47k", "5k", "2k2", "1k", "4k7"};
    const QStringList split{"12", "-12", "10k", "0", "10k", "0", "10k"};
    addRow("U3 beyond the supply", trimmers, "EdU3", "30");
    addRow("U3 at the supply", worked, "EdU3", "5");
    // With all 24 V wanted at the tap, nothing may drop across R1 and R2 together. R2 already
    // holds 5000 ohms, so R1 would have to be -5000.
    addRow("U3 at the supply, a trimmer above", trimmers, "EdU3", "24");
    addRow("U3 in kilovolts", worked, "EdU3", "2k");
    // Taps count from U2, not from 0 V, and the chain has 24 V across it. A wanted -13 therefore
    // points against the supply: R1 = (24 + 13) / -13 * 20000, which is negative.
    addRow("U3 below U2", split, "EdU3", "-13");
    addRow("U4 beyond the supply", worked, "EdU4", "6");
    addRow("U4 below U2", split, "EdU4", "-12,5");
}

// Splits the typing before the last key, so the proposal left by the shorter text can be compared
// with the one after the full text. For "30" on the trimmer chain, "3" gives R1 = 21 / 3 * 7900 -
// 5000 = 50300, and the 0 that follows must leave that standing.
void TestDivider::aTapNoResistorGivesLeavesTheProposal() {
    QFETCH(QStringList, chain);
    QFETCH(QString, tap);
    QFETCH(QString, typed);
    for (const QLocale& locale : {WindowFixture::english(), WindowFixture::german()}) {
        WindowFixture f(locale);
        f.showPage("divider");
        const char* const inputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
        for (int i = 0; i < chain.size(); ++i)
            f.retype(inputs[i], chain[i]);
        const QByteArray field = tap == "EdU3" ? "edR1Helper" : "edR5Helper";
        f.retype(tap.toLatin1(), typed.chopped(1));
        const QString before = f.text(field);
        f.type(tap.toLatin1(), typed.right(1));
        QCOMPARE(f.text(field), before);
        // Staying equal is not enough: if the shorter text had already produced a negative
        // proposal, the comparison above would pass with it.
        QVERIFY(!f.text(field).startsWith('-'));
        f.takeFaults(); // a field emptied on the way reads 0 V
    }
}

// The 9 is added to the "5.00" already in the field. Uges is a result and not an input, so its
// handler puts the computed sum back.
void TestDivider::typedUgesReturnsToTheComputedSum() {
    WindowFixture f;
    f.recalculateDivider();
    f.type("EdUGes", "9");
    QCOMPARE(f.text("EdUGes"), "5.00");
}

// Uges is the size of U1 - U2 without its sign: 5 - 24 shows 19.00, and -3.3 - (-5) shows 1.70.
// Rows with two negative or two positive supplies tell this apart from adding the sizes of both
// voltages.
void TestDivider::ugesIsTheVoltageAcrossTheChain_data() {
    QTest::addColumn<QString>("U1");
    QTest::addColumn<QString>("U2");
    QTest::addColumn<QString>("uges"); // in English settings; each row holds in German too
    addRow("split supply", "12", "-12", "24.00");
    addRow("U2 at 0", "5", "0", "5.00");
    addRow("both above 0", "24", "5", "19.00");
    addRow("U2 above U1", "5", "24", "19.00");
    addRow("both below 0", "-3,3", "-5", "1.70");
    addRow("equal", "24", "24", "0.00");
}

// Each row runs in both settings. The supplies are typed the same way in either, a decimal comma
// included, and only the expected result is put into the locale's notation.
void TestDivider::ugesIsTheVoltageAcrossTheChain() {
    QFETCH(QString, U1);
    QFETCH(QString, U2);
    QFETCH(QString, uges);
    for (const QLocale& locale : {WindowFixture::english(), WindowFixture::german()}) {
        WindowFixture f(locale);
        f.recalculateDivider();
        f.retype("EdU2", U2);
        f.retype("EdU1", U1);
        QCOMPARE(f.text("EdUGes"), WindowFixture::localized(uges, locale));
        f.takeFaults(); // equal supplies leave the proposals without a current, as ever
    }
}

// The sign of the supply carries through to the current and the taps, while Uges stays positive.
// The plain colour of U1 shows that a leading minus belongs to an accepted voltage, unlike in the
// resistor fields, where it is dropped.
void TestDivider::negativeSupply() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdU1", "-5");
    QCOMPARE(f.text("EdIquerMin"), "-8.47458E-5");
    QCOMPARE(f.text("EdU3"), "-1.69");
    QCOMPARE(f.text("EdU4"), "-0.85");
    QCOMPARE(f.text("EdUGes"), "5.00");
    QCOMPARE(f.color("EdU1"), Window);
}

// Colour tells whether the text is accepted, not what it is worth: "5V" stays plain here, yet a
// row of faults_data() has it calculated as 0.
void TestDivider::voltageTextColours_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    addRow("5V", "5V", true);
    addRow("-5,5", "-5,5", true);
    addRow("1e3", "1e3", false);
    addRow("5 V", "5 V", false);
    addRow("2k", "2k", false);
}

void TestDivider::voltageTextColours() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU2", typed);
    QCOMPARE(f.color("EdU2"), accepted ? Window : Fuchsia);
}

void TestDivider::faults_data() {
    // After the setup writes, one last write; its reports in order, and the result fields after
    // it (none listed: as they were, but for the field written).
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("results");

    // The reports are German in both settings, so they are compared literally. They stand for
    // division by zero, an invalid operation and an overflow in floating point.
    const QString byZero = "Gleitkommadivision durch Null.";
    const QString invalid = "Ungültige Gleitkommaoperation.";
    const QString overflow = "Gleitkommaüberlauf.";
    const QStringList zeroCurrent{"0.00000E+0", "0.00000E+0", "0.00", "0.00"};
    const QStringList workedProposals{"39000.000", "10000.000"};

    // The last write brings the chain to 0 ohms with 5 V across it. A nonzero value divided by
    // zero is reported as a division by zero.
    addRow("all resistors 0, U1 != U2", QStringList{"EdR1=0", "EdR3=0"}, "EdR5=0",
           QStringList{byZero}, QStringList{});
    // Here U1 - U2 is 0 as well, and 0 / 0 counts as an invalid operation, not as a division by
    // zero. The division by zero that the setup itself causes is dropped before the last write.
    addRow("all resistors 0, U1 = U2", QStringList{"EdR1=0", "EdR3=0", "EdR5=0"}, "EdU2=5",
           QStringList{invalid}, QStringList{});
    // The difference is 2e4932. That lies beyond an 80-bit extended value, whose largest is about
    // 1.19e4932, though either supply alone would fit.
    addRow("U1 - U2 beyond the range", QStringList{"EdU1=1e4932"}, "EdU2=-1e4932",
           QStringList{overflow}, QStringList{});
    // The number alone is within range; the kilo letter multiplies it to 1e4933 and only then does
    // it overflow.
    addRow("tap beyond the range with its unit", QStringList{}, "EdU3=1e4930k",
           QStringList{overflow}, QStringList{});
    // No resistor gives a tap without a current: the proposals stay, and nothing is reported.
    addRow("U1 = U2 != 0", QStringList{}, "EdU2=5", QStringList{},
           zeroCurrent + QStringList{"0.00"} + workedProposals);
    addRow("U1 = U2 = 0", QStringList{}, "EdU1=0", QStringList{},
           zeroCurrent + QStringList{"0.00"} + workedProposals);
    addRow("5V reads as 0", QStringList{}, "EdU1=5V", QStringList{},
           zeroCurrent + QStringList{"0.00"} + workedProposals);
    // The tap field keeps the "3" as typed and is not rewritten as "0.00", because typing a tap
    // does not run the recalculation.
    addRow("tap typed while U1 = U2", QStringList{"EdU2=5"}, "EdU3=3", QStringList{},
           QStringList{"0.00000E+0", "0.00000E+0", "3", "0.00", "0.00"} + workedProposals);
    addRow("tap typed while all resistors 0", QStringList{"EdR1=0", "EdR3=0", "EdR5=0"}, "EdU4=1",
           QStringList{}, QStringList{});
    addRow("a wanted 0", QStringList{}, "EdU3=0", QStringList{}, QStringList{});
    addRow("an emptied tap", QStringList{}, "EdU3=", QStringList{}, QStringList{});
    addRow("a wanted U4 of all the supply", QStringList{}, "EdU4=5", QStringList{}, QStringList{});
}

// Runs in three stages: the setup writes with their reports thrown away, a snapshot of the result
// fields, then the one write under test. The snapshot has to be taken before that write, or a
// result wrongly changed by it would be taken as expected.
void TestDivider::faults() {
    QFETCH(QStringList, setup);
    QFETCH(QString, last);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, results);
    WindowFixture f;
    f.recalculateDivider();
    // Uses setText, so a field gets its whole text in one change. Typed key by key, the texts on
    // the way would run the handlers too and could add reports of their own. An input like "EdU3="
    // writes an empty text.
    const auto write = [&f](const QString& input) {
        f.find(input.section('=', 0, 0).toLatin1())->setText(input.section('=', 1));
    };
    for (const QString& input : setup)
        write(input);
    f.takeFaults();
    const char* const names[] = {"EdIquerMin", "EdIquerMax", "EdU3",      "EdU4",
                                 "EdUGes",     "edR1Helper", "edR5Helper"};
    QStringList expected = results;
    if (expected.isEmpty()) {
        // If the last write goes into a result field, that field is expected to show the written
        // text, and the others what they show now.
        for (const char* name : names)
            expected << (name == last.section('=', 0, 0) ? last.section('=', 1) : f.text(name));
    }
    write(last);
    QCOMPARE(f.takeFaults(), faults);
    expectResults(f, expected);
}

// With R1 and R3 already 0, the 0 in R5 leaves no resistance, and exactly one report is due.
// Giving R5 its 10000 ohms back must bring a normal calculation without any second report. The
// whole supply then lies across the part below U3.
void TestDivider::windowStaysUsableAfterAFault() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdR1", "0");
    f.retype("EdR3", "0");
    f.retype("EdR5", "0");
    // takeFaults() also empties the list, so the next call sees only what came after this point.
    QCOMPARE(f.takeFaults().size(), 1);
    f.retype("EdR5", "10000");
    QCOMPARE(f.takeFaults(), QStringList());
    QCOMPARE(f.text("EdU3"), "5.00");
    QCOMPARE(f.text("edR1Helper"), "39000.000"); // a tap at the supply needs no divider
    QCOMPARE(f.text("edR5Helper"), "10000.000");
}

void TestDivider::copyButtons_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("proposal"); // empty: the computed one
    QTest::addColumn<QString>("resistor");
    QTest::addColumn<QString>("expected");

    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    // While the taps show the recalculation's rounding, the proposals are the chain's own values.
    addRow("R1 from the worked example", en, "SpeedButton1", "", "EdR1", "39000");
    addRow("R5 from the worked example", en, "SpeedButton2", "", "EdR5", "10000");
    addRow("whole ohms", en, "SpeedButton1", "10000.000", "EdR1", "10000");
    addRow("every decimal shown", en, "SpeedButton1", "53.511", "EdR1", "53.511");
    addRow("every decimal, decimal comma", de, "SpeedButton1", "53,511", "EdR1", "53,511");
    // The button reads the proposal as a number and writes it anew in the locale's notation, so a
    // comma put in by hand comes out as a point in English settings.
    addRow("a comma read in English settings", en, "SpeedButton1", "1234,499", "EdR1", "1234.499");
    // Exponents are written out, because a resistor field drops the letter E when its text is
    // cleaned.
    addRow("exponent text", en, "SpeedButton2", "1.3583E006", "EdR5", "1358300");
    addRow("exponent text, decimal comma", de, "SpeedButton2", "1,23457E006", "EdR5", "1234570");
    addRow("below one ohm", en, "SpeedButton2", "0.470", "EdR5", "0.47");
    // A proposal that is negative or no number leaves the resistor as it was, without a report.
    // The expected text is therefore the resistor from the worked example.
    addRow("negative stays out", en, "SpeedButton1", "-5.000", "EdR1", "39000");
    addRow("no number stays out", en, "SpeedButton2", "abc", "EdR5", "10000");
    addRow("empty empties", en, "SpeedButton1", "-", "EdR1", "");
}

void TestDivider::copyButtons() {
    QFETCH(QLocale, locale);
    QFETCH(QString, button);
    QFETCH(QString, proposal);
    QFETCH(QString, resistor);
    QFETCH(QString, expected);
    WindowFixture f(locale);
    f.recalculateDivider();
    const char* const helper = button == "SpeedButton1" ? "edR1Helper" : "edR5Helper";
    // A "-" in the proposal column is a marker for clearing the field; it is never written there.
    // An empty column already means that the computed proposal stays.
    if (proposal == "-")
        f.find(helper)->clear();
    else if (!proposal.isEmpty())
        f.find(helper)->setText(proposal);
    const QString iquerBefore = f.text("EdIquerMin");
    f.click(button.toLatin1());
    QCOMPARE(f.text(resistor.toLatin1()), expected);
    QCOMPARE(f.takeFaults(), QStringList());
    // Copying an empty proposal empties the resistor. That shows Error in the status line and,
    // with an input missing, leaves the last current standing.
    if (expected.isEmpty()) {
        QCOMPARE(f.status(), "Error");
        QCOMPARE(f.text("EdIquerMin"), iquerBefore);
    }
}

void TestDivider::aCopiedProposalGivesTheWantedTap_data() {
    // A chain (U1, U2, R1 .. R5), a wanted voltage typed into a tap field, the proposal it gives
    // and what the copy button writes; the tap then shows the wanted voltage and the proposal
    // stays.
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shown");

    const QStringList trimmers{"24", "0", "47k", "5k", "2k2", "1k", "4k7"};
    const QStringList split{"12", "-12", "10k", "0", "10k", "0", "10k"};
    const QStringList negative{"-12", "0", "39000", "0", "10000", "0", "10000"};
    const QStringList megohms{"100", "0", "2M2", "0", "1M", "0", "1M"};
    const QStringList ohms{"3.3", "0", "22", "0", "10", "0", "10"};
    // Below U3 lie 2200 + 1000 + 4700 = 7900 ohms, so the part above needs 18 / 6 * 7900 = 23700.
    // The trimmer R2 supplies 5000 of it, leaving 18700 for R1.
    addRow("trimmers set, U3", trimmers, "EdU3", "6", "18700.000", "18700", "6.00");
    addRow("trimmers set, U4", trimmers, "EdU4", "4", "9840.000", "9840", "4.00");
    // The wanted 12 V are half of the 24 V between the supplies, counted from U2. Counted from 0 V
    // they would equal U1 and allow no resistor at all.
    addRow("split supply, U3", split, "EdU3", "12", "20000.000", "20000", "12.00");
    // 6 / 18 * 20000 = 6666.666... is rounded to six significant digits before the three decimals
    // are written, hence 6666.670 and not 6666.667.
    addRow("split supply, U4", split, "EdU4", "6", "6666.670", "6666.67", "6.00");
    addRow("negative supply, U3", negative, "EdU3", "-4", "40000.000", "40000", "-4.00");
    addRow("negative supply, U4", negative, "EdU4", "-2", "9800.000", "9800", "-2.00");
    addRow("megohms, U3", megohms, "EdU3", "50", "2E006", "2000000", "50.00");
    // 30 / 70 * 3200000 = 1371428.57 becomes 1371430 at six digits. The tap recalculated with the
    // rounded value still shows 30.00.
    addRow("megohms, U4", megohms, "EdU4", "30", "1.37143E006", "1371430", "30.00");
    addRow("a few ohms, U3", ohms, "EdU3", "1.8", "16.667", "16.667", "1.80");
    addRow("a few ohms, U4", ohms, "EdU4", "1.2", "18.286", "18.286", "1.20");
}

// Goes full circle: chain, wanted tap, proposal, copy, recalculated tap. The proposal has to be
// the same before and after the copy, as the chain now contains the very resistor that was
// proposed.
void TestDivider::aCopiedProposalGivesTheWantedTap() {
    QFETCH(QStringList, chain);
    QFETCH(QString, tap);
    QFETCH(QString, wanted);
    QFETCH(QString, proposal);
    QFETCH(QString, copied);
    QFETCH(QString, shown);
    WindowFixture f;
    f.showPage("divider");
    const char* const inputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
    for (int i = 0; i < chain.size(); ++i)
        f.find(inputs[i])->setText(chain[i]);
    const bool upper = tap == "EdU3";
    const char* const helper = upper ? "edR1Helper" : "edR5Helper";
    f.retype(tap.toLatin1(), wanted);
    QCOMPARE(f.text(helper), proposal);
    f.click(upper ? "SpeedButton1" : "SpeedButton2");
    QCOMPARE(f.text(upper ? "EdR1" : "EdR5"), copied);
    // The copy changed a resistor and so ran the recalculation, which rewrites the tap with two
    // decimals: a typed "6" comes back as "6.00".
    QCOMPARE(f.text(tap.toLatin1()), shown);
    QCOMPARE(f.text(helper), proposal);
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestDivider::aSmallProposalShowsWhatItsCopyPuts_data() {
    // A chain with a resistor below 1 ohm (0.5 mOhm pasted is 0.0005), its taps recalculated:
    // the proposal is the chain's own resistor, and copied it leaves the chain as it was, where
    // three decimals would round it to 0.001, twice the value, or to 0.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("resistor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("copied");
    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    addRow("half a milliohm, R1", en, "EdR1", "0.0005", "0.0005", "0.0005");
    addRow("half a milliohm, R1, decimal comma", de, "EdR1", "0,0005", "0,0005", "0,0005");
    addRow("six digits, R5", en, "EdR5", "0.123456", "0.123456", "0.123456");
    // Three decimals lose nothing of 0.47, so the usual form stays. The rows with finer values
    // show more digits or an exponent instead.
    addRow("tenths, R5", en, "EdR5", "0.47", "0.470", "0.47");
    addRow("47 microohms, R1", en, "EdR1", "0.000047", "4.7E-005", "0.000047");
}

void TestDivider::aSmallProposalShowsWhatItsCopyPuts() {
    QFETCH(QLocale, locale);
    QFETCH(QString, resistor);
    QFETCH(QString, typed);
    QFETCH(QString, proposal);
    QFETCH(QString, copied);
    WindowFixture f(locale);
    f.showPage("divider");
    const char* const inputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
    const QStringList chain{"3.3", "0", "22", "0", "10", "0", "10"};
    for (int i = 0; i < chain.size(); ++i)
        f.find(inputs[i])->setText(chain[i]);
    f.retype(resistor.toLatin1(), typed);
    const bool upper = resistor == "EdR1";
    QCOMPARE(f.text(upper ? "edR1Helper" : "edR5Helper"), proposal);
    // Taken before the copy. An equal current afterwards shows that the copied text has not
    // shifted the chain's resistance by rounding.
    const QString current = f.text("EdIquerMin");
    f.click(upper ? "SpeedButton1" : "SpeedButton2");
    QCOMPARE(f.text(resistor.toLatin1()), copied);
    QCOMPARE(f.text("EdIquerMin"), current);
    QCOMPARE(f.takeFaults(), QStringList());
}

// The decimal comma is expected in the texts written by the recalculation that follows the change
// of locale. R4 = 1 sets it off and alters the current, so the text checked cannot be left over
// from before.
void TestDivider::localeChangeRewritesNextTexts() {
    WindowFixture f;
    f.recalculateDivider();
    f.useLocale(WindowFixture::german());
    f.retype("EdR4", "1");
    QCOMPARE(f.text("EdIquerMin"), "8,47443E-5");
    QCOMPARE(f.text("EdUGes"), "5,00");
}

void TestDivider::resistorNotations_data() {
    // R1, R3 and R5 as typed for 3900, 1000 and 1000 ohms: 5 V across 5900 ohms.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("resistors");
    QTest::addColumn<QStringList>("results");
    const QLocale en = WindowFixture::english();
    const QStringList english{"8.47458E-4", "8.47458E-4", "1.69",    "0.85",
                              "5.00",       "3900.000",   "1000.000"};
    addRow("whole ohms", en, QStringList{"3900", "1000", "1000"}, english);
    // The unit letter may stand where the decimal point would, so "3k9" is 3900, and a capital K
    // counts like a small one.
    addRow("letter as decimal point", en, QStringList{"3k9", "1k0", "1K"}, english);
    addRow("decimal point", en, QStringList{"3.9k", "1.0k", "0.001M"}, english);
    addRow("ohm letter", en, QStringList{"3900R", "1000r", "1k"}, english);
    addRow("decimal comma", WindowFixture::german(), QStringList{"3,9k", "1,0k", "1000"},
           QStringList{"8,47458E-4", "8,47458E-4", "1,69", "0,85", "5,00", "3900,000", "1000,000"});
}

void TestDivider::aResistorTextWithoutValueIsMarked_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("iquer"); // what it reads as goes into the calculation
    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    const QColor skyBlue(166, 202, 240);
    const QColor yellow(255, 255, 0);
    // Two unit letters give no value and the field counts as 0 ohms, which leaves 5 / 49000 =
    // 1.02041E-4 A.
    addRow("two kilo letters", en, "4k7k", Fuchsia, "1.02041E-4");
    addRow("kilo and mega", de, "1k2M", Fuchsia, "1,02041E-4");
    addRow("a letter alone", en, "k", Fuchsia, "1.02041E-4");
    addRow("resistance code", en, "4k7", skyBlue, "9.31099E-5");
    addRow("mega", de, "0,01M", yellow, "8,47458E-5");
    // A plain 0 gives the same current as the texts without a value. Only the colour tells the two
    // cases apart.
    addRow("zero", en, "0", Window, "1.02041E-4");
}

// Checks the colour together with the current, so that a marked text is also known to count as 0.
// A good value typed afterwards has to replace the mark with its own unit colour.
void TestDivider::aResistorTextWithoutValueIsMarked() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QColor, color);
    WindowFixture f(locale);
    f.recalculateDivider();
    f.retype("EdR3", typed);
    QCOMPARE(f.color("EdR3"), color);
    QTEST(f.text("EdIquerMin"), "iquer");
    f.retype("EdR3", "10k");
    QCOMPARE(f.color("EdR3"), QColor(166, 202, 240));
    f.takeFaults();
}

// The three fields are changed one after the other, and every change recalculates with a mix of
// old and new resistors. Only the state after the last one is compared, and no step on the way may
// report a fault.
void TestDivider::resistorNotations() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, resistors);
    QFETCH(QStringList, results);
    WindowFixture f(locale);
    f.recalculateDivider();
    f.retype("EdR1", resistors[0]);
    f.retype("EdR3", resistors[1]);
    f.retype("EdR5", resistors[2]);
    expectResults(f, results);
    QCOMPARE(f.takeFaults(), QStringList());
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same file.
QTEST_MAIN(TestDivider)
#include "tst_divider.moc"
