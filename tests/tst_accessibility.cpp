// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Patience.h"
#include "Spoken.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

// What a screen reader asks of the window: every text-at-offset question answers, at every offset
// and boundary, the ends included; the text comes whole; a value typed through the accessible
// interface goes through the field's handler; values are named as the eye reads them, with their
// row, column or field. (Announcements need a real client: tests/atspi.)
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: everyTextQuestionAnswers_data fills a table, and
    // everyTextQuestionAnswers then runs once per row. Renaming one without the other breaks the
    // pair. Every test builds its own WindowFixture, so the state they share is the process-wide
    // QAccessible switch, which the tests that turn it on turn off again.
    void everyTextQuestionAnswers_data();
    void everyTextQuestionAnswers();
    void attributesCoverTheWholeText();
    void editingThroughTheInterfaceRecalculates();
    void valuesAreNamedAsTheEyeReadsThem_data();
    void valuesAreNamedAsTheEyeReadsThem();
    void statusLineReadsWithoutSeparators();
    void radioButtonsBelongToTheirGroup();
    void emptyResultsAndTurnedPagesAreSaid();
    void namesAwayFromTheFocusAreToldOncePerPause();
    void tabFromThePageTabVisitsTheDescribedControlsFirst_data();
    void tabFromThePageTabVisitsTheDescribedControlsFirst();
};

namespace {

// Null when the field has no accessible interface or that interface offers no text, so callers
// check the result before asking it anything.
QAccessibleTextInterface* textOf(QWidget* field) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(field);
    return accessible ? accessible->textInterface() : nullptr;
}

// Asks the accessible interface, as a screen reader would, not the widget's own properties. The
// interface is used unchecked, so the widget must exist and have one.
QString nameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

void TestAccessibility::everyTextQuestionAnswers_data() {
    QTest::addColumn<QString>("text");
    addRow("empty", "");
    addRow("one character", "5");
    addRow("a resistor", "2k2");
    addRow("digits", "10000");
    addRow("words", "1.5 k and 4,7 V");
    addRow("spaces at both ends", "  47  ");
    addRow("punctuation", "-1.3583E006.");
}

// The helper field is filled directly, without typing, because the question here is how text is
// cut into pieces, not what it calculates. Each row goes through six boundary kinds and every
// offset from one before the text to one past its end.
void TestAccessibility::everyTextQuestionAnswers() {
    QFETCH(QString, text);
    WindowFixture f;
    f.showPage("divider");
    QLineEdit* const field = f.find("edR1Helper");
    field->setText(text);
    QAccessibleTextInterface* const accessible = textOf(field);
    QVERIFY(accessible);
    QCOMPARE(accessible->characterCount(), text.size());
    const int length = int(text.size());
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        // For "2k2" the length is 3, so offsets -1 to 4 are asked: 0 to 3 must answer, 3 being the
        // cursor position behind the last character, while -1 and 4 must be turned down.
        for (int offset = -1; offset <= length + 1; ++offset) {
            const QString where = QString("boundary %1, offset %2").arg(boundary).arg(offset);
            // Starting from 0 means that the -1 expected for an offset outside the text can come
            // from the call alone.
            int start = 0;
            int end = 0;
            const QString at = accessible->textAtOffset(offset, boundary, &start, &end);
            if (offset < 0 || offset > length) {
                QVERIFY2(at.isEmpty() && start == -1 && end == -1, qPrintable(where));
                continue;
            }
            // The piece holds the offset (at the end: ends there) and is the text between.
            QVERIFY2(start >= 0 && start <= end && end <= length, qPrintable(where));
            // At the end no character follows the offset, so a range open at its upper end cannot
            // contain it. Elsewhere it must: in "2k2", offset 1 fits a piece from 1 to 2, but not
            // one from 0 to 1.
            QVERIFY2(offset == length ? end == length : start <= offset && offset < end,
                     qPrintable(where));
            QCOMPARE(at, text.mid(start, end - start));
            // There may be nothing before the first piece or after the last, so an empty piece
            // with start equal to end passes. Its offsets must still lie inside the text; -1 is
            // refused here.
            const QString before = accessible->textBeforeOffset(offset, boundary, &start, &end);
            QVERIFY2(start >= 0 && start <= end && end <= length, qPrintable(where));
            QCOMPARE(before, text.mid(start, end - start));
            const QString after = accessible->textAfterOffset(offset, boundary, &start, &end);
            QVERIFY2(start >= 0 && start <= end && end <= length, qPrintable(where));
            QCOMPARE(after, text.mid(start, end - start));
        }
    }
}

void TestAccessibility::attributesCoverTheWholeText() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdR3", "2k2");
    QAccessibleTextInterface* const accessible = textOf(f.find("EdR3"));
    QVERIFY(accessible);
    // The three characters of "2k2" and the position behind them must all report the same single
    // run, 0 to 3. Both offsets start at -1, so a call that leaves them untouched fails.
    for (int offset = 0; offset <= 3; ++offset) {
        int start = -1;
        int end = -1;
        accessible->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 3);
    }
    QCOMPARE(accessible->text(0, accessible->characterCount()), "2k2");
}

void TestAccessibility::editingThroughTheInterfaceRecalculates() {
    WindowFixture f;
    f.recalculateDivider();
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(f.find("EdR3"));
    QVERIFY(accessible && accessible->editableTextInterface());
    accessible->editableTextInterface()->insertText(5, "0"); // 10000 becomes 100000
    QCOMPARE(f.text("EdR3"), "100000");
    // EdR3 would show its new text even if nothing listened to it. A changed current in another
    // field shows that the insertion reached the calculation.
    QCOMPARE(f.text("EdIquerMin"), "3.35570E-5");
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find("EdIquerMin"))->text(QAccessible::Value),
             "3.35570E-5");
}

void TestAccessibility::valuesAreNamedAsTheEyeReadsThem_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("name"); // %1: the text on screen, in words for a synthesizer
    addRow("a nearest value's button", QByteArray("AidR1Nearest"),
           "Nearest standard value for R1: %1");
    addRow("an aid in the table", QByteArray("AidR5Tap"), "Proposed R5, gives: %1");
    addRow("an aid that names its quantity", QByteArray("AidPowerR3"), "Peak power, %1");
    addRow("the echoed value", QByteArray("SpLaItem1"), "R3: %1");
}

void TestAccessibility::valuesAreNamedAsTheEyeReadsThem() {
    QFETCH(QByteArray, object);
    QFETCH(QString, name);
    WindowFixture f;
    QCOMPARE(nameOf(f.find<QWidget>("AidRyNearest")), "Nearest"); // before any result
    f.recalculateDivider();
    f.retype("EdR3", "12k");
    auto* const widget = f.find<QWidget>(object.constData());
    // The rows name both buttons and labels, so the text is read as a Qt property, which needs no
    // common class.
    const QString shown = widget->property("text").toString();
    // An empty text or a lone dash would also fit into the expected name, so a real value is
    // required before names are compared.
    QVERIFY(!shown.isEmpty() && shown != QString::fromUtf8("–"));
    // These two names carry the text exactly as shown. The others carry it as spoken::words turns
    // it out, with units in words, as in "1.4925 volts".
    QCOMPARE(nameOf(widget), name.arg(object == "AidR1Nearest" || object == "SpLaItem1"
                                           ? shown
                                           : spoken::words(shown)));
}

void TestAccessibility::statusLineReadsWithoutSeparators() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdR1", "4k7");
    QAccessibleInterface* const line =
        QAccessible::queryAccessibleInterface(f.window().statusBar());
    QStringList parts;
    for (int i = 0; i < line->childCount(); ++i) {
        parts << line->child(i)->text(QAccessible::Name);
        // Child and index must agree both ways, so that a client going from a child back to its
        // position lands on the same part.
        QCOMPARE(line->indexOfChild(line->child(i)), i);
    }
    // The list is compared whole, so a separator appearing as a child would fail it. In 4k7 the k
    // stands at the decimal point: 4.7 times 1000 gives 4,700.00.
    QCOMPARE(parts, QStringList({"Values", "R1: 4,700.00", "Ola"}));
    QCOMPARE(f.status(), "4,700.00");
}

void TestAccessibility::radioButtonsBelongToTheirGroup() {
    WindowFixture f;
    QAccessibleInterface* const group =
        QAccessible::queryAccessibleInterface(f.find<QWidget>("RadioGroup1"));
    for (const char* name : {"RaBuResult", "RaBuR1"}) {
        QAccessibleInterface* const radio =
            QAccessible::queryAccessibleInterface(f.find<QWidget>(name));
        QCOMPARE(radio->role(), QAccessible::RadioButton);
        const auto labels = radio->relations(QAccessible::Label);
        // A failed QCOMPARE leaves the test, so front() below is not reached with an empty list.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), group->object());
    }
    QAccessibleInterface* const r1 =
        QAccessible::queryAccessibleInterface(f.find<QWidget>("RaBuR1"));
    QCOMPARE(r1->text(QAccessible::Name), "Get Resistor R1");
    QVERIFY(!r1->state().checked);
    r1->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(r1->state().checked);
    QVERIFY(!f.find("edRp1")->isEnabled()); // through the button's handler
}

// What Orca leaves unsaid the program says: an empty result reached by Tab, a tap and Uges among
// them, an empty trimmer's value on the aids, and the page Ctrl+Tab turns to while the focus stays
// behind.
void TestAccessibility::emptyResultsAndTurnedPagesAreSaid() {
    WindowFixture f;
    // This switch belongs to the process, not to the fixture, so it is turned off at the end for
    // the tests that follow.
    QAccessible::setActive(true);
    f.showPage("divider");
    auto* const announcer = f.window().findChild<Announcer*>();
    for (const auto& [field, said] :
         {std::pair("EdU3", "Tap voltage U3, no result yet"),
          std::pair("EdUGes", "Total voltage, no result yet"),
          std::pair("edR1Helper", "Proposed R1, no result yet"),
          std::pair("AidTrimmerR4Value", "R4 trimmer's value, empty: the value in R4")}) {
        f.find(field)->setFocus();
        // The four messages differ, so one left over from the previous field cannot pass for the
        // next.
        QCOMPARE(announcer->message(), said);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find("AidTrimmerR4Value"))
                 ->text(QAccessible::Description),
             "empty: the value in R4, ohms");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(announcer->message(), "Info Page");
    // Qt reports Tab with Shift held as Key_Backtab, so the way back is sent as that key with both
    // modifiers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(announcer->message(), "Voltage divider page");
    QAccessible::setActive(false);
}

// Each key typed into the divider changes the aids' names; a screen reader is told them once the
// typing pauses, or when the focus moves on, never at every key. (What it hears, and in which
// order with the focus: tests/atspi.)
void TestAccessibility::namesAwayFromTheFocusAreToldOncePerPause() {
    WindowFixture f;
    f.recalculateDivider();
    QAccessible::setActive(true);
    auto* const tap = f.find<QLabel>("AidR1Tap");
    const QString before = nameOf(tap);

    f.retype("EdR1", "47k");
    // Read straight after the typing, without waiting, so the pause has not passed and the old
    // name must still stand.
    QCOMPARE(nameOf(tap), before);
    // The retrying compare keeps events running until the name changes or Patience runs out; a
    // plain compare would not let the pause end.
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(tap), "Proposed R1, gives: 1.4925 volts", Patience);
    QVERIFY(nameOf(f.find<QLabel>("SpLaItem1")).endsWith("47,000.00"));

    f.retype("EdR1", "39k");
    // The value for 39k is still untold here. The Tab below must bring it at once, which is why
    // the compare after it does not wait.
    QCOMPARE(nameOf(tap), "Proposed R1, gives: 1.4925 volts");
    QTest::keyClick(f.find("EdR1"), Qt::Key_Tab);
    QCOMPARE(nameOf(tap), "Proposed R1, gives: 1.6949 volts");
    QAccessible::setActive(false);
}

void TestAccessibility::tabFromThePageTabVisitsTheDescribedControlsFirst_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("computed"); // after a result
    // The stops are listed in exact order. edRp1 is missing from the parallel row because choosing
    // R1 as the wanted resistor disables it, and a disabled field takes no focus.
    QTest::addColumn<QStringList>("visited");
    // With a screen reader the aids' values are Tab stops too, after the described controls,
    // while they hold a value.
    addRow("parallel resistors, R1 computed", QByteArray("parallel"), true,
           QStringList{"edRp2", "edRp3", "edRp4", "BuSumme", "edResult", "RaBuR1", "edRy",
                       "Button1", "Edit1", "AidRyNearest", "AidRyPair"});
    // With no result there are no computed aid values to stop at, unlike the row above, which ends
    // in AidRyNearest and AidRyPair.
    addRow("voltage divider before a result", QByteArray("divider"), false,
           QStringList{"EdR1",
                       "EdR2",
                       "EdR3",
                       "EdR4",
                       "EdR5",
                       "EdU1",
                       "EdU2",
                       "EdIquerMin",
                       "EdIquerMax",
                       "EdU4",
                       "EdU3",
                       "EdUGes",
                       "edR1Helper",
                       "edR5Helper",
                       "SpeedButton1",
                       "SpeedButton2",
                       "DividerKeep",
                       "AidSeries",
                       "AidTolerance",
                       "AidConditionsChange",
                       "AidTrimmerR2Value",
                       "AidTrimmerR4Value"});
}

void TestAccessibility::tabFromThePageTabVisitsTheDescribedControlsFirst() {
    QFETCH(QByteArray, page);
    QFETCH(bool, computed);
    QFETCH(QStringList, visited);
    WindowFixture f;
    // Switched on before the page is shown and calculated, since the aids' values are Tab stops
    // only with a screen reader.
    QAccessible::setActive(true);
    f.showPage(page.constData());
    if (computed) {
        f.click("RaBuR1");
        f.retype("edResult", "25");
        f.click("BuSumme");
    }
    f.find<QWidget>("PageControl1")->setFocus();
    QStringList order;
    for (int i = 0; i < visited.size(); ++i) {
        // Each Tab moves the focus, so the receiver is looked up anew for every key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // Comes before the compare because a failing QCOMPARE returns at once and would leave
    // accessibility active for later tests.
    QAccessible::setActive(false);
    QCOMPARE(order, visited);
}

// Supplies a main that creates the QApplication the widgets need and runs the private slots. The
// moc include after it is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
