// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Patience.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// The nine resistor fields clean what is typed, colour themselves by unit, echo their value in the
// status line, and a divider field recalculates the divider.
class TestFieldEntry : public QObject {
    Q_OBJECT

private slots:
    // The rows go through typed keys, which are cleaned as they arrive. The paste tests further
    // down follow other rules for the same characters.
    void typing_data();
    void typing();
    void deletingTheLastCharacterShowsError();
    void typingInTheMiddleMovesTheCaretToTheEnd();
    void removingTheUnitLetterRestoresTheColour();
    void parallelFieldsNeverTouchTheDivider();
    void dividerFieldRecalculatesOnlyWhenAllInputsAreFilled();
    void pasteAndCutGoThroughTheHandler();
    void pastedGroupedNumbersKeepTheirValue_data();
    void pastedGroupedNumbersKeepTheirValue();
    void pastedValuesReadAsWritten_data();
    void pastedValuesReadAsWritten();
    void everyPasteReadsAsWritten();
    void undoKeepsTheFieldClean();
    void copyButtonRunsTheHandlerInFull();
    void copyButtonWritingTheSameTextRunsNothing();

private:
    // Background for a value without a unit letter, taken from the palette.
    static const QColor Window;
    // Marks a value in kilohms, whether the letter ends the text or stands in for the decimal
    // point.
    static const QColor SkyBlue;
    // Marks a value in megohms.
    static const QColor Yellow;
    // Marks a text that has unit letters but no readable value.
    static const QColor Fuchsia;
};

const QColor TestFieldEntry::Window = QApplication::palette().color(QPalette::Base);
const QColor TestFieldEntry::SkyBlue(166, 202, 240);
const QColor TestFieldEntry::Yellow(255, 255, 0);
const QColor TestFieldEntry::Fuchsia(255, 0, 255);

void TestFieldEntry::typing_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("status");

    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    addRow("4.7k", en, "edRp2", "4.7k", "4.7k", SkyBlue, "4,700.00");
    // The field keeps the decimal mark as typed; only the status line follows the locale, here
    // with a point for grouping and a comma for decimals.
    addRow("4,7k German", de, "EdR3", "4,7k", "4,7k", SkyBlue, "4.700,00");
    addRow("1.5k German", de, "edRp1", "1.5k", "1.5k", SkyBlue, "1.500,00");
    addRow("4k7", en, "EdR1", "4k7", "4k7", SkyBlue, "4,700.00");
    addRow("2M2 German", de, "edRp4", "2M2", "2M2", Yellow, "2.200.000,00");
    addRow("R47", en, "EdR4", "R47", "R47", Window, "0.47");
    addRow("100R", en, "edRp3", "100R", "100R", Window, "100.00");
    // Two points cannot both be decimal marks, so neither survives and the value becomes 123
    // kilohms.
    addRow("1.2.3k", en, "EdR2", "1.2.3k", "123k", SkyBlue, "123,000.00");
    // The x is removed and leaves an empty field that shows 0.00. Deleting the last character by
    // hand shows Error instead, as a later test checks.
    addRow("lone x", en, "edRp2", "x", "", Window, "0.00");
    addRow("lone minus German", de, "EdR1", "-", "", Window, "0,00");
    // All the characters are allowed, so the text stays, but with two unit letters it has no
    // value: the field turns fuchsia and the echo is 0.00.
    addRow("1k2M", en, "edRp3", "1k2M", "1k2M", Fuchsia, "0.00");
    addRow("1M2k", en, "EdR5", "1M2k", "1M2k", Fuchsia, "0.00");
    addRow("-10", en, "edRp1", "-10", "10", Window, "10.00");
    addRow("-2,5 V", en, "EdR3", "-2,5 V", "2,5", Window, "2.50");
    // Typed keys have no exponents: the e, the space and the V are dropped, and 1 and 3 remain as
    // 13.
    addRow("1e3 V", en, "EdR2", "1e3 V", "13", Window, "13.00");
    addRow("non-ASCII", en, "edRp1", QString::fromUtf8("4,7 kΩ"), "4,7k", SkyBlue, "4,700.00");
}

// Empties the field first so that the row's text stands alone, then types it. The caret must end
// up behind the cleaned text, which can be shorter than what was typed.
void TestFieldEntry::typing() {
    QFETCH(QLocale, locale);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QString, status);
    WindowFixture f(locale);
    f.showPage(field.startsWith("edRp") ? "parallel" : "divider");
    const QByteArray name = field.toLatin1();
    f.retype(name, "");
    f.type(name, typed);
    QCOMPARE(f.text(name), text);
    QCOMPARE(f.color(name), color);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.find(name)->cursorPosition(), text.size());
    QCOMPARE(f.takeFaults(), QStringList());
}

// A lone "k" counts as 0 ohms and is calculated: 5 / 49000 = 1.02041E-4. Backspace then leaves an
// empty input, which stops the calculation, so the same current remains on show.
void TestFieldEntry::deletingTheLastCharacterShowsError() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdR3", "k");
    QCOMPARE(f.text("EdIquerMin"), "1.02041E-4");
    QTest::keyClick(f.find("EdR3"), Qt::Key_Backspace);
    QCOMPARE(f.text("EdR3"), "");
    QCOMPARE(f.status(), "Error");
    QCOMPARE(f.color("EdR3"), Fuchsia); // an emptied field keeps the colour "k" gave it
    QCOMPARE(f.text("EdIquerMin"), "1.02041E-4");
}

// The field starts as "100". A plain QLineEdit would leave the caret at 2 after the 5 is inserted;
// here every edit puts it at the end. The second half replaces a selection, which must not stay
// selected.
void TestFieldEntry::typingInTheMiddleMovesTheCaretToTheEnd() {
    WindowFixture f;
    f.showPage("parallel");
    QLineEdit* const field = f.find("edRp2");
    field->setFocus();
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), "1500");
    QCOMPARE(field->cursorPosition(), 4);
    field->setSelection(0, 2);
    QTest::keyClick(field, Qt::Key_K);
    QCOMPARE(field->text(), "k00");
    QCOMPARE(field->cursorPosition(), 3);
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(f.status(), "0.00");
}

void TestFieldEntry::removingTheUnitLetterRestoresTheColour() {
    WindowFixture f;
    f.showPage("parallel");
    // A typed small m means mega, as the yellow shows. Pasted text differs: there "mΩ" is read as
    // milliohms.
    f.type("edRp1", "m");
    QCOMPARE(f.color("edRp1"), Yellow);
    QTest::keyClick(f.find("edRp1"), Qt::Key_Backspace);
    QCOMPARE(f.text("edRp1"), "100");
    QCOMPARE(f.color("edRp1"), Window);
    QCOMPARE(f.status(), "100.00");
}

// The divider results must stay empty, which they are until a first recalculation. edResult is
// empty too, so typing alone does not work out the parallel circuit either.
void TestFieldEntry::parallelFieldsNeverTouchTheDivider() {
    WindowFixture f;
    f.showPage("parallel");
    f.type("edRp3", "0");
    f.retype("edRp4", "7");
    for (const char* name : {"EdIquerMin", "EdU3", "EdUGes", "edR1Helper", "edResult"})
        QCOMPARE(f.text(name), "");
    QCOMPARE(f.status(), "7.00");
}

void TestFieldEntry::dividerFieldRecalculatesOnlyWhenAllInputsAreFilled() {
    WindowFixture f;
    f.showPage("divider");
    // Added to the existing 39000, the 0 makes 390000 ohms, and 5 / 410000 = 1.21951E-5.
    f.type("EdR1", "0");
    QCOMPARE(f.text("EdIquerMin"), "1.21951E-5");
    QCOMPARE(f.text("edR1Helper"), "390000.000");
    // With U2 empty, the change of R5 no longer reaches the results, but its colour and status
    // line are still updated.
    f.retype("EdU2", "");
    f.retype("EdR5", "1k");
    QCOMPARE(f.text("EdIquerMin"), "1.21951E-5");
    QCOMPARE(f.color("EdR5"), SkyBlue);
    QCOMPARE(f.status(), "1,000.00");
}

void TestFieldEntry::pasteAndCutGoThroughTheHandler() {
    WindowFixture f;
    f.showPage("parallel");
    QLineEdit* const field = f.find("edRp2");
    // Reading the clipboard back is how the test finds out whether the platform has one; if not,
    // it skips instead of failing.
    QApplication::clipboard()->setText(QString::fromUtf8("-2,2 MΩ"));
    if (QApplication::clipboard()->text() != QString::fromUtf8("-2,2 MΩ"))
        QSKIP("this platform has no clipboard");
    field->setFocus();
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(field->text(), "2,2M");
    QCOMPARE(f.color("edRp2"), Yellow);
    QCOMPARE(f.status(), "2,200,000.00");
    // Selects just the M of "2,2M". Cutting it must take away the factor and the colour together,
    // as deleting it with the keyboard would.
    field->setSelection(3, 1);
    QTest::keySequence(field, QKeySequence::Cut);
    QCOMPARE(field->text(), "2,2");
    QCOMPARE(f.color("edRp2"), Window);
    QCOMPARE(f.status(), "2.20");
}

void TestFieldEntry::pastedGroupedNumbersKeepTheirValue_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    // What the program itself writes, in either settings, reads back as the value it shows.
    addRow("R1 result", en, "2,244.90", "2244.90", "2,244.90");
    addRow("R1 result in German settings", de, "2,244.90", "2244.90", "2.244,90");
    addRow("German grouping", de, "1.000.000,00", "1000000,00", "1.000.000,00");
    addRow("German grouping in English settings", en, "1.000.000,00", "1000000,00",
           "1,000,000.00");
    // A mark that occurs more than once cannot be a decimal mark, so each of its occurrences is
    // grouping.
    addRow("one mark, grouping throughout", en, "1,000,000", "1000000", "1,000,000.00");
    addRow("points grouping throughout", de, "4.700.000", "4700000", "4.700.000,00");
    addRow("a lone comma is a decimal mark", en, "1,5k", "1,5k", "1,500.00");
    addRow("a lone point is a decimal mark", de, "1.5k", "1.5k", "1.500,00");
}

namespace {

// Pastes over the field's whole text with the keys; false where the platform has no clipboard.
bool pasteOver(WindowFixture& f, const char* name, const QString& pasted) {
    QApplication::clipboard()->setText(pasted);
    if (QApplication::clipboard()->text() != pasted)
        return false;
    QLineEdit* const field = f.find(name);
    field->setFocus();
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);
    return true;
}

} // namespace

void TestFieldEntry::pastedGroupedNumbersKeepTheirValue() {
    QFETCH(QLocale, locale);
    QFETCH(QString, pasted);
    WindowFixture f(locale);
    f.showPage("parallel");
    if (!pasteOver(f, "edRp2", pasted))
        QSKIP("this platform has no clipboard");
    QTEST(f.text("edRp2"), "text");
    QTEST(f.status(), "status");
    // The rows contain either a k or no unit letter, so two colours are enough. A row with an M
    // would need yellow added here.
    QCOMPARE(f.color("edRp2"), pasted.contains('k') ? SkyBlue : Window);
}

void TestFieldEntry::pastedValuesReadAsWritten_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("color");
    const QLocale en = WindowFixture::english();
    const QLocale de = WindowFixture::german();
    addRow("exponent", en, "1e3", "1000", "1,000.00", Window);
    addRow("signed exponent", en, "1E+03", "1000", "1,000.00", Window);
    addRow("exponent with decimals", en, "4.7E+03", "4700", "4,700.00", Window);
    addRow("exponent, decimal comma", de, "4,7E+03", "4700", "4.700,00", Window);
    // Surrounding blanks are ignored. The field keeps the exact 0.0015, while the status line
    // rounds to two decimals and shows 0.00.
    addRow("negative exponent", en, " 1.5e-3 ", "0.0015", "0.00", Window);
    addRow("milliohms", en, QString::fromUtf8("0.5 mΩ"), "0.0005", "0.00", Window);
    addRow("milliohms, decimal comma", de, QString::fromUtf8("0,5 mΩ"), "0,0005", "0,00", Window);
    addRow("kilohms", en, QString::fromUtf8("4.7 kΩ"), "4.7k", "4,700.00", SkyBlue);
    // U+2126 is the separate ohm sign, a different character from the Greek capital omega in the
    // other rows. Both have to be recognised as the unit.
    addRow("megohms, ohm sign", en, QString::fromUtf8("2.2M\u2126"), "2.2M", "2,200,000.00",
           Yellow);
    addRow("ohms in words", en, "100 ohms", "100", "100.00", Window);
    addRow("a code with its unit", en, QString::fromUtf8("4k7 Ω"), "4k7", "4,700.00", SkyBlue);
    // The field has no letter for giga, so the value is written out in digits and keeps the plain
    // colour.
    addRow("gigohm", en, QString::fromUtf8("1 GΩ"), "1000000000", "1,000,000,000.00", Window);
}

// Typed keys keep only what a resistor text holds; a pasted whole value is the value it is.
void TestFieldEntry::pastedValuesReadAsWritten() {
    QFETCH(QLocale, locale);
    QFETCH(QString, pasted);
    WindowFixture f(locale);
    f.showPage("divider");
    if (!pasteOver(f, "EdR3", pasted))
        QSKIP("this platform has no clipboard");
    QTEST(f.text("EdR3"), "text");
    QTEST(f.status(), "status");
    QTEST(f.color("EdR3"), "color");
    // The same keys typed one by one are read as before.
    f.retype("EdR3", "1e3");
    QCOMPARE(f.text("EdR3"), "13");
}

// The context menu's Paste and the middle button read the pasted text as the keys do.
void TestFieldEntry::everyPasteReadsAsWritten() {
    WindowFixture f;
    f.showPage("parallel");
    QLineEdit* const field = f.find("edRp2");
    QApplication::clipboard()->setText(QStringLiteral("2.2E+03"));
    if (QApplication::clipboard()->text() != QStringLiteral("2.2E+03"))
        QSKIP("this platform has no clipboard");
    field->selectAll();
    // A context menu event made by hand opens the field's standard menu without a real mouse
    // click. The menu is then picked up as the active popup.
    QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &menuAsked);
    QMenu* menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())),
                             Patience);
    // Qt gives the standard Paste action this object name, which, unlike its visible text, does
    // not change with the language.
    auto* const paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(field->text(), "2200");
    // The middle button pastes from the selection clipboard, which not every platform has. Without
    // it the test ends here, with the menu part passed.
    if (!QApplication::clipboard()->supportsSelection())
        return;
    QApplication::clipboard()->setText(QString::fromUtf8("0.5 mΩ"), QClipboard::Selection);
    // A middle click inserts at the click position and replaces nothing, so the old 2200 has to go
    // first.
    field->clear();
    QTest::mouseClick(field, Qt::MiddleButton);
    QCOMPARE(field->text(), "0.0005");
}

// Cleaning rewrites the text after a key has changed it. If the uncleaned text stayed in the undo
// history, Undo would bring back "1005x"; so the text is checked after each step back and again
// after Redo.
void TestFieldEntry::undoKeepsTheFieldClean() {
    WindowFixture f;
    f.showPage("parallel");
    QLineEdit* const field = f.find("edRp2");
    f.type("edRp2", "56");
    QTest::keySequence(field, QKeySequence::Undo);
    QCOMPARE(field->text(), "100");
    QCOMPARE(f.status(), "100.00");
    f.type("edRp2", "5x");
    QCOMPARE(field->text(), "1005");
    for (int i = 0; i < 3; ++i) {
        QTest::keySequence(field, QKeySequence::Undo);
        QVERIFY2(WindowFixture::isCleanResistorText(field->text()), qPrintable(field->text()));
    }
    QTest::keySequence(field, QKeySequence::Redo);
    QVERIFY(WindowFixture::isCleanResistorText(field->text()));
    QCOMPARE(f.takeFaults(), QStringList());
}

// A copied value must act like a typed one: focus and caret move to R5, the status line echoes it
// and the chain is recalculated, 5 / 49002.5 = 1.02036E-4. Focus is put on U2 beforehand so that
// its move can be seen.
void TestFieldEntry::copyButtonRunsTheHandlerInFull() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "");
    f.type("EdU1", "5");
    f.find("EdU2")->setFocus();
    f.find("edR5Helper")->setText("2,5");
    f.click("SpeedButton2");
    QCOMPARE(f.text("EdR5"), "2.5");
    QCOMPARE(QApplication::focusWidget(), f.find("EdR5"));
    QCOMPARE(f.find("EdR5")->cursorPosition(), 3);
    QCOMPARE(f.status(), "2.50");
    QCOMPARE(f.text("EdIquerMin"), "1.02036E-4");
}

// R1 already contains "39000", so writing it again changes nothing and no handler runs. The focus
// stays on U2, the status line keeps the text it had at the start, and the current stays empty.
void TestFieldEntry::copyButtonWritingTheSameTextRunsNothing() {
    WindowFixture f;
    f.showPage("divider");
    f.find("edR1Helper")->setText("39000");
    f.find("EdU2")->setFocus();
    f.click("SpeedButton1");
    QCOMPARE(QApplication::focusWidget(), f.find("EdU2"));
    QCOMPARE(f.status(), "Ola");
    QCOMPARE(f.text("EdIquerMin"), "");
}

QTEST_MAIN(TestFieldEntry)
#include "tst_fieldentry.moc"
