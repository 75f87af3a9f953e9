// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Choices.h"
#include "DesignPage.h"
#include "Patience.h"
#include "Spoken.h"
#include "TestRows.h"
#include "ValueText.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <cmath>

// The divider design page through the real window: the designs for what the user types, in their
// number format, a line that says why when there are none, and a design put into the divider page.
// The expected designs come from exhaustive searches outside the program.
class TestDesignPage : public QObject {
    Q_OBJECT

private slots:
    void designsForTheInputs_data();
    void designsForTheInputs();
    void aGoalWithoutAnswerSaysWhy_data();
    void aGoalWithoutAnswerSaysWhy();
    void useThisDesignFillsTheDividerPage();
    void conditionsRankTheDesigns();
    void limitsRankByTheMargin();
    void copyPutsTheSelectedDesignsOnTheClipboard();
    void copyAndUseTakeTheRowTheKeyboardIsOn();
    void copyAndUseActOrSayWhyNot();
    void theSummarySaysTheGuaranteedWindows();
    void aTrimmedDesignSetsTheWantedTaps();
    void aTrimmedDesignKeepsItsTrimmersOnTheDividerPage_data();
    void aTrimmedDesignKeepsItsTrimmersOnTheDividerPage();
    void aLoadShowsInTheDividerAids();
    void thePageIsMadeWhenFirstShown();
    void theGoalIsRememberedInTheUsersNumberFormat_data();
    void theGoalIsRememberedInTheUsersNumberFormat();
    void aGoalComesBackInTheNextSessionsNumberFormat_data();
    void aGoalComesBackInTheNextSessionsNumberFormat();
    void aGoalKeptWithACommaStillReads();
    void theSeriesIsSharedWithTheAidsAndRemembered();
    void aLongSearchShowsHowFarItHasGotAndEscapeStopsIt();
};

namespace {

QTableWidget* table(WindowFixture& f) {
    return f.find<QTableWidget>("DesignTable");
}

// A column by its header: the table has only the columns the search needs.
int columnOf(WindowFixture& f, const QString& header) {
    for (int column = 0; column < table(f)->columnCount(); ++column) {
        if (table(f)->horizontalHeaderItem(column)->text() == header)
            return column;
    }
    return -1;
}

QString cell(WindowFixture& f, int row, int column) {
    const QTableWidgetItem* const item = table(f)->item(row, column);
    return item ? item->text() : QString();
}

// A row's resistors as the page names the design: 10k, 2k4, 4k7.
QString partsOf(WindowFixture& f, int row) {
    QStringList parts;
    for (const char* R : {"R1", "R2", "R3", "R4", "R5"}) {
        const int column = columnOf(f, R);
        if (column >= 0 && cell(f, row, column) != QString::fromUtf8("–"))
            parts << cell(f, row, column);
    }
    return parts.join(", ");
}

// The first design as the user sees it: the columns shown.
QStringList firstRow(WindowFixture& f) {
    QStringList cells;
    for (int column = 0; column < table(f)->columnCount(); ++column) {
        if (!table(f)->isColumnHidden(column))
            cells << cell(f, 0, column);
    }
    return cells;
}

} // namespace

void TestDesignPage::designsForTheInputs_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("inputs"); // U1 U2 U3 U4 from to series
    QTest::addColumn<QStringList>("expected");
    const QString dash = QString::fromUtf8("–");
    // A regulator's feedback divider for a 0.6 V reference: 115k over 25k5, 23.488 µA. With R3 0
    // the upper tap is the lower one. With 1 % parts U4 stays within 589.19 mV (115k high, 25k5
    // low) and 608.80 mV, 1.80 % from 0.6 V at worst (exact rationals).
    addRow("regulator feedback", WindowFixture::english(),
           QStringList{"3.3", "0", "", "0.6", "0.01", "0.1", "E96"},
           QStringList{"115k", dash, "25k5", "598.93 mV", "598.93 mV (-0.18 %)",
                       QString::fromUtf8("589.19–608.8 mV, ±1.80 %"),
                       QString::fromUtf8("23.488 µA"), QString::fromUtf8("63.441 µW (R1)")});
    addRow("regulator feedback, decimal comma", WindowFixture::german(),
           QStringList{"3,3", "0", "", "0,6", "0,01", "0,1", "E96"},
           QStringList{"115k", dash, "25k5", "598,93 mV", "598,93 mV (-0,18 %)",
                       QString::fromUtf8("589,19–608,8 mV, ±1,80 %"),
                       QString::fromUtf8("23,488 µA"), QString::fromUtf8("63,441 µW (R1)")});
    // Two taps from 12 V with 1 % parts: 9k1, 2k2 and 4k3 give 5 V exactly but hold U4 only
    // within 1.69 %; 10k, 2k4 and 4k7 are 0.35 % off and hold both within 1.51 %.
    addRow("two taps", WindowFixture::english(),
           QStringList{"12", "0", "5", "3.3", "0.1", "1", "E24"},
           QStringList{"10k", "2k4", "4k7", "4.9825 V (-0.35 %)",
                       QString::fromUtf8("4.9243–5.0408 V, ±1.51 %"), "3.2982 V (-0.05 %)",
                       QString::fromUtf8("3.2506–3.3463 V, ±1.50 %"),
                       QString::fromUtf8("701.75 µA"), "4.9246 mW (R1)"});
}

void TestDesignPage::designsForTheInputs() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, expected);
    WindowFixture f(locale);
    f.showPage("design");
    const char* const fields[] = {"DesignU1", "DesignU2",         "DesignU3",
                                  "DesignU4", "DesignCurrentMin", "DesignCurrentMax"};
    for (int i = 0; i < 6; ++i)
        f.retype(fields[i], inputs[i]);
    f.find<QComboBox>("DesignSeries")->setCurrentText(inputs[6]);
    QTRY_COMPARE_WITH_TIMEOUT(firstRow(f), expected, Patience);
    QCOMPARE(table(f)->rowCount(), 10);
    QCOMPARE(f.find<QLabel>("DesignMessage")->text(), "10 designs, best first");
    QVERIFY(f.find<QAbstractButton>("DesignUse")->isEnabled());
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestDesignPage::aGoalWithoutAnswerSaysWhy_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    addRow("U3 below U4", "DesignU3", "2", QString::fromUtf8("U3 must lie between U4 and U1 − U2"));
    addRow("no tap", "DesignU3", "", "Enter a wanted U3, a wanted U4 or both");
    addRow("no number", "DesignU1", "1.2.3", "U1 is no number");
    addRow("no current keeps", "DesignCurrentMin", "20000",
           "No design keeps the current between 20000 and 30000 mA");
    addRow("a short at a tap", "ConditionLoad4", "0",
           "At the wanted taps the loads draw the current's end or more: no divider can feed them");
    addRow("a load that is no resistance", "ConditionLoad3", "4k7k",
           "The load at U3 is no resistance");
    addRow("a temperature that is no number", "ConditionTemperatureMax", "hot",
           "The temperature's end is no number");
    addRow("a tap below its lowest limit", "DesignU4Low", "3.4",
           "A wanted tap must lie within its own limits");
    addRow("a limit that is no number", "DesignU3High", "abc", "U3's highest limit is no number");
}

void TestDesignPage::aGoalWithoutAnswerSaysWhy() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    WindowFixture f;
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience); // the first inputs have designs
    if (field == "DesignU3" && text.isEmpty())
        f.retype("DesignU4", "");
    if (field == "DesignCurrentMin")
        f.retype("DesignCurrentMax", "30000");
    f.retype(field.toLatin1().constData(), text);
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("DesignMessage")->text(), message, Patience);
    QCOMPARE(table(f)->rowCount(), 0);
    QVERIFY(!f.find<QAbstractButton>("DesignUse")->isEnabled());
}

void TestDesignPage::useThisDesignFillsTheDividerPage() {
    WindowFixture f;
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(cell(f, 0, 0), "10k", Patience);
    // The divider recalculates once for the whole design, not at each field, and the focus moves
    // once, to R1: a screen reader flooded with changes dropped what the page then said.
    f.find<QWidget>("DesignUse")->setFocus(); // as the click gives it
    QSignalSpy recalculated(f.find("EdIquerMin"), &QLineEdit::textChanged);
    QSignalSpy focusMoved(qApp, &QApplication::focusChanged);
    f.click("DesignUse"); // 10k, 2k4, 4k7
    QCOMPARE(f.currentPage(), "divider");
    QCOMPARE(recalculated.size(), 1);
    QCOMPARE(QApplication::focusWidget(), f.find("EdR1"));
    QCOMPARE(focusMoved.size(), 1);
    const QStringList written{f.text("EdU1"), f.text("EdU2"), f.text("EdR1"), f.text("EdR2"),
                              f.text("EdR3"), f.text("EdR4"), f.text("EdR5")};
    QCOMPARE(written, QStringList({"12", "0", "10000", "0", "2400", "0", "4700"}));
    // 12 V across 17.1k: 701.75 µA, taps 4.9825 V and 3.2982 V as the design page said.
    QCOMPARE(f.text("EdIquerMin"), "7.01754E-4");
    QCOMPARE(f.text("EdU3"), "4.98");
    QCOMPARE(f.text("EdU4"), "3.30");
    QCOMPARE(f.takeFaults(), QStringList());
    // A double click on a row does the same.
    f.showPage("design");
    const QPoint first = table(f)->visualItemRect(table(f)->item(0, 0)).center();
    QTest::mouseClick(table(f)->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(table(f)->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(f.currentPage(), "divider");
    QCOMPARE(f.text("EdR1"), "10000");
    // The aids measure the design against the taps it gives, not against their rounding (3.30).
    QCOMPARE(f.find<QAbstractButton>("AidR5Nearest")->text() + ' ' +
                 f.find<QLabel>("AidR5Deviation")->text(),
             "4.7k 0.00 %");
    // Entering the table lands on the first row's first cell, which a screen reader reads with
    // its row, each cell with its column; no column is there that the view does not show.
    f.showPage("design");
    QSignalSpy said(f.window().findChild<DesignPage*>(), &DesignPage::summary);
    table(f)->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->currentIndex(), table(f)->model()->index(0, 0), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), Patience);
    QTest::qWait(100);
    QCOMPARE(said.size(), 1); // once
    QVERIFY2(said.back().front().toString().startsWith(
                 "Row 1 of 10: R1 10k, R3 2k4, R5 4k7, U3 4.9825 volts (minus 0.35 percent), "),
             qPrintable(said.back().front().toString()));
    QCOMPARE(table(f)->item(0, 0)->data(Qt::AccessibleTextRole).toString(), "R1 10k");
    QStringList headers;
    for (int column = 0; column < table(f)->columnCount(); ++column) {
        QVERIFY(!table(f)->isColumnHidden(column));
        headers << table(f)->horizontalHeaderItem(column)->text();
    }
    QCOMPARE(headers, QStringList({"R1", "R3", "R5", "U3", "U3 guaranteed", "U4", "U4 guaranteed",
                                   "Current", "Peak power"}));
    // Enter on a row does the same, for that row.
    table(f)->setCurrentCell(1, 0);
    QTest::keyClick(table(f), Qt::Key_Return);
    QCOMPARE(f.currentPage(), "divider");
    QCOMPARE(f.text("EdR1"), "9100");
}

void TestDesignPage::conditionsRankTheDesigns() {
    // A regulator's feedback pin draws 1 µA out of the tap: 49k9 over 11k3 gives 600.10 mV with
    // it (115k over 25k5 would give 577 mV), and with 1 % parts stays within 590.28 mV and
    // 610.04 mV (exact rationals, from the node equation).
    WindowFixture f;
    f.showPage("design");
    for (const auto& [name, text] : {std::pair("DesignU1", "3.3"), std::pair("DesignU3", ""),
                                     std::pair("DesignU4", "0.6"),
                                     std::pair("DesignCurrentMin", "0.01"),
                                     std::pair("DesignCurrentMax", "0.1"),
                                     std::pair("ConditionLoad4CurrentMin", "1"),
                                     std::pair("ConditionLoad4CurrentMax", "1")})
        f.retype(name, QString::fromUtf8(text));
    f.find<QComboBox>("DesignSeries")->setCurrentText("E96");
    QTRY_COMPARE_WITH_TIMEOUT(
        firstRow(f),
        QStringList({"49k9", QString::fromUtf8("–"), "11k3", "600.1 mV", "600.1 mV (+0.02 %)",
                     QString::fromUtf8("590.28–610.04 mV, ±1.67 %"), QString::fromUtf8("54.106 µA"),
                     QString::fromUtf8("146.08 µW (R1)")}),
        Patience);
    // Remembered with the other choices.
    f.restart();
    f.showPage("design");
    QCOMPARE(f.text("ConditionLoad4CurrentMax"), "1");
}

// 12 V to U3 at least 4.8 V and U4 from 3 V to 3.6 V, E6, 1 % parts, a supply within ±5 %: the
// first design and its margin as the exhaustive search in exact rationals finds them
// (tests/exhaustive); those that miss follow in the warning colour.
void TestDesignPage::limitsRankByTheMargin() {
    WindowFixture f;
    f.showPage("design");
    for (const auto& [name, text] :
         {std::pair("DesignU1", "12"), std::pair("DesignU3", "5"), std::pair("DesignU4", "3.3"),
          std::pair("DesignU3Low", "4.8"), std::pair("DesignU4Low", "3"),
          std::pair("DesignU4High", "3.6")})
        f.retype(name, QString::fromUtf8(text));
    f.find<QComboBox>("ConditionSupply")->setCurrentText(QString::fromUtf8("±5 %"));
    f.find<QComboBox>("DesignSeries")->setCurrentText("E6");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->item(0, columnOf(f, "Margin"))
                                  ? table(f)->item(0, columnOf(f, "Margin"))->text()
                                  : QString(),
                              "meets by 75.316 mV", Patience);
    QCOMPARE(table(f)->item(0, 0)->text(), "6k8");
    QCOMPARE(table(f)->item(0, columnOf(f, "R3"))->text(), "33k");
    QCOMPARE(table(f)->item(0, columnOf(f, "R5"))->text(), "15k");
    const QTableWidgetItem* last = table(f)->item(table(f)->rowCount() - 1, columnOf(f, "Margin"));
    QVERIFY2(last->text().startsWith("misses by "), qPrintable(last->text()));
    QVERIFY(last->foreground() != table(f)->item(0, columnOf(f, "Margin"))->foreground());
    // The chosen design's spread by cause names both taps and the causes that move them.
    const QString spread = f.find<QLabel>("DesignSpread")->text();
    QVERIFY2(spread.startsWith("U3 ") && spread.contains("; U4 ") &&
                 spread.contains(QString::fromUtf8("resistors ±")) &&
                 spread.contains(QString::fromUtf8("supply ±5.00 %")),
             qPrintable(spread));
}

void TestDesignPage::copyPutsTheSelectedDesignsOnTheClipboard() {
    WindowFixture f;
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    table(f)->setFocus();
    table(f)->selectRow(2);
    table(f)->selectionModel()->select(table(f)->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy said(f.window().findChild<DesignPage*>(), &DesignPage::summary);
    QTest::keyClick(table(f), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.front().front().toString(),
             "Copied 2 designs: " + partsOf(f, 0) + "; " + partsOf(f, 2));
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("R1\tR2\tR3\tR4\tR5\t"));
    // In the table's order, resistors in engineers' notation, every line as wide as the header.
    for (int row : {0, 1}) {
        const QStringList cells = lines[row + 1].split('\t');
        QCOMPARE(cells.size(), lines[0].split('\t').size());
        QCOMPARE(cells[0], cell(f, row == 0 ? 0 : 2, columnOf(f, "R1")));
        QCOMPARE(cells[4], cell(f, row == 0 ? 0 : 2, columnOf(f, "R5")));
    }
    // 10k, 2k4, 4k7 from 12 V: U3 4.98245614... V, with the mark a spreadsheet reads.
    QVERIFY2(lines[1].split('\t')[7].startsWith("4.98245614"), qPrintable(lines[1]));
    // Each resistor's power: 12 V across 17k1 puts 4.9246 mW into 10k (R1).
    QVERIFY2(lines[1].split('\t')[17].startsWith("4.924592"), qPrintable(lines[1]));
    // The context menu offers the same.
    QCOMPARE(table(f)->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(table(f)->actions().value(0)->text(), "&Copy");
    // A one-tap design has no other tap: its cells stay empty, where 0 would read as a figure.
    f.retype("DesignU3", "");
    QTRY_COMPARE_WITH_TIMEOUT(columnOf(f, "U3 guaranteed"), -1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    table(f)->setFocus();
    table(f)->selectRow(0);
    QTest::keyClick(table(f), Qt::Key_C, Qt::ControlModifier);
    const QStringList oneTap = QGuiApplication::clipboard()->text().split('\n')[1].split('\t');
    QCOMPARE(oneTap.mid(7, 3), QStringList({"", "", ""})); // U3, its low and high end
    QVERIFY(!oneTap[10].isEmpty());                         // U4
}

// Ctrl+Home takes the keyboard, and the screen reader with it, to the first row and marks
// nothing: Copy and Use this design take that row, not the one marked before.
void TestDesignPage::copyAndUseTakeTheRowTheKeyboardIsOn() {
    WindowFixture f;
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    table(f)->setFocus();
    QTest::keyClick(table(f), Qt::Key_Down);
    QTest::keyClick(table(f), Qt::Key_Down);
    QTest::keyClick(table(f), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table(f)->currentRow(), 0);
    const int R1 = columnOf(f, "R1");
    QVERIFY(cell(f, 0, R1) != cell(f, 2, R1));
    QSignalSpy said(f.window().findChild<DesignPage*>(), &DesignPage::summary);
    QTest::keyClick(table(f), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].split('\t')[0], cell(f, 0, R1));
    QCOMPARE(said.back().front().toString(), "Copied " + partsOf(f, 0));
    // The button takes the focus from the table; the row meant stays.
    f.click("DesignUse");
    QCOMPARE(valuetext::GetR(f.text("EdR1").toStdU16String()),
             valuetext::GetR(cell(f, 0, R1).toStdU16String()));
}

// Ctrl+Tab round the pages and back into the table: Ctrl, held all the way, must not unmark the
// row the table comes back to, and Copy and Use this design still take it. Where there is no
// design, they say why instead of nothing.
void TestDesignPage::copyAndUseActOrSayWhyNot() {
    WindowFixture f;
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    table(f)->setFocus();
    QTest::keyClick(table(f), Qt::Key_Down);
    // Through the window, as a keyboard sends them, so that the modifiers are held meanwhile.
    QWindow* const keyboard = f.window().windowHandle();
    QTest::keyPress(keyboard, Qt::Key_Control);
    const int pages = f.find<QTabWidget>("PageControl1")->count();
    for (int turn = 0; turn < pages; ++turn) {
        QTest::keyClick(keyboard, Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QVERIFY(table(f)->hasFocus());
    QTest::keyRelease(keyboard, Qt::Key_Control);
    QCOMPARE(table(f)->currentRow(), 1);
    QCOMPARE(table(f)->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table(f)->selectionModel()->selectedRows().front().row(), 1);
    QSignalSpy said(f.window().findChild<DesignPage*>(), &DesignPage::summary);
    QTest::keyClick(table(f), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(said.back().front().toString(), "Copied " + partsOf(f, 1));
    const QString R1 = cell(f, 1, columnOf(f, "R1"));
    QTest::keyClick(table(f), Qt::Key_Return);
    QCOMPARE(valuetext::GetR(f.text("EdR1").toStdU16String()),
             valuetext::GetR(R1.toStdU16String()));

    f.showPage("design");
    f.retype("DesignU1", "");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 0, Patience);
    table(f)->setFocus();
    said.clear();
    QTest::keyClick(table(f), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(table(f), Qt::Key_Return);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0].front().toString(), "No design to copy: Enter U1");
    QCOMPARE(said[1].front().toString(), "No design to use: Enter U1");
    QCOMPARE(f.currentPage(), "design");
}

// A changed condition may leave the best design as it was and move only its guarantees: the
// summary says them, as the first row shows them.
void TestDesignPage::theSummarySaysTheGuaranteedWindows() {
    WindowFixture f;
    f.showPage("design");
    QSignalSpy said(f.window().findChild<DesignPage*>(), &DesignPage::summary);
    const auto last = [&said] {
        return said.isEmpty() ? QString() : said.back().front().toString();
    };
    f.retype("DesignU1", "12");
    QTRY_COMPARE_WITH_TIMEOUT(
        last(),
        "10 designs, best 10k, 2k4, 4k7: U3 4.9825 volts, guaranteed 4.9243 to 5.0408 volts, "
        "plus or minus 1.51 percent; U4 3.2982 volts, guaranteed 3.2506 to 3.3463 volts, plus "
        "or minus 1.50 percent",
        Patience);
    const QString atOnePercent = said.back().front().toString();
    said.clear();
    f.find<QComboBox>("ConditionTolerance")->setCurrentText("5 %");
    QTRY_VERIFY_WITH_TIMEOUT(last().startsWith("10 designs"), Patience);
    const auto tap = [&](const char* header) {
        return spoken::words(cell(f, 0, columnOf(f, header)).section(" (", 0, 0));
    };
    const auto window = [&](const char* header) {
        return spoken::words(cell(f, 0, columnOf(f, header)));
    };
    QCOMPARE(last(), "10 designs, best " + partsOf(f, 0) + ": U3 " + tap("U3") + ", guaranteed " +
                         window("U3 guaranteed") + "; U4 " + tap("U4") + ", guaranteed " +
                         window("U4 guaranteed"));
    QVERIFY(last() != atOnePercent);
}

void TestDesignPage::aTrimmedDesignSetsTheWantedTaps() {
    // 24 V to 10 V and 2.5 V, 0.5 to 2 mA, trimmers for ±10 %: 4k02 + 20k + 7k5 + 2k + 1k5, R2
    // set to 9k98 and R4 to 1k (the currents follow from the taps: 1 mA through 7k5). Over the
    // travel the current runs from 24 V / 35k02 to 24 V / 13k02.
    WindowFixture f;
    f.showPage("design");
    for (const auto& [name, text] :
         {std::pair("DesignU1", "24"), std::pair("DesignU3", "10"), std::pair("DesignU4", "2.5"),
          std::pair("DesignCurrentMin", "0.5"), std::pair("DesignCurrentMax", "2")})
        f.retype(name, QString::fromUtf8(text));
    f.find<QComboBox>("DesignSeries")->setCurrentText("E96");
    f.find<QComboBox>("DesignTrimmers")->setCurrentText(QString::fromUtf8("±10 %"));
    QTRY_COMPARE_WITH_TIMEOUT(
        firstRow(f).mid(0, 6),
        QStringList({"4k02", "20k", "7k5", "2k", "1k5", "R2 9.98k (49.90 %), R4 1k (50.00 %)"}),
        Patience);
    QCOMPARE(cell(f, 0, 10), QString::fromUtf8("685.32 µA–1.8433 mA"));
    // The real peak: R3 with both trimmers at 0, 7k5 at 24 V / 13k02.
    QCOMPARE(cell(f, 0, 11), QString::fromUtf8("25.484 mW (R3)"));
    f.click("DesignUse");
    QCOMPARE(f.currentPage(), "divider");
    QCOMPARE(f.text("EdR2"), "9980");
    QCOMPARE(f.text("EdR4"), "1000");
    QCOMPARE(f.text("EdU3"), "10.00");
    QCOMPARE(f.text("EdU4"), "2.50");
    QCOMPARE(f.takeFaults(), QStringList());
}

namespace {

// The numbers of a text as it shows them, in order: "I 685.32 µA … 1.8433 mA" gives 685.32e-6 and
// 1.8433e-3.
QList<double> numbersOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral("(-?[0-9]+(?:\\.[0-9]+)?) ?([pnµmkM]?)"));
    const QString prefixes = QString::fromUtf8("pnµm kM");
    const double scale[] = {1e-12, 1e-9, 1e-6, 1e-3, 1, 1e3, 1e6};
    QList<double> numbers;
    for (const auto& match : number.globalMatch(text)) {
        const QString prefix = match.captured(2);
        numbers << match.captured(1).toDouble() *
                       (prefix.isEmpty() ? 1 : scale[prefixes.indexOf(prefix)]);
    }
    return numbers;
}

} // namespace

void TestDesignPage::aTrimmedDesignKeepsItsTrimmersOnTheDividerPage_data() {
    QTest::addColumn<QStringList>("loads"); // field=text
    addRow("no load", QStringList());
    // The loads take their share at the taps: the current through R1 and the powers are theirs too.
    addRow("a resistor at U4", QStringList{"ConditionLoad4=10k"});
    addRow("a current out of U3",
           QStringList{"ConditionLoad3CurrentMin=100", "ConditionLoad3CurrentMax=300"});
}

// The divider page knows a trimmer's value apart from its setting: what the design page promised
// of a trimmed design, the aids show of it once used.
void TestDesignPage::aTrimmedDesignKeepsItsTrimmersOnTheDividerPage() {
    QFETCH(QStringList, loads);
    WindowFixture f;
    f.showPage("design");
    for (const auto& [name, text] :
         {std::pair("DesignU1", "24"), std::pair("DesignU3", "10"), std::pair("DesignU4", "2.5"),
          std::pair("DesignCurrentMin", "0.5"), std::pair("DesignCurrentMax", "2"),
          std::pair("ConditionTemperatureMin", "0"), std::pair("ConditionTemperatureMax", "70")})
        f.retype(name, QString::fromUtf8(text));
    for (const QString& load : loads)
        f.retype(load.section('=', 0, 0).toLatin1(), load.section('=', 1));
    f.find<QComboBox>("ConditionSupply")->setCurrentText(QString::fromUtf8("±2 %"));
    f.find<QComboBox>("ConditionTempco")->setCurrentText("50 ppm/K");
    f.find<QComboBox>("DesignSeries")->setCurrentText("E24");
    f.find<QComboBox>("DesignTrimmers")->setCurrentText(QString::fromUtf8("±20 %"));
    QTRY_VERIFY_WITH_TIMEOUT(table(f)->rowCount() > 0 && cell(f, 0, 5).startsWith("R2 "), Patience);
    const QString R2 = cell(f, 0, 1), R4 = cell(f, 0, 3);
    const QString windowU3 = cell(f, 0, 7), windowU4 = cell(f, 0, 9);
    const QString current = cell(f, 0, 10), power = cell(f, 0, 11), settings = cell(f, 0, 5);
    f.click("DesignUse");
    // The settings as finely as a trimmer is set: six significant digits at most.
    for (const char* setting : {"EdR2", "EdR4"})
        QVERIFY2(f.text(setting).remove('.').remove(QRegularExpression("^0+")).size() <= 6,
                 qPrintable(f.text(setting)));
    const auto aid = [&](const char* name) { return f.find<QLabel>(name)->text(); };
    // The divider's own taps are the unloaded ones; the loaded ones are the aids'.
    if (loads.isEmpty()) {
        QCOMPARE(f.text("EdU3"), "10.00");
        QCOMPARE(f.text("EdU4"), "2.50");
    } else {
        QCOMPARE(aid("AidLoadedU3"), "U3 10 V");
        QCOMPARE(aid("AidLoadedU4"), "U4 2.5 V");
    }
    // R2 9.98k of 20k (49.90 %): the setting and its share as the design page gave them, of the
    // trimmer's own value.
    const QList<double> setTo = numbersOf(settings); // 2, R2's setting, %, 4, R4's setting, %
    const auto ohms = [](const QString& code) {
        return double(valuetext::GetR(code.toStdU16String()));
    };
    QCOMPARE(numbersOf(aid("AidTrimmerR2")), QList<double>({2, setTo[1], ohms(R2), setTo[2]}));
    QCOMPARE(numbersOf(aid("AidTrimmerR4")), QList<double>({4, setTo[4], ohms(R4), setTo[5]}));
    // The travel, the peak power and the window are the design page's, to the figures shown.
    QCOMPARE(numbersOf(aid("AidTravelCurrent")), numbersOf(current));
    const QString peak = power.section(' ', 0, 1);
    const QString peakIn = power.section('(', 1).chopped(1);
    QCOMPARE(aid(QStringLiteral("AidPower%1").arg(peakIn).toLatin1()), peakIn + ' ' + peak);
    QCOMPARE(numbersOf(aid("AidGuaranteedU3")).mid(1), numbersOf(windowU3).mid(0, 2));
    QCOMPARE(numbersOf(aid("AidGuaranteedU4")).mid(1), numbersOf(windowU4).mid(0, 2));
    // Without a value given, a trimmer is taken at its setting, as before.
    f.find<QLineEdit>("AidTrimmerR2Value")->clear();
    f.find<QLineEdit>("AidTrimmerR4Value")->clear();
    QVERIFY(numbersOf(aid("AidTravelCurrent")) != numbersOf(current));
    QVERIFY(aid("AidTrimmerR2").endsWith("(100.00 %)"));
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestDesignPage::aLoadShowsInTheDividerAids() {
    // The divider's worked example (5 V, 39k, 10k, 10k) with 100k at U4: 10k || 100k below U4
    // gives 782.47 mV there and 1.6432 V at U3.
    WindowFixture f;
    f.showPage("design");
    f.retype("ConditionLoad4", "100k");
    f.showPage("divider");
    f.recalculateDivider();
    QCOMPARE(f.find<QLabel>("AidLoadedU3")->text(), "U3 1.6432 V");
    QCOMPARE(f.find<QLabel>("AidLoadedU4")->text(), "U4 782.47 mV");
    // Beside the loaded taps, the current through R1 that feeds them: 5 V less 1.6432 V over 39k.
    QCOMPARE(f.find<QLabel>("AidLoadedCurrent")->text(), QString::fromUtf8("I 86.072 µA"));
    QVERIFY(f.find<QLabel>("AidLoadedCaption")->isVisible());
    f.showPage("design");
    f.retype("ConditionLoad4", "");
    f.showPage("divider");
    QVERIFY(!f.find<QLabel>("AidLoadedCaption")->isVisible());
}

void TestDesignPage::theGoalIsRememberedInTheUsersNumberFormat_data() {
    QTest::addColumn<QLocale>("locale");
    addRow("decimal point", WindowFixture::english());
    addRow("decimal comma", WindowFixture::german());
}

// Every number the page writes follows the user's number format, its first goal and its lists'
// options too; the goal comes back after a restart with the conditions it was set with.
void TestDesignPage::theGoalIsRememberedInTheUsersNumberFormat() {
    QFETCH(QLocale, locale);
    WindowFixture f(locale);
    f.showPage("design");
    const auto local = [&](const char* english) {
        return WindowFixture::localized(QString::fromUtf8(english), locale);
    };
    QCOMPARE(f.text("DesignU4"), local("3.3"));
    QCOMPARE(f.text("DesignCurrentMin"), local("0.1"));
    QCOMPARE(f.find<QComboBox>("ConditionTolerance")->itemText(0), local("0.1 %"));
    QCOMPARE(f.find<QComboBox>("ConditionSupply")->itemText(1), local("±0.5 %"));
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    QVERIFY2(cell(f, 0, columnOf(f, "U3")).contains(locale.decimalPoint()), qPrintable(cell(f, 0, 3)));
    const QStringList goal{"24", "0", local("10"), local("2.5"), local("0.5"), local("2")};
    const char* const fields[] = {"DesignU1", "DesignU2",         "DesignU3",
                                  "DesignU4", "DesignCurrentMin", "DesignCurrentMax"};
    for (int i = 0; i < goal.size(); ++i)
        f.retype(fields[i], goal[i]);
    f.retype("ConditionLoad4", "100k");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    const QStringList best = firstRow(f);
    f.restart();
    f.showPage("design");
    QStringList kept;
    for (const char* field : fields)
        kept << f.text(field);
    QCOMPARE(kept, goal);
    QCOMPARE(f.text("ConditionLoad4"), "100k");
    QTRY_COMPARE_WITH_TIMEOUT(firstRow(f), best, Patience);
}

void TestDesignPage::aGoalComesBackInTheNextSessionsNumberFormat_data() {
    QTest::addColumn<QLocale>("typedIn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QLocale>("readIn");
    QTest::addColumn<QString>("shown");
    addRow("from a decimal comma to a point", WindowFixture::german(), QString("2,5"),
           WindowFixture::english(), QString("2.5"));
    addRow("from a decimal point to a comma", WindowFixture::english(), QString("2.5"),
           WindowFixture::german(), QString("2,5"));
}

// A number is kept with a point whatever the locale, and read in the next session's.
void TestDesignPage::aGoalComesBackInTheNextSessionsNumberFormat() {
    QFETCH(QLocale, typedIn);
    QFETCH(QString, typed);
    QFETCH(QLocale, readIn);
    QFETCH(QString, shown);
    WindowFixture f(typedIn);
    f.showPage("design");
    f.retype("DesignU4", typed);
    QCOMPARE(userSettings().value("design/U4").toString(), "2.5");
    QLocale::setDefault(readIn);
    f.restart();
    f.showPage("design");
    QCOMPARE(f.text("DesignU4"), shown);
}

// Older versions kept a number as it was typed: one with a comma reads as well.
void TestDesignPage::aGoalKeptWithACommaStillReads() {
    WindowFixture f;
    userSettings().setValue("design/U4", "2,5");
    f.restart();
    f.showPage("design");
    QCOMPARE(f.text("DesignU4"), "2.5");
}

void TestDesignPage::thePageIsMadeWhenFirstShown() {
    WindowFixture f;
    QVERIFY(!f.window().findChild<QTableWidget*>("DesignTable"));
    const auto* const pages = f.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(pages->indexOf(f.find<QWidget>("TabSheet4"))), "Divider design");
    f.showPage("design");
    QVERIFY(f.window().findChild<QTableWidget*>("DesignTable"));
}

void TestDesignPage::theSeriesIsSharedWithTheAidsAndRemembered() {
    WindowFixture f;
    f.showPage("divider");
    f.find<QComboBox>("AidSeries")->setCurrentText("E48");
    f.showPage("design"); // made now, with the aids' choice
    QCOMPARE(f.find<QComboBox>("DesignSeries")->currentText(), "E48");
    f.find<QComboBox>("DesignSeries")->setCurrentText("E12");
    QCOMPARE(f.find<QComboBox>("AidSeries")->currentText(), "E12");
    f.find<QComboBox>("DesignTrimmers")->setCurrentIndex(2);
    f.restart();
    f.showPage("design");
    QCOMPARE(f.find<QComboBox>("DesignSeries")->currentText(), "E12");
    QCOMPARE(f.find<QComboBox>("DesignTrimmers")->currentText(), QString::fromUtf8("±10 %"));
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    QVERIFY(cell(f, 0, 1) != QString::fromUtf8("–")); // with trimmers R2 and R4 are set
}

// A search that runs long, trimmers over a list of twenty thousand values of the user's own,
// shows how far it has got beside the caption, in words for a screen reader too, while the table
// is out of date; Escape stops it, what it found so far stays, said to be incomplete, and the next
// change of the inputs searches anew.
void TestDesignPage::aLongSearchShowsHowFarItHasGotAndEscapeStopsIt() {
    WindowFixture f;
    {
        QStringList values;
        for (int i = 0; i < 20000; ++i)
            values << QString::number(std::pow(10.0, 7.0 * i / 19999), 'g', 6);
        QSettings settings = userSettings();
        settings.beginWriteArray("aids/valueLists", 1);
        settings.setArrayIndex(0);
        settings.setValue("name", "Fine");
        settings.setValue("values", values.join(u'\n'));
        settings.endArray();
    }
    f.restart();
    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(table(f)->rowCount(), 10, Patience);
    auto* const bar = f.find<QProgressBar>("DesignProgress");
    QVERIFY(!bar->isVisible());
    // The user is in the table as the search starts.
    table(f)->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(table(f)->hasFocus(), Patience);
    f.find<QComboBox>("DesignTrimmers")->setCurrentText(QString::fromUtf8("±10 %"));
    f.find<QComboBox>("DesignSeries")->setCurrentText("Fine");
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), Patience);
    QVERIFY(!table(f)->isEnabled()); // what it shows is out of date
    const QRegularExpression searching("^Searching, [0-9]+ %$");
    QVERIFY2(searching.match(bar->accessibleName()).hasMatch(), qPrintable(bar->accessibleName()));
    QVERIFY2(searching.match(bar->text()).hasMatch(), qPrintable(bar->text()));
    // Disabled, the table gave the keyboard to the bar, not to whatever follows the page.
    QVERIFY(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), Patience);
    const QString message = f.find<QLabel>("DesignMessage")->text();
    QVERIFY2(message.startsWith("Search stopped: "), qPrintable(message));
    QVERIFY(table(f)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(table(f)->hasFocus(), Patience); // back where the user was
    QCOMPARE(f.find<QAbstractButton>("DesignUse")->isEnabled(), table(f)->rowCount() > 0);
    // Escape with the keyboard anywhere on the page, here in a field of the goal.
    f.retype("DesignU1", "13");
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), Patience);
    QTest::keyClick(f.find("DesignU1"), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), Patience);
    QVERIFY(f.find<QLabel>("DesignMessage")->text().startsWith("Search stopped: "));
    // The next change searches anew, to the end.
    f.find<QComboBox>("DesignSeries")->setCurrentText("E24");
    QTRY_COMPARE_WITH_TIMEOUT(f.find<QLabel>("DesignMessage")->text(), "10 designs, best first",
                              Patience);
    QVERIFY(!bar->isVisible());
    QCOMPARE(f.takeFaults(), QStringList());
}

QTEST_MAIN(TestDesignPage)
#include "tst_designpage.moc"
