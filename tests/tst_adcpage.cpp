// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdcInput.h"
#include "AdcPage.h"
#include "Patience.h"
#include "Spoken.h"
#include "TestRows.h"
#include "ValueText.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>

// The ADC input page through the real window: each starting point gives designs, the same the
// model finds, which copy with their firmware constants and go to the divider page in one step;
// a board's own resistors are checked against the same goal; a goal no divider meets says why.
class TestAdcPage : public QObject {
    Q_OBJECT

private slots:
    void eachStartingPointGivesDesigns_data();
    void eachStartingPointGivesDesigns();
    void theBatteryShowsTheModelsDesigns();
    void aBoardsOwnResistorsAreChecked();
    void theSummarySaysTheBestDesign();
    void aGoalNoDividerMeetsIsSaid_data();
    void aGoalNoDividerMeetsIsSaid();
    void theGoalIsRememberedAcrossRuns_data();
    void theGoalIsRememberedAcrossRuns();
};

namespace {

QStringList headersOf(const QTableWidget* table) {
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    return headers;
}

QString cell(const QTableWidget* table, int row, const QString& header) {
    const qsizetype column = headersOf(table).indexOf(header);
    return column < 0 ? QStringLiteral("no column %1").arg(header)
                      : table->item(row, static_cast<int>(column))->text();
}

void startFrom(WindowFixture& f, int point) {
    auto* const start = f.find<QComboBox>("AdcStartingPoint");
    start->setCurrentIndex(point);
    emit start->activated(point);
}

// tst_adc's battery: 1 % parts at 100 ppm/K from −20 to 70 °C, from E24.
void batteryConditions(WindowFixture& f) {
    f.find<QComboBox>("AdcSeries")->setCurrentText("E24");
    f.find<QComboBox>("AdcConditionTolerance")->setCurrentText("1 %");
    f.find<QComboBox>("AdcConditionTempco")->setCurrentText("100 ppm/K");
    f.retype("AdcConditionTemperatureMin", "-20");
    f.retype("AdcConditionTemperatureMax", "70");
}

circuits::AdcGoal battery() {
    circuits::AdcGoal goal{
        6.0L,  8.4L,   {{3.3L, 3.267L, 3.333L}, 12, {std::nullopt, -1e-6L, 1e-6L}},
        5e-6L, 50e-6L, circuits::ESeries::E24,
        {}};
    goal.adc.sampleCapacitance = 5e-12L;
    goal.adc.switchResistance = 1e3L;
    goal.adc.sampleTime = 1.5e-6L;
    goal.conditions.tolerance = 0.01L;
    goal.conditions.tempco = 100e-6L;
    goal.conditions.temperatureMin = -20;
    goal.conditions.temperatureMax = 70;
    return goal;
}

valuetext::Value ohms(const QString& text) {
    return valuetext::GetR(text.toStdU16String());
}

} // namespace

void TestAdcPage::eachStartingPointGivesDesigns_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("end"); // the input range's end, U1 on the divider page
    const QStringList unfiltered{
        "R1",   "R5",     "Counts used", "Tap at end", "Headroom",     "Error", "Scale per count",
        "mV =", "Source", "Settling",    "Current",    "Largest power"};
    // With a filter capacitor the sample's kick and the filter's own settling, no sample time.
    QStringList filtered = unfiltered;
    filtered.replace(filtered.indexOf("Settling"), "Kick (counts)");
    filtered.insert(filtered.indexOf("Kick (counts)") + 1, "Filter settles");
    addRow("battery", 0, unfiltered, QString("8.4"));
    addRow("supply monitor", 1, unfiltered, QString("30"));
    addRow("industrial input", 2, filtered, QString("32"));
}

void TestAdcPage::eachStartingPointGivesDesigns() {
    QFETCH(int, point);
    QFETCH(QStringList, headers);
    QFETCH(QString, end);
    WindowFixture f;
    f.showPage("adc");
    startFrom(f, point);
    auto* const table = f.find<QTableWidget>("AdcTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    QCOMPARE(headersOf(table), headers);
    QVERIFY2(f.find<QLabel>("AdcMessage")->text().contains("design"),
             qPrintable(f.find<QLabel>("AdcMessage")->text()));
    // However many, the columns fit the window's width once the table's layout has caught up.
    QTRY_COMPARE_WITH_TIMEOUT(table->horizontalScrollBar()->maximum(), 0, Patience);
    // Every design the page offers keeps its headroom.
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY2(!cell(table, row, "Headroom").startsWith('-'),
                 qPrintable(cell(table, row, "Headroom")));
    // The best design onto the divider page: R1 over R5 from the range's end, nothing between.
    const QString R1 = cell(table, 0, "R1"), R5 = cell(table, 0, "R5");
    f.click("AdcUse");
    QCOMPARE(f.currentPage(), "divider");
    QCOMPARE(ohms(f.text("EdR1")), ohms(R1));
    QCOMPARE(ohms(f.text("EdR5")), ohms(R5));
    QCOMPARE(f.text("EdU1").toDouble(), end.toDouble());
    for (const char* zero : {"EdU2", "EdR2", "EdR3", "EdR4"})
        QCOMPARE(f.text(zero), "0");
}

// The worked battery under tst_adc's conditions: the page's designs are the model's, best first,
// and a copy carries the best one's firmware constants after its rows.
void TestAdcPage::theBatteryShowsTheModelsDesigns() {
    WindowFixture f(WindowFixture::german());
    f.showPage("adc");
    startFrom(f, 0);
    batteryConditions(f);
    const auto designs = circuits::DesignAdcInput(battery(), 10);
    QVERIFY(!designs.empty());
    auto* const table = f.find<QTableWidget>("AdcTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), static_cast<int>(designs.size()), Patience);
    for (int row = 0; row < table->rowCount(); ++row) {
        const circuits::AdcDesign& d = designs[static_cast<std::size_t>(row)];
        QCOMPARE(ohms(cell(table, row, "R1")), d.chain.R1);
        QCOMPARE(ohms(cell(table, row, "R5")), d.chain.R5);
        QCOMPARE(cell(table, row, "mV ="),
                 QString::fromUtf8("(count \u00d7 %1) >> %2").arg(d.multiplier).arg(d.shift));
        const QString use = WindowFixture::localized(
            QString::number(static_cast<double>(d.use * 100), 'f', 1), WindowFixture::german());
        QVERIFY2(cell(table, row, "Counts used").startsWith(use + " %"),
                 qPrintable(cell(table, row, "Counts used") + " for " + use));
        // The error is the conditions' too: 100 ppm/K widens it past what 50 ppm/K gives.
        const double worst = std::max(std::fabs(static_cast<double>(d.error.low)),
                                      std::fabs(static_cast<double>(d.error.high)));
        const QString error = QString::fromUtf8("\u00b1") +
                              WindowFixture::localized(QString::number(worst * 1000, 'g', 5),
                                                       WindowFixture::german()) +
                              " mV, ";
        QVERIFY2(cell(table, row, "Error").startsWith(error),
                 qPrintable(cell(table, row, "Error") + " for " + error));
    }
    table->setFocus();
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0].split('\t').front(), "R1");
    QCOMPARE(lines[1].split('\t').size(), lines[0].split('\t').size());
    // Constants for C, with a point in a German desktop too.
    const circuits::AdcDesign& best = designs.front();
    QVERIFY2(lines[2].startsWith("#define ADC_SCALE_V_PER_COUNT 0.00"), qPrintable(lines[2]));
    bool read = false;
    const double scale = lines[2].section(' ', 2).toDouble(&read);
    QVERIFY(read);
    QVERIFY2(std::fabs(scale / static_cast<double>(best.scale) - 1) < 1e-4, qPrintable(lines[2]));
    QCOMPARE(lines[3], QString("#define ADC_MV_MULTIPLIER %1u").arg(best.multiplier));
    QCOMPARE(lines[4], QString("#define ADC_MV_SHIFT %1").arg(best.shift));
}

// tst_adc's hand-worked 100k over 33k: 63.16 % of the counts, 1.112 V of headroom, 3.2471 mV a
// count as (count × 851200) >> 18, and 63.16 µA, more than the battery may lose.
void TestAdcPage::aBoardsOwnResistorsAreChecked() {
    WindowFixture f;
    f.showPage("adc");
    startFrom(f, 0);
    batteryConditions(f);
    QSignalSpy heard(f.window().findChild<AdcPage*>(), &AdcPage::summary);
    f.retype("AdcOwnR1", "100k");
    f.retype("AdcOwnR5", "33k");
    const QString figures = f.find<QLabel>("AdcOwnResult")->text();
    for (const char* figure :
         {"Counts used 63.2 % (11.3\u00a0bits); ", "; Headroom 1.112 V; ",
          "; Scale per count 3.2471 mV; ", "; mV = (count \u00d7 851200) >> 18; ",
          "; Current 63.158 \u00b5A (outside the range); "})
        QVERIFY2(figures.contains(QString::fromUtf8(figure)), qPrintable(figures));
    QVERIFY2(heard.back().front().toString().startsWith("Your resistors: counts used 63.2 percent"),
             qPrintable(heard.back().front().toString()));
    // An empty field is said, not taken for 0 Ω.
    f.retype("AdcOwnR5", "");
    QCOMPARE(f.find<QLabel>("AdcOwnResult")->text(), "Your R5 is empty");
    f.retype("AdcOwnR5", "kk");
    QCOMPARE(f.find<QLabel>("AdcOwnResult")->text(), "Your R5 is no resistance");
}

// A change is heard as what it gave: the best design, the counts it uses, its headroom and what a
// reading is worth, each as the table shows it.
void TestAdcPage::theSummarySaysTheBestDesign() {
    WindowFixture f;
    f.showPage("adc");
    startFrom(f, 0);
    auto* const table = f.find<QTableWidget>("AdcTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    const QString before = cell(table, 0, "R1") + cell(table, 0, "R5");
    QSignalSpy heard(f.window().findChild<AdcPage*>(), &AdcPage::summary);
    // Up to 9 V the battery's best is another design.
    f.retype("AdcInputMax", "9");
    QTRY_VERIFY_WITH_TIMEOUT(
        !heard.isEmpty() && heard.back().front().toString().contains("designs, best"), Patience);
    const QString said = heard.back().front().toString();
    QVERIFY(cell(table, 0, "R1") + cell(table, 0, "R5") != before);
    QCOMPARE(said, QString("%1 designs, best %2, %3: counts used %4; headroom %5; error %6 of "
                           "the range")
                       .arg(table->rowCount())
                       .arg(cell(table, 0, "R1"), cell(table, 0, "R5"),
                            spoken::words(cell(table, 0, "Counts used")),
                            spoken::words(cell(table, 0, "Headroom")),
                            spoken::words(cell(table, 0, "Error"))));
}

void TestAdcPage::aGoalNoDividerMeetsIsSaid_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    addRow("too few bits", QString("AdcBits"), QString("5"),
           QString("An ADC has from 6 to 24 bits"));
    addRow("bits in part", QString("AdcBits"), QString("12.5"),
           QString("An ADC's bits are a whole number"));
    addRow("an input range upside down", QString("AdcInputMax"), QString("3"),
           QString("The input must run from 0 or above up to more than its start"));
    addRow("a tolerance and ends both", QString("AdcFullScaleLow"), QString("3.2"),
           QString("Give the full scale's ± % or its lowest and highest, not both"));
    addRow("a switch too slow", QString("AdcSwitchResistance"), QString("1000"),
           QString("The sampling capacitor cannot settle through the switch in the sample time, "
                   "or a capacitance, the switch or the sample time is negative"));
    // 5–5.001 µA from 8.4 V wants R1 + R5 of 1.6796–1.68 MΩ, which E24 gives only with an R5 far
    // too large for the sample to settle through.
    addRow("a current no pair of values settles at", QString("AdcCurrentMax"), QString("0.005001"),
           QString("No design keeps the current between 0.005 and 0.005001 mA, leaves headroom "
                   "and settles"));
    addRow("no leakage named", QString("AdcLeakageMax"), QString(),
           QString("Enter ADC pin leakage to, microamperes"));
}

void TestAdcPage::aGoalNoDividerMeetsIsSaid() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, said);
    WindowFixture f;
    f.showPage("adc");
    startFrom(f, 0);
    auto* const table = f.find<QTableWidget>("AdcTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    f.retype(qPrintable(field), text);
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("AdcMessage")->text(), said, Patience);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!f.find<QPushButton>("AdcUse")->isEnabled());
}

void TestAdcPage::theGoalIsRememberedAcrossRuns_data() {
    QTest::addColumn<QLocale>("locale");
    addRow("decimal point", WindowFixture::english());
    addRow("decimal comma", WindowFixture::german());
}

// A restart shows the goal last worked on, in the user's number format, under the starting point
// it was filled from, and the same designs for it.
void TestAdcPage::theGoalIsRememberedAcrossRuns() {
    QFETCH(QLocale, locale);
    WindowFixture f(locale);
    f.showPage("adc");
    startFrom(f, 1);
    QCOMPARE(f.text("AdcFullScaleHigh"), WindowFixture::localized("1.2", locale));
    f.retype("AdcInputMax", WindowFixture::localized("28.5", locale));
    auto* table = f.find<QTableWidget>("AdcTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    const QString best = cell(table, 0, "R1") + " " + cell(table, 0, "R5");
    f.restart();
    f.showPage("adc");
    QCOMPARE(f.find<QComboBox>("AdcStartingPoint")->currentIndex(), 1);
    QCOMPARE(f.text("AdcInputMax"), WindowFixture::localized("28.5", locale));
    QCOMPARE(f.text("AdcFullScaleLow"), "1");
    QCOMPARE(f.text("AdcFullScaleTolerance"), "");
    table = f.find<QTableWidget>("AdcTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    QCOMPARE(cell(table, 0, "R1") + " " + cell(table, 0, "R5"), best);
}

QTEST_MAIN(TestAdcPage)
#include "tst_adcpage.moc"
