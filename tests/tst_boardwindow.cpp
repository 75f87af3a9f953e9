// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The board through the real window: its title, its File commands, what a change asks before it
// is left, and the copy of unsaved work a crash leaves for the next start.
class TestBoardWindow : public QObject {
    Q_OBJECT

private slots:
    void theTitleNamesTheBoardAndMarksItsChanges();
    void aFileThatIsNoBoardLeavesTheWorkAsItIs();
    void aBoardThatCannotBeWrittenIsSaidAndTheWorkStays();
    void leavingUnsavedChangesAsks_data();
    void leavingUnsavedChangesAsks();
    void unsavedWorkIsOfferedAfterACrash();
    void anotherWindowLeavesThisOnesCopy();
};

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestBoardWindow::theTitleNamesTheBoardAndMarksItsChanges() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psu.voltmere"));
    WindowFixture f;
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("Voltmere"));
    f.showPage("divider");
    f.retype("EdU1", "24");
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("Voltmere*"));
    QVERIFY(f.window().board().saveTo(path));
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere – Voltmere"));
    QCOMPARE(f.window().board().recent().value(0), path);
    // A page first made shows its layout's inputs, which are no change to the board.
    f.showPage("parallel");
    f.click("RaBuR1");
    f.showPage("divider");
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere* – Voltmere"));
    f.click("RaBuResult");
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere – Voltmere"));
    f.retype("EdR3", "4k7");
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere* – Voltmere"));
    QTest::keyClick(f.find("EdR3"), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere – Voltmere"));
    QVERIFY(contentsOf(path).contains(R"("R3": "4k7")"));

    // The board comes back in the next run, which opens on it unchanged.
    f.restart();
    QVERIFY(f.window().board().open(path));
    QCOMPARE(f.text("EdU1"), QStringLiteral("24"));
    QCOMPARE(f.text("EdR3"), QStringLiteral("4k7"));
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere – Voltmere"));
    QVERIFY(!f.window().board().isModified());
}

void TestBoardWindow::aFileThatIsNoBoardLeavesTheWorkAsItIs() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.voltmere"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "voltmere-board", "version": 1,
                      "pages": {"divider": {"U1": "5", "R3": "4k7k"}}})");
    }
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "12");
    const QString r3 = f.text("EdR3");
    QVERIFY(!f.window().board().open(path));
    const QStringList said = f.takeClosedModals();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(R"("divider.R3": "4k7k" is no resistance)"), qPrintable(said[0]));
    QCOMPARE(f.text("EdU1"), QStringLiteral("12"));
    QCOMPARE(f.text("EdR3"), r3);
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("Voltmere*"));
}

void TestBoardWindow::aBoardThatCannotBeWrittenIsSaidAndTheWorkStays() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "12");
    QVERIFY(!f.window().board().saveTo(QStringLiteral("/no such folder/board.voltmere")));
    QCOMPARE(f.takeClosedModals().size(), 1);
    QCOMPARE(f.text("EdU1"), QStringLiteral("12"));
    QVERIFY(f.window().board().isModified());
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("Voltmere*"));
}

void TestBoardWindow::leavingUnsavedChangesAsks_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("fileHolds");
    addRow("saved", QMessageBox::Save, true, QStringLiteral("33"));
    addRow("discarded", QMessageBox::Discard, true, QStringLiteral("24"));
    addRow("kept open", QMessageBox::Cancel, false, QStringLiteral("24"));
}

void TestBoardWindow::leavingUnsavedChangesAsks() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    QFETCH(QString, fileHolds);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psu.voltmere"));
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "24");
    QVERIFY(f.window().board().saveTo(path));
    QVERIFY(f.window().close()); // nothing to ask
    f.restart();
    QVERIFY(f.window().board().open(path));
    f.retype("EdU1", "33");
    f.answerNextBox(answer);
    QCOMPARE(f.window().close(), closed);
    QCOMPARE(f.takeClosedModals(), QStringList{"Save the changes to psu.voltmere?"});
    QVERIFY(contentsOf(path).contains(QStringLiteral(R"("U1": "%1")").arg(fileHolds).toUtf8()));
    QCOMPARE(f.window().board().isModified(), answer != QMessageBox::Save);
}

// A crash leaves the copy: the window's normal end, which removes it, is what the test keeps from
// happening to the copy.
void TestBoardWindow::unsavedWorkIsOfferedAfterACrash() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psu.voltmere"));
    const QString aside = folder.filePath(QStringLiteral("copy"));
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "24");
    QVERIFY(f.window().board().saveTo(path));
    QVERIFY(!QFile::exists(BoardDocument::recoveryPath()));
    f.window().board().keepRecoveryCopy(); // nothing unsaved: no copy
    QVERIFY(!QFile::exists(BoardDocument::recoveryPath()));
    f.retype("EdR5", "2k2");
    f.window().board().keepRecoveryCopy();
    QVERIFY(QFile::copy(BoardDocument::recoveryPath(), aside));
    f.restart();
    QVERIFY(!QFile::exists(BoardDocument::recoveryPath()));
    QVERIFY(QFile::copy(aside, BoardDocument::recoveryPath()));
    f.answerNextBox(QMessageBox::Open);
    f.window().board().offerRecovery();
    QCOMPARE(f.takeClosedModals().size(), 1);
    QCOMPARE(f.text("EdU1"), QStringLiteral("24"));
    QCOMPARE(f.text("EdR5"), QStringLiteral("2k2"));
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere* – Voltmere"));
    // Declined, the copy is gone and the next start offers nothing.
    f.window().board().keepRecoveryCopy();
    f.answerNextBox(QMessageBox::Discard);
    f.window().board().offerRecovery();
    QCOMPARE(f.takeClosedModals().size(), 1);
    QVERIFY(!QFile::exists(BoardDocument::recoveryPath()));
}

// A second window's end, or a report written with no window shown, leaves the copy of the unsaved
// work of the window still open.
void TestBoardWindow::anotherWindowLeavesThisOnesCopy() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdR5", "2k2");
    f.window().board().keepRecoveryCopy();
    QVERIFY(QFile::exists(BoardDocument::recoveryPath()));
    delete new TFormADC;
    QVERIFY(QFile::exists(BoardDocument::recoveryPath()));
}

QTEST_MAIN(TestBoardWindow)
#include "tst_boardwindow.moc"
