// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Patience.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

// A figure on screen belongs to the inputs on screen: a result whose inputs changed without a new
// result is shown in the disabled text colour and described "out of date" until it is computed
// again; what still belongs to its inputs is not.
class TestOutOfDate : public QObject {
    Q_OBJECT

private slots:
    void dividerResultsOfAnotherChain_data();
    void dividerResultsOfAnotherChain();
    void parallelResultsOfOtherInputs_data();
    void parallelResultsOfOtherInputs();
};

namespace {

const QStringList DividerResults{"EdIquerMin", "EdIquerMax", "EdU3",      "EdU4",
                                 "EdUGes",     "edR1Helper", "edR5Helper"};

QString describedAs(const WindowFixture& f, const QString& name) {
    QWidget* const widget = f.find<QWidget>(name.toLatin1().constData());
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The names among these whose widget is shown out of date, to the eye and to the ear alike.
QStringList outOfDate(const WindowFixture& f, const QStringList& names) {
    QStringList stale;
    for (const QString& name : names) {
        QWidget* const widget = f.find<QWidget>(name.toLatin1().constData());
        const QPalette::ColorRole ink =
            qobject_cast<QLabel*>(widget) ? QPalette::WindowText : QPalette::Text;
        const bool greyed = widget->palette().color(QPalette::Active, ink) ==
                            QApplication::palette().color(QPalette::Disabled, ink);
        const bool said = describedAs(f, name).startsWith(QStringLiteral("out of date"));
        if (greyed != said)
            qWarning("%s: greyed %d but said %d", qPrintable(name), greyed, said);
        if (greyed && said)
            stale << name;
    }
    return stale;
}

} // namespace

void TestOutOfDate::dividerResultsOfAnotherChain_data() {
    QTest::addColumn<QLocale>("locale");
    addRow("decimal point", WindowFixture::english());
    addRow("decimal comma", WindowFixture::german());
}

void TestOutOfDate::dividerResultsOfAnotherChain() {
    QFETCH(QLocale, locale);
    WindowFixture f(locale);
    f.enterChain({"24", "0", "47k", "5k", "2k2", "1k", "4k7"});
    QCOMPARE(outOfDate(f, DividerResults), QStringList());
    QStringList shown;
    for (const QString& name : DividerResults)
        shown << f.text(name.toLatin1().constData());
    auto* const announcer = f.window().findChild<Announcer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!announcer->message().isEmpty(), Patience);

    // The results stay, as they always did, but no longer belong to the chain on screen; Uges
    // still belongs to U1 and U2.
    f.retype("EdR3", "");
    QCOMPARE(f.status(), "Error");
    QStringList kept;
    for (const QString& name : DividerResults)
        kept << f.text(name.toLatin1().constData());
    QCOMPARE(kept, shown);
    QCOMPARE(outOfDate(f, DividerResults),
             QStringList({"EdIquerMin", "EdIquerMax", "EdU3", "EdU4", "edR1Helper", "edR5Helper"}));
    QCOMPARE(describedAs(f, "EdIquerMin").section(u',', 0, 0), "out of date");
    QTRY_COMPARE_WITH_TIMEOUT(announcer->message(), "Results out of date", Patience);
    // The aids have nothing to aim at.
    QCOMPARE(f.find<QLabel>("AidR1Tap")->text(), QString::fromUtf8("–"));

    f.type("EdR3", "2k2");
    QCOMPARE(outOfDate(f, DividerResults), QStringList());

    // A wanted tap that no resistor gives leaves the proposal, which is then for another tap.
    f.retype("EdU3", "30");
    QCOMPARE(outOfDate(f, DividerResults), QStringList({"edR1Helper"}));
    // A tap the user typed is a wanted value, not a result: never out of date.
    f.retype("EdR2", "4k");
    QVERIFY(!outOfDate(f, {"EdU3"}).contains("EdU3"));
}

void TestOutOfDate::parallelResultsOfOtherInputs_data() {
    dividerResultsOfAnotherChain_data();
}

void TestOutOfDate::parallelResultsOfOtherInputs() {
    QFETCH(QLocale, locale);
    WindowFixture f(locale);
    f.showPage("parallel");
    const QStringList missingR1{"edRy", "AidRyNearest", "AidRyPair"};
    // R1 mode: 25 ohms beside three times 100 asks for R1 = 100.
    f.click("RaBuR1");
    f.retype("edResult", "25");
    f.click("BuSumme");
    QCOMPARE(f.text("edRy"), WindowFixture::localized("100.00", locale));
    QCOMPARE(outOfDate(f, missingR1), QStringList());
    // A total too big for any R1: the last R1 stays, but for another total.
    f.retype("edResult", "500");
    QCOMPARE(outOfDate(f, missingR1), missingR1);
    f.click("BuSumme");
    QCOMPARE(f.status(), "Error Rresult to big !");
    QCOMPARE(f.text("edRy"), WindowFixture::localized("100.00", locale));
    QCOMPARE(outOfDate(f, missingR1), missingR1);
    QCOMPARE(describedAs(f, "edRy"), "out of date, ohms");
    f.retype("edResult", "20");
    f.click("BuSumme");
    QCOMPARE(outOfDate(f, missingR1), QStringList());

    // Result mode: a Go with nothing to add leaves the last total, for other resistors.
    f.click("RaBuResult");
    f.click("BuSumme");
    QCOMPARE(outOfDate(f, {"edResult"}), QStringList());
    for (const char* field : {"edRp1", "edRp2", "edRp3", "edRp4"})
        f.retype(field, "");
    f.click("BuSumme");
    QCOMPARE(f.status(), "Error");
    QCOMPARE(outOfDate(f, {"edResult"}), QStringList({"edResult"}));
    f.retype("edRp1", "50");
    f.click("BuSumme");
    QCOMPARE(f.text("edResult"), WindowFixture::localized("50.00", locale));
    QCOMPARE(outOfDate(f, {"edResult"}), QStringList());
}

QTEST_MAIN(TestOutOfDate)
#include "tst_outofdate.moc"
