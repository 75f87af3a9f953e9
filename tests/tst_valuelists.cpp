// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h" // userSettings
#include "Patience.h"
#include "TestRows.h"
#include "ValueListsDialog.h"
#include "ValueText.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

using valuetext::Value;

class TestValueLists : public QObject {
    Q_OBJECT

private slots:
    void anImportedListIsUsedEverywhereAndRemembered();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void exclusionsLeaveTheSet();
    void aStoredListChangedIntoGarbageIsKeptButNotOffered();
};

namespace {

// A lab's drawer: ten values, not a series.
const char Shelf[] = "# lab drawer 3\n1k, 2k2, 3k3\n4k7\n6k8\n10k; 15k\n22k 47k\n100k\n";
const std::vector<Value> ShelfValues{1000, 2200, 3300, 4700, 6800, 10000, 15000, 22000, 47000,
                                     100000};

bool onShelf(const QString& text) {
    const Value v = valuetext::GetR(text.trimmed().toStdU16String());
    return std::ranges::find(ShelfValues, v) != ShelfValues.end();
}

QString written(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", name);
    return path;
}

// Picks the set list's last item in its popup, as a user opening the lists' dialog.
ValueListsDialog* openLists(WindowFixture& f) {
    auto* const series = f.find<QComboBox>("AidSeries");
    series->setFocus();
    series->showPopup();
    QTest::keyClick(series->view(), Qt::Key_End);
    QTest::keyClick(series->view(), Qt::Key_Return);
    return f.window().findChild<ValueListsDialog*>();
}

} // namespace

void TestValueLists::anImportedListIsUsedEverywhereAndRemembered() {
    QTemporaryDir folder;
    WindowFixture f;
    f.showPage("divider");
    auto* const series = f.find<QComboBox>("AidSeries");
    // Running down the sets with the keys or the wheel stops at the last set.
    series->setFocus();
    QTest::keyClick(series, Qt::Key_End);
    QTest::keyClick(series, Qt::Key_Down);
    QWheelEvent down({5, 5}, series->mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(series, &down);
    QCOMPARE(series->currentText(), "E24 + E96");
    QVERIFY(!f.window().findChild<ValueListsDialog*>());
    series->setCurrentText("E24");
    ValueListsDialog* const dialog = openLists(f);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(series->currentText(), "E24"); // the item that opens the dialog is no set
    QVERIFY2(dialog->importFile(written(folder, "drawer.txt", Shelf)), qPrintable(dialog->message()));
    QVERIFY(series->findText("drawer") >= 0);
    series->setCurrentText("drawer");
    // The aids take only the drawer's values: the nearest value and both of the pair.
    f.recalculateDivider();
    f.retype("EdR3", "12k");
    const QString nearest = f.find<QAbstractButton>("AidR1Nearest")->text();
    QVERIFY2(onShelf(nearest), qPrintable(nearest));
    // The caption names what is chosen: no standard series.
    QCOMPARE(f.find<QLabel>("AidSeriesCaption")->text(), "Values");
    const QString pair = f.find<QLabel>("AidR1Pair")->text(); // 36k + 11k (47k)
    const QStringList parts = pair.split(QRegularExpression(QStringLiteral("[+|(]")));
    QVERIFY2(parts.size() == 3 && onShelf(parts[0]) && onShelf(parts[1]), qPrintable(pair));
    // So does the design page, which shares the choice.
    f.showPage("design");
    QCOMPARE(f.find<QComboBox>("DesignSeries")->currentText(), "drawer");
    auto* const table = f.find<QTableWidget>("DesignTable");
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Patience);
    QList<int> resistors;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->horizontalHeaderItem(column)->text().startsWith('R'))
            resistors << column;
    }
    QCOMPARE(resistors.size(), 3);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (const int column : resistors) {
            const QString cell = table->item(row, column)->text();
            QVERIFY2(cell == QString::fromUtf8("–") || onShelf(cell), qPrintable(cell));
        }
    }
    // The next run finds the list and the choice, with the values and not the file.
    QFile::remove(folder.filePath("drawer.txt"));
    f.restart();
    f.showPage("divider");
    QCOMPARE(f.find<QComboBox>("AidSeries")->currentText(), "drawer");
    f.recalculateDivider();
    f.retype("EdR3", "12k");
    QVERIFY(onShelf(f.find<QAbstractButton>("AidR1Nearest")->text()));
}

void TestValueLists::badFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // its start
    addRow("not text", QByteArray("4k7\n\0\x01\x02", 7), QString("\u201cbad.txt\u201d is not a text file"));
    addRow("50 MB", QByteArray(50 * 1024 * 1024, '1'), QString("\u201cbad.txt\u201d is 50.0 MB"));
    addRow("no value", QByteArray("# only a comment\n"), QString("No value in \u201cbad\u201d"));
    addRow("a value twice", QByteArray("4k7\n4700\n"),
           QString("\u201cbad\u201d was not added: line 2: \u201c4700\u201d is the value of line 1 again"));
    addRow("0, negative, beyond 1 TΩ", QByteArray("0\n-1k\n2000000M\n"),
           QString("\u201cbad\u201d was not added: line 1: \u201c0\u201d is not above 0 Ω; line 2: "
                   "\u201c-1k\u201d is not above 0 Ω; line 3: \u201c2000000M\u201d is beyond 1 TΩ"));
}

void TestValueLists::badFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    WindowFixture f;
    f.showPage("divider");
    ValueListsDialog* const dialog = openLists(f);
    QVERIFY(dialog->importFile(written(folder, "kept.txt", "1k 2k2")));
    QVERIFY(!dialog->importFile(written(folder, "bad.txt", bytes)));
    QVERIFY2(dialog->message().startsWith(message), qPrintable(dialog->message()));
    // Said once as it comes; Tab reaches the answer to read it again, as a text that cannot be
    // edited (of a label Orca reads the name alone).
    auto* const answer = dialog->findChild<QLabel*>("Message");
    QVERIFY(answer->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* const heard = QAccessible::queryAccessibleInterface(answer);
    QCOMPARE(heard->text(QAccessible::Name), "Answer");
    QCOMPARE(heard->role(), QAccessible::EditableText);
    QVERIFY(heard->state().readOnly && !heard->editableTextInterface());
    QAccessibleTextInterface* const text = heard->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), dialog->message());
    int start = -1;
    int end = -1;
    const QString word = text->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
    QVERIFY2(!word.isEmpty() && word.size() < dialog->message().size() &&
                 dialog->message().startsWith(word),
             qPrintable(word));
    auto* const series = f.find<QComboBox>("AidSeries");
    QVERIFY(series->findText("kept") >= 0);
    QCOMPARE(series->findText("bad"), -1);
    f.restart();
    f.showPage("divider");
    QVERIFY(f.find<QComboBox>("AidSeries")->findText("kept") >= 0);
    QCOMPARE(f.find<QComboBox>("AidSeries")->findText("bad"), -1);
}

void TestValueLists::exclusionsLeaveTheSet() {
    WindowFixture f;
    f.showPage("divider");
    f.recalculateDivider();
    f.retype("EdR3", "12k");
    // 5 V across 39k, 12k, 10k: R1 proposed for the page's own U3 is 39k, an E24 value.
    QCOMPARE(f.find<QAbstractButton>("AidR1Nearest")->text(), "39k");
    ValueListsDialog* const dialog = openLists(f);
    dialog->findChild<QLineEdit*>("ExcludedValues")->setText("39k, 36k");
    dialog->findChild<QAbstractButton*>("ExcludeButton")->click();
    QCOMPARE(f.find<QAbstractButton>("AidR1Nearest")->text(), "43k");
    // A text that is no list keeps what was excluded.
    dialog->findChild<QLineEdit*>("ExcludedValues")->setText("39k, forty");
    dialog->findChild<QAbstractButton*>("ExcludeButton")->click();
    QVERIFY(dialog->message().startsWith("The excluded values were kept as they were"));
    f.restart();
    f.showPage("divider");
    f.recalculateDivider();
    f.retype("EdR3", "12k");
    QCOMPARE(f.find<QAbstractButton>("AidR1Nearest")->text(), "43k");
}

void TestValueLists::aStoredListChangedIntoGarbageIsKeptButNotOffered() {
    WindowFixture f;
    f.showPage("divider");
    ValueListsDialog* const dialog = openLists(f);
    QVERIFY(dialog->importText("drawer", "1k 2k2"));
    // A column copied from a spreadsheet, taken from the clipboard.
    QGuiApplication::clipboard()->setText("10k\n22k\n");
    dialog->findChild<QAbstractButton*>("PasteButton")->click();
    QCOMPARE(dialog->message(), "\u201cPasted values\u201d added, 2 values; choose it in the value lists.");
    // Edited by hand, as a user might, into something that is no list.
    {
        QSettings settings = userSettings();
        const int size = settings.beginReadArray("aids/valueLists");
        QCOMPARE(size, 2);
        settings.endArray();
        settings.setValue("aids/valueLists/1/values", "1k\nfortyseven");
    }
    f.restart();
    // Said once as the window opens, without holding it.
    QStringList said;
    QTRY_VERIFY_WITH_TIMEOUT(
        (said << f.takeClosedModals(), said.join(QString()).contains("drawer")), Patience);
    f.showPage("divider");
    auto* const series = f.find<QComboBox>("AidSeries");
    QCOMPARE(series->findText("drawer"), -1);
    QVERIFY(series->findText("Pasted values") >= 0);
    QVERIFY(openLists(f)->message().contains("drawer"));
    // Kept as it was, through a change to the other lists.
    QVERIFY(f.window().findChild<ValueListsDialog*>()->importText("more", "47k"));
    QCOMPARE(userSettings().value("aids/valueLists/3/name").toString(), "drawer");
    QCOMPARE(userSettings().value("aids/valueLists/3/values").toString(), "1k\nfortyseven");
}

QTEST_MAIN(TestValueLists)
#include "tst_valuelists.moc"
