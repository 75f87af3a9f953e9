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
    void workedExample_data();
    void workedExample();
    void anEmptyInputStopsTheRecalculation();
    void unchangedTapKeepsItsProposal();
    void typedTapVoltageGivesAProposal_data();
    void typedTapVoltageGivesAProposal();
    void typedUgesReturnsToTheComputedSum();
    void negativeSupply();
    void voltageTextColours_data();
    void voltageTextColours();
    void faults_data();
    void faults();
    void windowStaysUsableAfterAFault();
    void copyButtons_data();
    void copyButtons();
    void localeChangeRewritesNextTexts();
    void resistorNotations_data();
    void resistorNotations();

private:
    static const QColor Window;
    static const QColor Fuchsia;
};

const QColor TestDivider::Window = QApplication::palette().color(QPalette::Base);
const QColor TestDivider::Fuchsia(255, 0, 255);

namespace {

void expectResults(const WindowFixture& f, const QStringList& expected) {
    const char* const names[] = {"EdIquerMin", "EdIquerMax", "EdU3",      "EdU4",
                                 "EdUGes",     "edR1Helper", "edR5Helper"};
    QStringList actual;
    for (const char* name : names)
        actual << f.text(name);
    QCOMPARE(actual, expected);
}

} // namespace

void TestDivider::workedExample_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("results");
    addRow(
        "decimal point", WindowFixture::english(),
        QStringList{"8.47458E-5", "8.47458E-5", "1.69", "0.85", "5.00", "39058.000", "10030.000"});
    addRow(
        "decimal comma", WindowFixture::german(),
        QStringList{"8,47458E-5", "8,47458E-5", "1,69", "0,85", "5,00", "39058,000", "10030,000"});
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

void TestDivider::anEmptyInputStopsTheRecalculation() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdU2", "");
    f.retype("EdU1", "7x");
    expectResults(f,
                  {"8.47458E-5", "8.47458E-5", "1.69", "0.85", "5.00", "39058.000", "10030.000"});
    // Still coloured while nothing is calculated.
    QCOMPARE(f.color("EdU1"), Fuchsia);
}

void TestDivider::unchangedTapKeepsItsProposal() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdR4", "1");
    QCOMPARE(f.text("EdIquerMin"), "8.47443E-5");
    QCOMPARE(f.text("EdU3"), "1.69");
    QCOMPARE(f.text("EdU4"), "0.85");
    QCOMPARE(f.text("edR1Helper"), "39058.000");
    QCOMPARE(f.text("edR5Helper"), "10030.000");
}

void TestDivider::typedTapVoltageGivesAProposal_data() {
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("proposal");
    addRow("U3 2", "EdU3", "2", "edR1Helper", "35400.000");
    addRow("U3 2k", "EdU3", "2k", "edR1Helper", "-2.3541E007");
    addRow("U3 2,5", "EdU3", "2,5", "edR1Helper", "29500.000");
    addRow("U4 1", "EdU4", "1", "edR5Helper", "11800.000");
}

void TestDivider::typedTapVoltageGivesAProposal() {
    QFETCH(QString, tap);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, proposal);
    WindowFixture f;
    f.recalculateDivider();
    const QByteArray other = field == "edR1Helper" ? "edR5Helper" : "edR1Helper";
    const QString otherBefore = f.text(other);
    f.retype(tap.toLatin1(), typed);
    QCOMPARE(f.text(field.toLatin1()), proposal);
    QCOMPARE(f.text(other), otherBefore);
    QCOMPARE(f.text("EdIquerMin"), "8.47458E-5");
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestDivider::typedUgesReturnsToTheComputedSum() {
    WindowFixture f;
    f.recalculateDivider();
    f.type("EdUGes", "9");
    QCOMPARE(f.text("EdUGes"), "5.00");
}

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
    f.showPage(1);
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

    const QString byZero = "Gleitkommadivision durch Null.";
    const QString invalid = "Ungültige Gleitkommaoperation.";
    const QString overflow = "Gleitkommaüberlauf.";
    const QStringList zeroCurrent{"0.00000E+0", "0.00000E+0", "0.00", "0.00"};
    const QStringList workedProposals{"39058.000", "10030.000"};

    addRow("all resistors 0, U1 != U2", QStringList{"EdR1=0", "EdR3=0"}, "EdR5=0",
           QStringList{byZero}, QStringList{});
    addRow("all resistors 0, U1 = U2", QStringList{"EdR1=0", "EdR3=0", "EdR5=0"}, "EdU2=5",
           QStringList{invalid}, QStringList{});
    addRow("U1 - U2 beyond the range", QStringList{"EdU1=1e4932"}, "EdU2=-1e4932",
           QStringList{overflow}, QStringList{});
    addRow("U1 = U2 != 0", QStringList{}, "EdU2=5", QStringList{byZero, invalid},
           zeroCurrent + QStringList{"10.00"} + workedProposals);
    addRow("U1 = U2 = 0", QStringList{}, "EdU1=0", QStringList{invalid, invalid},
           zeroCurrent + QStringList{"0.00"} + workedProposals);
    addRow("5V reads as 0", QStringList{}, "EdU1=5V", QStringList{invalid, invalid},
           zeroCurrent + QStringList{"0.00"} + workedProposals);
    addRow("tap typed while U1 = U2", QStringList{"EdU2=5"}, "EdU3=3", QStringList{byZero},
           QStringList{});
    addRow("tap typed while all resistors 0", QStringList{"EdR1=0", "EdR3=0", "EdR5=0"}, "EdU4=1",
           QStringList{byZero}, QStringList{});
    addRow("tap beyond the range with its unit", QStringList{}, "EdU3=1e4930k",
           QStringList{overflow}, QStringList{});
}

void TestDivider::faults() {
    QFETCH(QStringList, setup);
    QFETCH(QString, last);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, results);
    WindowFixture f;
    f.recalculateDivider();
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
        for (const char* name : names)
            expected << (name == last.section('=', 0, 0) ? last.section('=', 1) : f.text(name));
    }
    write(last);
    QCOMPARE(f.takeFaults(), faults);
    expectResults(f, expected);
}

void TestDivider::windowStaysUsableAfterAFault() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdU2", "5");
    QCOMPARE(f.takeFaults().size(), 2);
    f.retype("EdU2", "0");
    QCOMPARE(f.takeFaults(), QStringList());
    QCOMPARE(f.text("EdU3"), "1.69");
    QCOMPARE(f.text("edR1Helper"), "39058.000");
}

void TestDivider::copyButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("proposal"); // empty: the computed one
    QTest::addColumn<QString>("resistor");
    QTest::addColumn<QString>("expected");

    addRow("R1 from the worked example", "SpeedButton1", "", "EdR1", "39058");
    addRow("R5 from the worked example", "SpeedButton2", "", "EdR5", "10030");
    addRow("rounds half away from zero", "SpeedButton1", "1234.500", "EdR1", "1235");
    addRow("decimal comma", "SpeedButton1", "1234,499", "EdR1", "1234");
    addRow("exponent text", "SpeedButton2", "1,23457E006", "EdR5", "1234570");
    addRow("negative stays out", "SpeedButton1", "-5.000", "EdR1", "39000");
    addRow("no number stays out", "SpeedButton2", "abc", "EdR5", "10000");
    addRow("empty empties", "SpeedButton1", "-", "EdR1", "");
}

void TestDivider::copyButtons() {
    QFETCH(QString, button);
    QFETCH(QString, proposal);
    QFETCH(QString, resistor);
    QFETCH(QString, expected);
    WindowFixture f;
    f.recalculateDivider();
    const char* const helper = button == "SpeedButton1" ? "edR1Helper" : "edR5Helper";
    if (proposal == "-")
        f.find(helper)->clear();
    else if (!proposal.isEmpty())
        f.find(helper)->setText(proposal);
    const QString iquerBefore = f.text("EdIquerMin");
    f.click(button.toLatin1());
    QCOMPARE(f.text(resistor.toLatin1()), expected);
    QCOMPARE(f.takeFaults(), QStringList());
    if (expected.isEmpty()) {
        QCOMPARE(f.status(), "Error");
        QCOMPARE(f.text("EdIquerMin"), iquerBefore);
    }
}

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
                              "5.00",       "3905.800",   "1003.000"};
    addRow("whole ohms", en, QStringList{"3900", "1000", "1000"}, english);
    addRow("letter as decimal point", en, QStringList{"3k9", "1k0", "1K"}, english);
    addRow("decimal point", en, QStringList{"3.9k", "1.0k", "0.001M"}, english);
    addRow("ohm letter", en, QStringList{"3900R", "1000r", "1k"}, english);
    addRow("decimal comma", WindowFixture::german(), QStringList{"3,9k", "1,0k", "1000"},
           QStringList{"8,47458E-4", "8,47458E-4", "1,69", "0,85", "5,00", "3905,800", "1003,000"});
}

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

QTEST_MAIN(TestDivider)
#include "tst_divider.moc"
