// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRows.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QTest>

// What a screen reader asks of the fields: every text-at-offset question answers, at every offset
// and boundary, the ends included; the text comes whole; a value typed through the accessible
// interface goes through the field's handler.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyTextQuestionAnswers_data();
    void everyTextQuestionAnswers();
    void attributesCoverTheWholeText();
    void editingThroughTheInterfaceRecalculates();
};

namespace {

QAccessibleTextInterface* textOf(QWidget* field) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(field);
    return accessible ? accessible->textInterface() : nullptr;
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

void TestAccessibility::everyTextQuestionAnswers() {
    QFETCH(QString, text);
    WindowFixture f;
    f.showPage(1);
    QLineEdit* const field = f.find("edR1Helper");
    field->setText(text);
    QAccessibleTextInterface* const accessible = textOf(field);
    QVERIFY(accessible);
    QCOMPARE(accessible->characterCount(), text.size());
    const int length = int(text.size());
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        for (int offset = -1; offset <= length + 1; ++offset) {
            const QString where = QString("boundary %1, offset %2").arg(boundary).arg(offset);
            int start = 0;
            int end = 0;
            const QString at = accessible->textAtOffset(offset, boundary, &start, &end);
            if (offset < 0 || offset > length) {
                QVERIFY2(at.isEmpty() && start == -1 && end == -1, qPrintable(where));
                continue;
            }
            // The piece holds the offset (at the end: ends there) and is the text between.
            QVERIFY2(start >= 0 && start <= end && end <= length, qPrintable(where));
            QVERIFY2(offset == length ? end == length : start <= offset && offset < end,
                     qPrintable(where));
            QCOMPARE(at, text.mid(start, end - start));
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
    f.showPage(1);
    f.retype("EdR3", "2k2");
    QAccessibleTextInterface* const accessible = textOf(f.find("EdR3"));
    QVERIFY(accessible);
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
    QCOMPARE(f.text("EdIquerMin"), "3.35570E-5");
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find("EdIquerMin"))->text(QAccessible::Value),
             "3.35570E-5");
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
