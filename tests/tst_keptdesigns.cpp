// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"
#include "Patience.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Designs kept for the board through the real window: kept from each kind of page, listed on the
// board page with what they give, opened back onto their pages, renamed and removed, counted in
// the bill of values, and carried through saving and opening the board.
class TestKeptDesigns : public QObject {
    Q_OBJECT

private slots:
    void aKeptDesignIsListedWithWhatItsRowShows_data();
    void aKeptDesignIsListedWithWhatItsRowShows();
    void openPutsTheInputsBackAndMarksTheRow_data();
    void openPutsTheInputsBackAndMarksTheRow();
    void renameAndRemoveChangeTheBoard();
    void theBillCountsEachValueWithItsLargestPower();
    void keptDesignsGoThroughSavingAndOpening();
};

namespace {

// A figure of a row, as its label on the board page and the header of its column on its page.
using Figures = QList<QPair<QString, QString>>;

QTableWidget* table(WindowFixture& f, const char* name) {
    return f.find<QTableWidget>(name);
}

int columnOf(QTableWidget* table, const QString& header) {
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->horizontalHeaderItem(column)->text() == header)
            return column;
    }
    return -1;
}

QString cell(QTableWidget* table, int row, const QString& header) {
    const int column = columnOf(table, header);
    const QTableWidgetItem* const item = column >= 0 ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// A row's resistors as the pages name a design: 10k, 2k4, 4k7.
QString partsOf(QTableWidget* table, int row) {
    QStringList parts;
    for (const char* R : {"R1", "R2", "R3", "R4", "R5"}) {
        const QString part = cell(table, row, QString::fromLatin1(R));
        if (!part.isEmpty() && part != QString::fromUtf8("–"))
            parts << part;
    }
    return parts.join(", ");
}

// The question a button asked, open: one answered before may not be gone yet.
QInputDialog* asked(WindowFixture& f, const char* name) {
    for (QInputDialog* const ask : f.window().findChildren<QInputDialog*>(QLatin1String(name))) {
        if (ask->isVisible())
            return ask;
    }
    return nullptr;
}

// Keeps what the page shows under the name, as the user answers the question the button asks;
// the name proposed is returned.
QString keep(WindowFixture& f, const char* button, const QString& name) {
    f.click(button);
    QInputDialog* const ask = asked(f, "KeepName");
    if (!ask)
        return {};
    const QString proposed = ask->textValue();
    ask->setTextValue(name);
    ask->accept();
    return proposed;
}

// The board page's kept designs, a row each: name, page, resistors, key figures.
QList<QStringList> boardRows(WindowFixture& f) {
    f.showPage("board");
    QTableWidget* const kept = table(f, "BoardKept");
    QList<QStringList> rows;
    for (int row = 0; row < kept->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kept->columnCount(); ++column)
            cells << kept->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

// The divider's worked example changed to a chain of its own.

} // namespace

void TestKeptDesigns::aKeptDesignIsListedWithWhatItsRowShows_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<Figures>("figures");
    addRow("divider design", QByteArray("design"), QStringLiteral("Divider design"),
           QByteArray("DesignTable"), QByteArray("DesignKeep"),
           Figures{{"U3", "U3 guaranteed"}, {"U4", "U4 guaranteed"}});
    addRow("trip points", QByteArray("trips"), QStringLiteral("Feedback and trip points"),
           QByteArray("TripsTable"), QByteArray("TripsKeep"),
           Figures{{"Trip 1", "Trip 1 guaranteed"}});
    addRow("ADC input", QByteArray("adc"), QStringLiteral("ADC input"), QByteArray("AdcTable"),
           QByteArray("AdcKeep"), Figures{{"Tap at end", "Tap at end"}});
}

// The row the user stands on, not the first, is the one kept; its figures on the board page are
// the model's for the kept inputs, which are the row's own.
void TestKeptDesigns::aKeptDesignIsListedWithWhatItsRowShows() {
    QFETCH(QByteArray, page);
    QFETCH(QString, title);
    QFETCH(QByteArray, results);
    QFETCH(QByteArray, button);
    QFETCH(Figures, figures);
    WindowFixture f;
    f.showPage(page.constData());
    QTableWidget* const designs = table(f, results.constData());
    QTRY_VERIFY_WITH_TIMEOUT(designs->rowCount() > 2, Patience);
    designs->setFocus();
    designs->setCurrentCell(2, 0);
    QStringList shown;
    for (const auto& [label, header] : figures)
        shown << label + u' ' + cell(designs, 2, header);
    QCOMPARE(keep(f, button.constData(), QStringLiteral("Kept one")), title + QStringLiteral(" 1"));
    QTRY_VERIFY(f.window().windowTitle().endsWith(u'*'));
    QCOMPARE(boardRows(f), QList<QStringList>({{"Kept one", title, partsOf(designs, 2),
                                                shown.join(QStringLiteral("; "))}}));
    // A name left empty is the one proposed; the next proposal is the next number free.
    f.showPage(page.constData());
    QCOMPARE(keep(f, button.constData(), QString()), title + QStringLiteral(" 1"));
    QCOMPARE(keep(f, button.constData(), QStringLiteral("Another")), title + QStringLiteral(" 2"));
    const QList<QStringList> rows = boardRows(f);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].front(), title + QStringLiteral(" 1"));
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestKeptDesigns::openPutsTheInputsBackAndMarksTheRow_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("results"); // empty for a page without results
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("changed");
    addRow("divider design", QByteArray("design"), QByteArray("DesignKeep"),
           QByteArray("DesignTable"), QByteArray("DesignU1"), QStringLiteral("24"));
    addRow("trip points", QByteArray("trips"), QByteArray("TripsKeep"), QByteArray("TripsTable"),
           QByteArray("Trip1Supply"), QStringLiteral("12"));
    addRow("ADC input", QByteArray("adc"), QByteArray("AdcKeep"), QByteArray("AdcTable"),
           QByteArray("AdcInputMax"), QStringLiteral("20"));
    addRow("voltage divider", QByteArray("divider"), QByteArray("DividerKeep"), QByteArray(),
           QByteArray("EdR3"), QStringLiteral("4k7"));
}

void TestKeptDesigns::openPutsTheInputsBackAndMarksTheRow() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, results);
    QFETCH(QByteArray, field);
    QFETCH(QString, changed);
    WindowFixture f;
    const int row = results.isEmpty() ? -1 : 3;
    QTableWidget* const designs = results.isEmpty() ? nullptr : table(f, results.constData());
    if (designs) {
        f.showPage(page.constData());
        QTRY_VERIFY_WITH_TIMEOUT(designs->rowCount() > row, Patience);
        designs->setFocus();
        designs->setCurrentCell(row, 0);
    } else {
        f.recalculateDivider();
    }
    const QString kept = f.text(field.constData());
    const QString parts = designs ? partsOf(designs, row) : QString();
    const QString tap = f.text("EdU3");
    keep(f, button.constData(), QStringLiteral("Kept"));
    f.retype(field.constData(), changed);
    if (designs)
        QTRY_VERIFY_WITH_TIMEOUT(designs->isEnabled() && partsOf(designs, row) != parts, Patience);

    f.showPage("board");
    table(f, "BoardKept")->setFocus();
    table(f, "BoardKept")->setCurrentCell(0, 0);
    f.click("BoardOpen");
    QCOMPARE(f.currentPage(), QString::fromLatin1(page));
    QCOMPARE(f.text(field.constData()), kept);
    // The focus goes where the design is, on the row once it is there.
    if (designs) {
        QTRY_VERIFY_WITH_TIMEOUT(designs->isEnabled() && partsOf(designs, row) == parts, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(designs->selectionModel()->selectedRows().value(0).row(), row,
                                  Patience);
        QCOMPARE(f.window().focusWidget(), designs);
        QCOMPARE(designs->currentRow(), row);
    } else {
        QCOMPARE(f.text("EdU3"), tap);
        QCOMPARE(f.window().focusWidget(), f.find("EdR1"));
    }
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestKeptDesigns::renameAndRemoveChangeTheBoard() {
    WindowFixture f;
    f.recalculateDivider();
    keep(f, "DividerKeep", QStringLiteral("Sense"));
    f.retype("EdR1", "47k");
    keep(f, "DividerKeep", QStringLiteral("Bias"));
    f.showPage("board");
    QTableWidget* const kept = table(f, "BoardKept");
    kept->setFocus();
    kept->setCurrentCell(1, 0);
    f.click("BoardRename");
    QInputDialog* const ask = asked(f, "RenameKept");
    QVERIFY(ask);
    QCOMPARE(ask->textValue(), "Bias");
    ask->setTextValue(QStringLiteral("  Bias 3V3 "));
    ask->accept();
    QCOMPARE(kept->item(1, 0)->text(), "Bias 3V3");
    QCOMPARE(kept->selectionModel()->selectedRows().value(0).row(), 1);
    kept->setCurrentCell(0, 0);
    f.click("BoardRemove");
    QCOMPARE(kept->rowCount(), 1);
    QCOMPARE(kept->item(0, 0)->text(), "Bias 3V3");
    QCOMPARE(kept->item(0, 2)->text(), "47k, 10k, 10k");
    f.click("BoardRemove");
    QCOMPARE(kept->rowCount(), 0);
    QVERIFY(!f.find<QAbstractButton>("BoardOpen")->isEnabled());
    QVERIFY(!f.find<QAbstractButton>("BoardCopy")->isEnabled());
    QCOMPARE(f.takeFaults(), QStringList());
}

// 5 V across 10k, 10k, 10k: 277.78 µW in each. 12 V across 10k, 4k7, 10k: 2.3603 mW in each 10k.
// The design page's first design, 12 V across 10k, 2k4, 4k7: 4.9246 mW in its 10k.
void TestKeptDesigns::theBillCountsEachValueWithItsLargestPower() {
    WindowFixture f;
    // The largest first, so that neither the first nor the last kept stands for all.
    f.recalculateDivider();
    f.enterChain({"12", "0", "10k", "0", "4k7", "0", "10k"});
    keep(f, "DividerKeep", QStringLiteral("B"));
    f.recalculateDivider();
    f.enterChain({"5", "0", "10k", "0", "10k", "0", "10k"});
    keep(f, "DividerKeep", QStringLiteral("A"));
    f.showPage("board");
    QTableWidget* const bill = table(f, "BoardBill");
    QCOMPARE(bill->rowCount(), 2);
    QCOMPARE(cell(bill, 0, "Value") + ' ' + cell(bill, 0, "Count"), "4k7 1");
    QCOMPARE(cell(bill, 1, "Value") + ' ' + cell(bill, 1, "Count"), "10k 5");
    QCOMPARE(cell(bill, 1, "Largest power"), QString::fromUtf8("2.3603 mW"));

    f.showPage("design");
    QTRY_COMPARE_WITH_TIMEOUT(partsOf(table(f, "DesignTable"), 0), "10k, 2k4, 4k7", Patience);
    keep(f, "DesignKeep", QStringLiteral("C"));
    f.showPage("board");
    f.click("BoardCopy");
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], "Value\tCount\tLargest power (mW)");
    QCOMPARE(lines[1].section(u'\t', 0, 1), "2k4\t1");
    QCOMPARE(lines[2].section(u'\t', 0, 1), "4k7\t2");
    QCOMPARE(lines[3].section(u'\t', 0, 1), "10k\t6");
    const double largest = lines[3].section(u'\t', 2).toDouble();
    QVERIFY2(qAbs(largest - 4.92459) < 1e-4, qPrintable(lines[3]));
    // Ctrl+C on the bill copies the same.
    QGuiApplication::clipboard()->clear();
    f.window().activateWindow(); // which the questions answered took from it
    bill->setFocus();
    QTRY_VERIFY(bill->hasFocus());
    QTest::keyClick(bill, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts), lines);
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestKeptDesigns::keptDesignsGoThroughSavingAndOpening() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psu.voltmere"));
    WindowFixture f;
    f.showPage("design");
    QTableWidget* const designs = table(f, "DesignTable");
    QTRY_VERIFY_WITH_TIMEOUT(designs->rowCount() > 1, Patience);
    designs->setFocus();
    designs->setCurrentCell(1, 0);
    keep(f, "DesignKeep", QStringLiteral("FB 5V"));
    f.recalculateDivider();
    f.enterChain({"24", "0", "100k", "0", "4k7", "0", "10k"});
    keep(f, "DividerKeep", QStringLiteral("Sense"));
    const QList<QStringList> before = boardRows(f);
    QCOMPARE(before.size(), 2);
    QVERIFY(f.window().board().saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY2(saved.contains(R"("name": "FB 5V")") && saved.contains(R"("row": 1)") &&
                 saved.contains(R"("page": "design")") && saved.contains(R"("R3": "4k7")"),
             saved.constData());

    f.restart();
    QVERIFY(f.window().board().open(path));
    QCOMPARE(boardRows(f), before);
    QTRY_COMPARE(f.window().windowTitle(), QStringLiteral("psu.voltmere – Voltmere"));
    // A new board has none.
    f.window().board().newBoard();
    QCOMPARE(boardRows(f), QList<QStringList>());
    QCOMPARE(f.takeFaults(), QStringList());
}

QTEST_MAIN(TestKeptDesigns)
#include "tst_keptdesigns.moc"
