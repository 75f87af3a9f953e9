// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Patience.h"
#include "Spoken.h"
#include "TestRows.h"
#include "TripsPage.h"
#include "ValueText.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

// The feedback and trip points page through the real window: each starting point gives designs,
// best first, which copy as a spreadsheet takes them and go to the divider page in one step;
// resistors the user types are checked against the same goal.
class TestTripsPage : public QObject {
    Q_OBJECT

private slots:
    void eachStartingPointGivesDesigns_data();
    void eachStartingPointGivesDesigns();
    void aBoardsOwnResistorsAreChecked();
    void aNegativeSupplyDeviatesWithOneSign();
    void aGoalNoDividerMeetsIsSaid();
    void theGoalIsRememberedAcrossRuns_data();
    void theGoalIsRememberedAcrossRuns();
    void theConditionsAreSharedWithTheDesignPage();
    void theTripsAreHeardByWhatTheyAreFor_data();
    void theTripsAreHeardByWhatTheyAreFor();
    void theSummarySaysTheGuaranteedWindow();
};

namespace {

QString nameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QString cell(const QTableWidget* table, int row, const QString& header) {
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->horizontalHeaderItem(column)->text() == header)
            return table->item(row, column)->text();
    }
    return QStringLiteral("no column %1").arg(header);
}

// A row's resistors as the page names the design: 110k, 15k.
QString partsOf(const QTableWidget* table, int row) {
    QStringList parts;
    for (const QString R : {"R1", "R3", "R5"}) {
        if (!cell(table, row, R).startsWith("no column"))
            parts << cell(table, row, R);
    }
    return parts.join(", ");
}

} // namespace

void TestTripsPage::eachStartingPointGivesDesigns_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>(
        "supply"); // the first trip's wanted supply, as U1 on the divider page
    // The first trip's tap there: the reference, less what the design's own trip lies off the
    // wanted supply (the window's best, 200k, 4k3, 20k, trips under at 11.077 V, so U3 there is 1.17 V).
    // The divider page knows no pin currents: none for the enable pin, whose pull-up moves its tap.
    QTest::addColumn<QString>("tapField");
    QTest::addColumn<QString>("tap");
    // Each starting point comes with limits, so each has its margin.
    const QStringList one{"R1",    "R5",      "Margin",       "Trip 1", "Trip 1 guaranteed",
                          "Ratio", "Current", "Largest power"};
    const QStringList window{"R1",
                             "R3",
                             "R5",
                             "Margin",
                             "Trip 1",
                             "Trip 1 guaranteed",
                             "Trip 2",
                             "Trip 2 guaranteed",
                             "Ratio",
                             "Current",
                             "Largest power"};
    // Both trips at U4 have a hysteresis; the enable pin's example meets a transient.
    QStringList enable = window;
    enable.removeAll("R3");
    enable << "Hysteresis" << "Taps at max supply" << "Power at max supply";
    addRow("feedback", 0, one, QString("5"), QString("EdU4"), QString("0.60"));
    addRow("window", 1, window, QString("10.8"), QString("EdU3"), QString("1.17"));
    addRow("enable", 2, enable, QString("10"), QString(), QString());
}

void TestTripsPage::eachStartingPointGivesDesigns() {
    QFETCH(int, point);
    QFETCH(QStringList, headers);
    QFETCH(QString, supply);
    QFETCH(QString, tapField);
    QFETCH(QString, tap);
    WindowFixture f;
    f.showPage("trips");
    auto* const start = f.find<QComboBox>("TripsStartingPoint");
    start->setCurrentIndex(point);
    emit start->activated(point);
    auto* const table = f.find<QTableWidget>("TripsTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 10, Patience);
    QStringList shown;
    for (int column = 0; column < table->columnCount(); ++column)
        shown << table->horizontalHeaderItem(column)->text();
    QCOMPARE(shown, headers);
    QCOMPARE(f.find<QLabel>("TripsMessage")->text(), "10 designs, best first");
    // However many, the columns fit the window's width, once the table's layout has caught up
    // with them.
    QTRY_COMPARE_WITH_TIMEOUT(table->horizontalScrollBar()->maximum(), 0, Patience);
    // A guaranteed window as "4.8723–5.1274 V, ±2.55 %".
    QVERIFY2(cell(table, 0, "Trip 1 guaranteed").contains(QString::fromUtf8("V, \u00b1")),
             qPrintable(cell(table, 0, "Trip 1 guaranteed")));
    // Two rows to the clipboard: a header in units, then tab-separated plain numbers.
    table->setFocus();
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy said(f.window().findChild<TripsPage*>(), &TripsPage::summary);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(said.back().front().toString(),
             "Copied 2 designs: " + partsOf(table, 0) + "; " + partsOf(table, 1));
    QVERIFY(lines[0].startsWith("R1\t"));
    QCOMPARE(lines[1].split('\t').size(), headers.size());
    QCOMPARE(lines[1].split('\t')[0], table->item(0, 0)->text());
    // The best design to the divider page, at the first trip's supply.
    const QString R1 = table->item(0, 0)->text();
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
    f.click("TripsUse");
    QVERIFY2(valuetext::GetR(f.find("EdR1")->text().toStdU16String()) ==
                 valuetext::GetR(R1.toStdU16String()),
             qPrintable(f.find("EdR1")->text() + " for " + R1));
    QCOMPARE(f.find("EdU1")->text().toDouble(), supply.toDouble());
    if (!tapField.isEmpty())
        QCOMPARE(f.text(qPrintable(tapField)), tap);
}

// With a screen reader the figures are said as they change and are a Tab stop after the page's
// own controls.
void TestTripsPage::aBoardsOwnResistorsAreChecked() {
    QAccessible::setActive(true);
    WindowFixture f;
    f.showPage("trips");
    QSignalSpy heard(f.window().findChild<TripsPage*>(), &TripsPage::summary);
    // The feedback example at 0.6 V: 100k over 13k7 gives 4.97956 V, and the pin's 25 nA (the
    // middle of 0 to 50 nA) through 100k 2.5 mV more.
    f.retype("TripsOwnR1", "100k");
    f.retype("TripsOwnR5", "13k7");
    auto* const figures = f.find<QLabel>("TripsOwnResult");
    const QString said = figures->text();
    // Every figure a design's row gives, by its column.
    QVERIFY2(said.startsWith("Margin meets by "), qPrintable(said));
    for (const char* figure :
         {"; Trip 1 4.9821 V (-0.36 %); Trip 1 guaranteed ", "; Ratio 8.29927; ", "; Current ",
          "; Largest power "})
        QVERIFY2(said.contains(figure), qPrintable(said));
    const QString spoken = heard.back().front().toString();
    const QString current = said.section("; Current ", 1).section("; ", 0, 0);
    QVERIFY2(spoken.startsWith("Your resistors: margin meets by ") &&
                 spoken.contains("; Trip 1 4.9821 volts (minus 0.36 percent); Trip 1 guaranteed ") &&
                 spoken.contains("; current " + spoken::words(current) + "; "),
             qPrintable(spoken));
    QTRY_VERIFY_WITH_TIMEOUT(f.find<QWidget>("TripsUse")->isEnabled(), Patience);
    f.find<QWidget>("TripsUse")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), figures);
    QCOMPARE(nameOf(figures), spoken);
    QAccessible::setActive(false);
    f.retype("TripsOwnR5", "kk");
    QCOMPARE(f.find<QLabel>("TripsOwnResult")->text(), "Your R5 is no resistance");
    // An empty field that the goal's tap needs is said, not taken for 0 Ω; R3, which the
    // feedback's tap does not need, may stay empty.
    f.retype("TripsOwnR5", "");
    QCOMPARE(f.find<QLabel>("TripsOwnResult")->text(), "Your R5 is empty");
    f.retype("TripsOwnR5", "13k7");
    f.retype("TripsOwnR1", "");
    QCOMPARE(f.find<QLabel>("TripsOwnResult")->text(), "Your R1 is empty");
}

// Below 0 V a trip nearer 0 than wanted lies below it in magnitude: "-0.36 %", never "+-0.36 %".
void TestTripsPage::aNegativeSupplyDeviatesWithOneSign() {
    WindowFixture f;
    f.showPage("trips");
    f.retype("Trip1Low", "");
    f.retype("Trip1High", "");
    f.retype("Trip1Supply", "-5");
    f.retype("Trip1Reference", "-0.6");
    f.retype("TripsOwnR1", "100k");
    f.retype("TripsOwnR5", "13k7");
    const QString said = f.find<QLabel>("TripsOwnResult")->text();
    QVERIFY2(said.startsWith("Trip 1 -4.9"), qPrintable(said));
    const QRegularExpression deviation(R"(\(([+-]?)\d+\.\d\d %\))");
    auto* const table = f.find<QTableWidget>("TripsTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 10, Patience);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString trip = cell(table, row, "Trip 1");
        const QRegularExpressionMatch match = deviation.match(trip);
        QVERIFY2(match.hasMatch(), qPrintable(trip));
        // The sign says where the trip lies as the ratio does.
        const double supply = trip.section(' ', 0, 0).toDouble();
        QCOMPARE(match.captured(1), supply < -5 ? "+" : supply > -5 ? "-" : "");
    }
    QVERIFY2(deviation.match(said).hasMatch(), qPrintable(said));
}

void TestTripsPage::aGoalNoDividerMeetsIsSaid() {
    WindowFixture f;
    f.showPage("trips");
    f.retype("Trip1ReferenceTolerance", "-1");
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("TripsMessage")->text(),
                              "A reference's tolerance must lie from 0 to below 50 %", Patience);
    QCOMPARE(f.find<QTableWidget>("TripsTable")->rowCount(), 0);
    f.retype("Trip1ReferenceTolerance", "1");
    f.retype("Trip1Supply", "0.5");
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("TripsMessage")->text(),
                              "Each wanted supply must lie beyond its reference", Patience);
    QCOMPARE(f.find<QTableWidget>("TripsTable")->rowCount(), 0);
    QVERIFY(!f.find<QPushButton>("TripsUse")->isEnabled());
}

void TestTripsPage::theGoalIsRememberedAcrossRuns_data() {
    QTest::addColumn<QLocale>("locale");
    addRow("decimal point", WindowFixture::english());
    addRow("decimal comma", WindowFixture::german());
}

// A restart shows the goal last worked on, in the user's number format, under the starting point
// it was filled from, and the same designs for it.
void TestTripsPage::theGoalIsRememberedAcrossRuns() {
    QFETCH(QLocale, locale);
    WindowFixture f(locale);
    f.showPage("trips");
    auto* start = f.find<QComboBox>("TripsStartingPoint");
    start->setCurrentIndex(1);
    emit start->activated(1);
    QCOMPARE(f.text("Trip1Supply"), WindowFixture::localized("10.8", locale));
    f.retype("Trip2Supply", WindowFixture::localized("13.5", locale));
    f.retype("TripsPin4Resistance", "1000");
    auto* table = f.find<QTableWidget>("TripsTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 10, Patience);
    const QString best = table->item(0, 0)->text() + " " + table->item(0, 3)->text();
    f.restart();
    f.showPage("trips");
    start = f.find<QComboBox>("TripsStartingPoint");
    QCOMPARE(start->currentText(), "Undervoltage/overvoltage window");
    QVERIFY(f.find<QCheckBox>("Trip2Wanted")->isChecked());
    QVERIFY(f.find("Trip2Supply")->isEnabled());
    QCOMPARE(f.find<QComboBox>("Trip1Tap")->currentText(), "U3");
    QCOMPARE(f.text("Trip1Supply"), WindowFixture::localized("10.8", locale));
    QCOMPARE(f.text("Trip2Supply"), WindowFixture::localized("13.5", locale));
    QCOMPARE(f.text("Trip2Pin4Min"), WindowFixture::localized("-0.1", locale));
    QCOMPARE(f.text("TripsPin4Resistance"), "1000");
    table = f.find<QTableWidget>("TripsTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 10, Patience);
    QCOMPARE(table->item(0, 0)->text() + " " + table->item(0, 3)->text(), best);
    // A starting point picked again fills its own example, the pins' resistances cleared.
    emit start->activated(0);
    QCOMPARE(f.text("Trip1Supply"), "5");
    QVERIFY(!f.find<QCheckBox>("Trip2Wanted")->isChecked());
    QVERIFY(f.text("TripsPin4Resistance").isEmpty());
}

// The parts' conditions are the design page's, set on either page; the supply's tolerance and the
// loads are not the trips' and are not shown, and a wrong one on the design page stops no trip.
void TestTripsPage::theConditionsAreSharedWithTheDesignPage() {
    WindowFixture f;
    f.showPage("design");
    f.retype("ConditionLoad4", "kk");
    f.showPage("trips");
    QVERIFY(!f.find<QComboBox>("TripsConditionSupply")->isVisible());
    QVERIFY(!f.find("TripsConditionLoad4")->isVisible());
    auto* const table = f.find<QTableWidget>("TripsTable");
    f.retype("TripsConditionTemperatureMax", "85");
    QCOMPARE(f.text("ConditionTemperatureMax"), "85");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 10, Patience);
    const QString before = cell(table, 0, "Trip 1 guaranteed");
    auto* const tempco = f.find<QComboBox>("TripsConditionTempco");
    tempco->setCurrentIndex(tempco->count() - 1);
    QCOMPARE(f.find<QComboBox>("ConditionTempco")->currentText(), tempco->currentText());
    QTRY_VERIFY2_WITH_TIMEOUT(table->rowCount() > 0 &&
                                  cell(table, 0, "Trip 1 guaranteed") != before,
                              qPrintable(before), Patience);
    QCOMPARE(f.find<QLabel>("TripsMessage")->text(), "10 designs, best first");
    f.retype("TripsConditionTemperatureMin", "-");
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("TripsMessage")->text(),
                              "The temperature's start is no number", Patience);
}

void TestTripsPage::theTripsAreHeardByWhatTheyAreFor_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("first");  // the first trip as heard
    QTest::addColumn<QString>("second"); // the second
    addRow("feedback", 0, QString("Trip 1"), QString("Trip 2"));
    addRow("window", 1, QString("Trip 1, undervoltage"), QString("Trip 2, overvoltage"));
    addRow("enable", 2, QString("Trip 1, start"), QString("Trip 2, stop"));
}

// A screen reader hears each trip by its number and, where the starting point says it, what the
// trip is for: its fields, its tap list, its columns and the summary. The lists come with their
// items from the form, which Qt meets as they are added when a screen reader is there from the
// start: each is still heard with its caption and its value.
void TestTripsPage::theTripsAreHeardByWhatTheyAreFor() {
    QFETCH(int, point);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QAccessible::setActive(true);
    WindowFixture f;
    f.showPage("trips");
    auto* const start = f.find<QComboBox>("TripsStartingPoint");
    QCOMPARE(nameOf(start), "Start from, Regulator feedback");
    // Its caption's mnemonic takes the keyboard there.
    f.find("Trip1Supply")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), start);
    QSignalSpy said(f.window().findChild<TripsPage*>(), &TripsPage::summary);
    start->setCurrentIndex(point);
    emit start->activated(point);
    QCOMPARE(nameOf(start), "Start from, " + start->currentText());
    const QString tap1 = f.find<QComboBox>("Trip1Tap")->currentText();
    QCOMPARE(nameOf(f.find<QComboBox>("Trip1Tap")),
             (point == 0 ? "Trip 1 tap" : first + ", tap") + ", " + tap1);
    const auto withWhat = [](const QString& trip, const QString& what) {
        return trip.contains(',') ? trip + ", " + what : trip + ' ' + what;
    };
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(f.find("Trip1Supply")),
                              withWhat(first, "wanted supply in volts"), Patience);
    QCOMPARE(nameOf(f.find("Trip2Reference")), withWhat(second, "reference in volts"));
    QCOMPARE(nameOf(f.find<QCheckBox>("Trip2Wanted")), point == 0 ? "Trip 2" : second);
    auto* const table = f.find<QTableWidget>("TripsTable");
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() && said.back().front().toString().contains("designs"),
                             Patience);
    QVERIFY2(said.back().front().toString().contains(": " + first + ' '),
             qPrintable(said.back().front().toString()));
    if (point > 0)
        QVERIFY2(said.back().front().toString().contains("; " + second + ' '),
                 qPrintable(said.back().front().toString()));
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->horizontalHeaderItem(column)->text() == "Trip 1 guaranteed")
            QVERIFY2(table->item(0, column)
                         ->data(Qt::AccessibleTextRole)
                         .toString()
                         .startsWith(withWhat(first, "guaranteed ")),
                     qPrintable(table->item(0, column)->data(Qt::AccessibleTextRole).toString()));
    }
    QAccessible::setActive(false);
}

// A changed condition may leave the best design as it was and move only its guarantee: the
// summary says it, as the first row shows it.
void TestTripsPage::theSummarySaysTheGuaranteedWindow() {
    WindowFixture f;
    f.showPage("trips");
    QSignalSpy said(f.window().findChild<TripsPage*>(), &TripsPage::summary);
    const auto last = [&said] {
        return said.isEmpty() ? QString() : said.back().front().toString();
    };
    f.retype("Trip1Supply", "5");
    // With the limits the goal starts with (4.8 to 5.2 V), how the best meets them too.
    QTRY_COMPARE_WITH_TIMEOUT(
        last(),
        "10 designs, best 110k, 15k: Trip 1 5.0028 volts, guaranteed 4.8637 to 5.1453 volts, "
        "plus or minus 2.91 percent; meets by 54.667 millivolts",
        Patience);
    said.clear();
    f.find<QComboBox>("TripsConditionTolerance")->setCurrentText("5 %");
    auto* const table = f.find<QTableWidget>("TripsTable");
    QTRY_VERIFY_WITH_TIMEOUT(last().startsWith("10 designs"), Patience);
    QCOMPARE(last(), "10 designs, best " + partsOf(table, 0) + ": Trip 1 " +
                         spoken::words(cell(table, 0, "Trip 1").section(" (", 0, 0)) +
                         ", guaranteed " + spoken::words(cell(table, 0, "Trip 1 guaranteed")) +
                         "; " + spoken::words(cell(table, 0, "Margin")));
    QVERIFY(!last().contains("2.91 percent"));
}

QTEST_MAIN(TestTripsPage)
#include "tst_tripspage.moc"
