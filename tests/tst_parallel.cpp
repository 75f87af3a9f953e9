// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Patience.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

// "&Go" computes the parallel total (Result mode) or the missing R1 (R1 mode).
class TestParallel : public QObject {
    Q_OBJECT

private slots:
    // Each _data function fills the rows for the slot of the same name, which Qt Test then runs
    // once per row.
    void resultMode_data();
    void resultMode();
    void r1Mode_data();
    void r1Mode();
    void aTotalThatIsTooLargeIsFuchsiaUntilTheNextResult();
    void goTwiceWritesTheSameText();
    void radioButtonsSwitchTheR1Field();
    void onlyTheCheckedRadioButtonIsATabStop();
    void typedTotalIsEchoed();
    void acceleratorPressesGo();

private:
    static const QColor Window;
    // The background expected on a total that no R1 can reach; Window is the one expected
    // otherwise.
    static const QColor Fuchsia;
};

const QColor TestParallel::Window = QApplication::palette().color(QPalette::Base);
const QColor TestParallel::Fuchsia(255, 0, 255);

namespace {

// The four resistors and the total as typed, in the order R1, R2, R3, Rx, Rresult.
void enter(WindowFixture& f, const QStringList& texts) {
    // The position in the list picks the field. A shorter list leaves the remaining fields as they
    // are, so the four texts of a Result mode row do not touch edResult; an empty text, in
    // contrast, is entered as empty.
    const char* const names[] = {"edRp1", "edRp2", "edRp3", "edRp4", "edResult"};
    for (int i = 0; i < texts.size(); ++i)
        f.retype(names[i], texts[i]);
}

} // namespace

// Every row holds in English and in German settings; the texts are the English ones.
void TestParallel::resultMode_data() {
    QTest::addColumn<QStringList>("inputs"); // R1 R2 R3 Rx
    QTest::addColumn<QString>("result");
    // Separate from the result because the two can differ: the status groups thousands where the
    // result field does not.
    QTest::addColumn<QString>("status");
    addRow("four times 100", QStringList{"100", "100", "100", "100"}, "25.00", "25.00");
    addRow("R3 empty", QStringList{"100", "100", "", "100"}, "33.33", "33.33");
    // A zero counts as a resistor that is not there, not as a short circuit: two times 100 and one
    // more 100 give 33.33, the same as with R3 empty.
    addRow("R3 zero", QStringList{"100", "100", "0", "100"}, "33.33", "33.33");
    addRow("R2 empty", QStringList{"47k", "", "2k2", "1k"}, "677.59", "677.59");
    addRow("three", QStringList{"1k", "2k", "3k", ""}, "545.45", "545.45");
    // 4k7 and 4,7k are the same value, so the total is half of 4700. The comma is read as a
    // decimal sign in both settings.
    addRow("grouping", QStringList{"4k7", "4,7k", "", ""}, "2350.00", "2,350.00");
    addRow("R1 alone", QStringList{"100", "", "", ""}, "100.00", "100.00");
    addRow("no R1", QStringList{"", "100", "100", "100"}, "33.33", "33.33");
    addRow("none", QStringList{"", "", "0", ""}, "", "Error");
    // A third of 1M is 333333.33, but the total is cut to six significant digits before the two
    // decimals are written.
    addRow("six significant digits", QStringList{"1M", "1M", "1M", ""}, "333333.00",
           "333,333.00");
}

void TestParallel::resultMode() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, result);
    QFETCH(QString, status);
    for (const QLocale& locale : {WindowFixture::english(), WindowFixture::german()}) {
        // A new window for each locale, so no text, colour or mode carries over from the one
        // before.
        WindowFixture f(locale);
        f.showPage("parallel");
        enter(f, inputs);
        f.click("BuSumme");
        QCOMPARE(f.text("edResult"), WindowFixture::localized(result, locale));
        QCOMPARE(f.status(), WindowFixture::localized(status, locale));
        // The total must not spill into the field for the missing R1.
        QCOMPARE(f.text("edRy"), "");
        QCOMPARE(f.color("edResult"), Window);
        QCOMPARE(f.takeFaults(), QStringList());
    }
}

void TestParallel::r1Mode_data() {
    QTest::addColumn<QStringList>("inputs"); // R1 R2 R3 Rx Rresult
    QTest::addColumn<QString>("ry");
    QTest::addColumn<QString>("status");

    // A resistor in parallel only lowers a total: a total at or above what the others give in
    // parallel has no R1, and says so without a fault box.
    const QString tooLarge = "Error Rresult to big !";
    // The missing conductance is what the total needs less what the others give: 1/25 - 3/100 =
    // 0.01, so R1 is 100.
    addRow("25 from three times 100", QStringList{"100", "100", "100", "100", "25"}, "100.00",
           "100.00");
    addRow("50 with R2 100", QStringList{"100", "100", "", "", "50"}, "100.00", "100.00");
    addRow("20 with R2 and Rx 100", QStringList{"100", "100", "", "100", "20"}, "33.33", "33.33");
    addRow("20 with R3 and Rx 100", QStringList{"100", "", "100", "100", "20"}, "33.33", "33.33");
    // 1/40 is 0.025, less than the 0.03 the others already give, so R1 would have to be negative.
    addRow("40 with three times 100", QStringList{"100", "100", "100", "100", "40"}, "", tooLarge);
    // The limit itself: 1/50 equals 2/100, nothing is left for R1, and this too must be refused
    // without a division fault.
    addRow("the others' own parallel value", QStringList{"100", "100", "100", "", "50"}, "",
           tooLarge);
    addRow("100 with R2 100", QStringList{"100", "100", "", "", "100"}, "", tooLarge);
    // 1/1000 - 1/10000 = 0.0009 gives 1,111.11. Unlike the total in Result mode, the R1 field does
    // show the grouping.
    addRow("grouped result", QStringList{"100", "10k", "", "", "1k"}, "1,111.11", "1,111.11");
    // The text in R1 makes no difference: the result is the same as with 100 in its place.
    addRow("R1 is not read", QStringList{"abc", "100", "", "", "50"}, "100.00", "100.00");
    addRow("only Rresult is R1", QStringList{"100", "", "", "", "50"}, "50.00", "50.00");
    addRow("no Rresult", QStringList{"100", "100", "100", "100", ""}, "", "Error");
}

void TestParallel::r1Mode() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, ry);
    QFETCH(QString, status);
    for (const QLocale& locale : {WindowFixture::english(), WindowFixture::german()}) {
        WindowFixture f(locale);
        f.showPage("parallel");
        // The mode is chosen before the texts are entered, and Go then solves for R1 instead of
        // the total.
        f.click("RaBuR1");
        enter(f, inputs);
        f.click("BuSumme");
        QCOMPARE(f.text("edRy"), WindowFixture::localized(ry, locale));
        QCOMPARE(f.status(), WindowFixture::localized(status, locale));
        // The prefix tells the refused total from the plain "Error" of a missing total, which
        // leaves the colour alone.
        QCOMPARE(f.color("edResult"), status.startsWith("Error R") ? Fuchsia : Window);
        QCOMPARE(f.takeFaults(), QStringList());
    }
}

// Only a successful Go takes the colour away, in either mode. A Go without a total neither sets
// nor clears it, and typing a new total is not tested on its own.
void TestParallel::aTotalThatIsTooLargeIsFuchsiaUntilTheNextResult() {
    WindowFixture f;
    f.showPage("parallel");
    f.click("RaBuR1");
    enter(f, {"100", "100", "", "", "100"});
    f.click("BuSumme");
    QCOMPARE(f.color("edResult"), Fuchsia);
    f.retype("edResult", "");
    f.click("BuSumme"); // no result: the error stands
    QCOMPARE(f.status(), "Error");
    QCOMPARE(f.color("edResult"), Fuchsia);
    f.retype("edResult", "25");
    f.click("BuSumme");
    // 1/25 - 1/100 = 0.03, hence 33.33.
    QCOMPARE(f.text("edRy"), "33.33");
    QCOMPARE(f.color("edResult"), Window);
    f.retype("edResult", "200");
    f.click("BuSumme");
    QCOMPARE(f.color("edResult"), Fuchsia);
    f.click("RaBuResult");
    f.click("BuSumme");
    // R1 and R2 are both 100 here, so the total is 50, and this success in the other mode clears
    // the mark as well.
    QCOMPARE(f.text("edResult"), "50.00");
    QCOMPARE(f.color("edResult"), Window);
}

void TestParallel::goTwiceWritesTheSameText() {
    WindowFixture f;
    f.showPage("parallel");
    f.click("BuSumme");
    QCOMPARE(f.status(), "25.00");
    // Typing a letter and removing it again leaves the resistor at 100 but puts its echo in the
    // status, so that a later write to the status would show.
    f.type("edRp2", "k");
    QTest::keyClick(f.find("edRp2"), Qt::Key_Backspace);
    QCOMPARE(f.status(), "100.00");
    f.click("BuSumme");
    QCOMPARE(f.text("edResult"), "25.00");
    // The second Go finds the same total already in the field, and the echo of edRp2 stays in the
    // status.
    QCOMPARE(f.status(), "100.00");
}

void TestParallel::radioButtonsSwitchTheR1Field() {
    WindowFixture f;
    f.showPage("parallel");
    auto* const result = f.find<QRadioButton>("RaBuResult");
    auto* const r1 = f.find<QRadioButton>("RaBuR1");
    f.click("RaBuResult");
    QVERIFY(result->isChecked());
    QVERIFY(f.find("edRp1")->isEnabled());
    f.click("RaBuR1");
    QVERIFY(r1->isChecked() && !result->isChecked());
    QVERIFY(!f.find("edRp1")->isEnabled());
    QCOMPARE(f.color("edRp1"), Window);
    // A click on the button that is already checked must not toggle the field back.
    f.click("RaBuR1");
    QVERIFY(!f.find("edRp1")->isEnabled());
    // The arrow key changes the mode without a click, and the R1 field has to follow that way too.
    QTest::keyClick(r1, Qt::Key_Up);
    QVERIFY(result->isChecked());
    QVERIFY(f.find("edRp1")->isEnabled());
    // Switching modes only enables or disables the field; its value is kept and no result or error
    // reaches the status.
    QCOMPARE(f.text("edRp1"), "100");
    QCOMPARE(f.status(), "Ola");
}

void TestParallel::onlyTheCheckedRadioButtonIsATabStop() {
    WindowFixture f;
    f.showPage("parallel");
    for (const char* checked : {"RaBuResult", "RaBuR1"}) {
        f.click(checked);
        f.find("edResult")->setFocus();
        // The key goes to whichever widget has the focus at that moment. From the total, Tab must
        // reach the checked button and then leave the pair for edRy, passing over the unchecked
        // one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(checked));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), "edRy");
    }
}

void TestParallel::typedTotalIsEchoed() {
    WindowFixture f(WindowFixture::german());
    f.showPage("parallel");
    f.type("edResult", "1,5k");
    QCOMPARE(f.text("edResult"), "1,5k");
    // The field keeps what was typed, while the status shows the value it stands for, with
    // grouping and two decimals.
    QCOMPARE(f.status(), "1.500,00");
    f.retype("edResult", "4k7");
    QCOMPARE(f.status(), "4.700,00");
    // Two unit letters in one text give no value, and the echo is zero.
    f.retype("edResult", "1k2M");
    QCOMPARE(f.status(), "0,00");
    f.retype("edResult", "-1234,57");
    QCOMPARE(f.status(), "-1.234,57");
}

void TestParallel::acceleratorPressesGo() {
    WindowFixture f;
    f.showPage("parallel");
    // The accelerator has to work while a text field has the focus, which is where a user would be
    // typing. The four resistors start at 100, so Go gives 25.00.
    f.find("edRp2")->setFocus();
    // Through the window system, as a real key press: that is where shortcuts are matched.
    QTest::keyClick(f.window().windowHandle(), Qt::Key_G, Qt::AltModifier);
    // A shortcut animates the click, which lands a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(f.text("edResult"), "25.00", Patience);
}

QTEST_MAIN(TestParallel)
#include "tst_parallel.moc"
