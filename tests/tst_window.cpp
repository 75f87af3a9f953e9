// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabeledEdit.h"
#include "Patience.h"
#include "PictureBox.h"
#include "ValueListsDialog.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Drives the program's main window the way a user would, with clicks, keystrokes and page changes,
// and compares what its controls then show. Each test builds a window of its own, through
// WindowFixture or in one case directly, so field contents do not carry over from one test to the
// next. The palette and the default locale belong to the application instead, so the screenshot
// test puts the palette back at its end. Controls are looked up by object name, and these names
// therefore tie the tests to the layout. Searches run in the background, so their tables are
// awaited and not read at once.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheInfoPageWithNothingCalculated();
    void switchingPagesRunsNoHandler();
    void ctrlTabTurnsThePageFromEveryControl();
    // Qt Test pairs this slot with the next one by its _data suffix: it runs first to fill the
    // table, and the test then runs once for each row.
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void labelsSitAboveTheirFields();
    void windowHasFixedSizeAndTitle();
    void tabOrderFollowsTheLayout();
    void button1PutsItsTextIntoEdit1();
    void faultBoxIsModalCriticalWithTheTitle();
    void picturesAreReadWhenTheirPageIsFirstShown();
    void screenshotsOfEveryPage();
    void closingEndsTheProgramWithZero();
    void thePagesInputsGoToAWorkbookAndBack();
};

void TestWindow::startsOnTheInfoPageWithNothingCalculated() {
    WindowFixture f;
    QCOMPARE(f.find<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabSheet3");
    QCOMPARE(f.find<QLabel>("SpLaMain")->text(), "Values");
    QCOMPARE(f.status(), "Ola");
    QCOMPARE(f.find<QLabel>("SpLaItem2")->text(), "Ola");
    const std::pair<const char*, const char*> defaults[] = {
        {"EdU1", "5"},      {"EdU2", "0"},      {"EdR1", "39000"}, {"EdR2", "0"},
        {"EdR3", "10000"},  {"EdR4", "0"},      {"EdR5", "10000"}, {"EdIquerMin", ""},
        {"EdIquerMax", ""}, {"EdU3", ""},       {"EdU4", ""},      {"EdUGes", ""},
        {"edR1Helper", ""}, {"edR5Helper", ""}, {"edRp1", "100"},  {"edRp2", "100"},
        {"edRp3", "100"},   {"edRp4", "100"},   {"edResult", ""},  {"edRy", ""},
        {"Edit1", "Edit1"}};
    // Base is the palette role for the background of entry fields, so a field that starts out
    // coloured as a warning or a result fails the comparison below.
    const QColor window = QApplication::palette().color(QPalette::Base);
    for (const auto& [name, text] : defaults) {
        QCOMPARE(f.text(name), QString(text));
        QCOMPARE(f.color(name), window);
    }
    QVERIFY(f.find<QRadioButton>("RaBuResult")->isChecked());
    QVERIFY(!f.find<QRadioButton>("RaBuR1")->isChecked());
    QVERIFY(f.find("edRp1")->isEnabled());
    // Building the window must not have reported a fault either; the comparison is with an empty
    // list.
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestWindow::switchingPagesRunsNoHandler() {
    WindowFixture f;
    f.showPage("parallel");
    f.showPage("divider");
    f.showPage("info");
    // Had a page change started a calculation, its traces would show here: a different status
    // text, or something in the two result fields that start out empty.
    QCOMPARE(f.status(), "Ola");
    QCOMPARE(f.text("EdU3"), "");
    QCOMPARE(f.text("edResult"), "");
}

// Lists take Ctrl+Tab for a letter to search by, so a keyboard user once stayed on the page.
void TestWindow::ctrlTabTurnsThePageFromEveryControl() {
    WindowFixture f;
    auto* const pages = f.find<QTabWidget>("PageControl1");
    for (const PageEntry& page : PageEntries)
        f.showPage(page.name); // every page built, so every control is there
    // Taken after the loop above, so the wrap-around below is computed with the final number of
    // pages.
    const int count = pages->count();
    for (int index = 0; index < count; ++index) {
        // findChildren goes down through all levels, so it also returns labels and the inner parts
        // of compound widgets. The focus policy check below drops those that cannot take the
        // keyboard.
        for (QWidget* const control : pages->widget(index)->findChildren<QWidget*>()) {
            // The previous control's checks left the tabs on another page. Without going back
            // first, isVisible() would be false for the controls here and they would be skipped
            // without a test.
            pages->setCurrentIndex(index);
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
                !control->isEnabled())
                continue;
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
            // The pages form a ring. With 4 pages, index 3 goes on to (3 + 1) % 4 = 0.
            QVERIFY2(pages->currentIndex() == (index + 1) % count,
                     qPrintable(control->objectName() + " kept Ctrl+Tab"));
            pages->setCurrentIndex(index);
            control->setFocus();
            // Qt delivers Shift+Tab as Key_Backtab with Shift still set, so the backward turn
            // needs both the other key and the modifier.
            QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            // Adding count keeps the left operand from going negative, as -1 % 4 is -1 in C++.
            // With 4 pages, index 0 goes back to (0 + 4 - 1) % 4 = 3.
            QVERIFY2(pages->currentIndex() == (index + count - 1) % count,
                     qPrintable(control->objectName() + " kept Ctrl+Shift+Tab"));
        }
    }
}

void TestWindow::controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("tag");

    // The row's name doubles as the object name of the control, which the test reads back through
    // currentDataTag(). A row without a tag gets -1, which turns the tag comparison off.
    const auto row = [](const char* name, const char* parent, QRect geometry, int tag = -1) {
        QTest::newRow(name) << parent << geometry << tag;
    };
    // Rectangles are x, y, width, height in pixels relative to the named parent, not to the
    // window.
    row("Image2", "MyPanel1", {80, 40, 593, 281});
    row("Image3", "MyPanel1", {440, 280, 257, 73});
    row("RadioGroup1", "MyPanel1", {249, 350, 216, 139});
    row("edRp1", "MyPanel1", {104, 350, 121, 21}, 5);
    row("edRp2", "MyPanel1", {104, 399, 121, 21}, 5);
    row("edRp3", "MyPanel1", {104, 450, 121, 21}, 5);
    row("edRp4", "MyPanel1", {104, 500, 121, 21}, 5);
    row("BuSumme", "MyPanel1", {104, 590, 121, 41});
    row("edResult", "MyPanel1", {104, 550, 121, 21}, 5);
    row("RaBuResult", "MyPanel1", {264, 378, 113, 17});
    row("RaBuR1", "MyPanel1", {264, 401, 113, 17});
    row("edRy", "MyPanel1", {264, 450, 121, 21}, 5);
    row("Button1", "MyPanel1", {544, 536, 75, 25});
    row("Edit1", "MyPanel1", {512, 450, 121, 21}, 5);
    row("Image1", "TabSheet2", {155, 81, 363, 385});
    row("EdU1", "TabSheet2", {114, 54, 88, 21}, 2);
    row("EdUGes", "TabSheet2", {262, 54, 88, 21}, 2);
    row("EdR1", "TabSheet2", {42, 133, 88, 21}, 1);
    row("EdR2", "TabSheet2", {42, 201, 88, 21}, 1);
    row("EdR3", "TabSheet2", {42, 268, 88, 21}, 1);
    row("EdR4", "TabSheet2", {42, 338, 88, 21}, 1);
    row("EdR5", "TabSheet2", {42, 404, 88, 21}, 1);
    row("EdU2", "TabSheet2", {114, 488, 88, 21}, 2);
    row("EdIquerMin", "TabSheet2", {262, 488, 88, 21}, 3);
    row("EdIquerMax", "TabSheet2", {262, 532, 88, 21}, 3);
    row("EdU3", "TabSheet2", {399, 176, 80, 21}, 1);
    row("EdU4", "TabSheet2", {399, 338, 80, 21}, 1);
    // A tag of 0 is a real expectation and is compared, unlike the -1 of the rows that leave it
    // out.
    row("edR1Helper", "TabSheet2", {500, 176, 80, 21}, 0);
    row("edR5Helper", "TabSheet2", {500, 338, 80, 21}, 0);
    row("SpeedButton1", "TabSheet2", {586, 176, 23, 22});
    row("SpeedButton2", "TabSheet2", {586, 337, 23, 22});
    row("LinkLabel1", "TabSheet3", {184, 160, 318, 37});
    row("LinkLabel2", "TabSheet3", {184, 240, 297, 37});
    row("LinkLabel3", "TabSheet3", {184, 320, 279, 37});
    row("LinkLabel4", "TabSheet3", {184, 392, 328, 37});
    row("LinkLabel5", "TabSheet3", {184, 472, 305, 37});
    row("LinkLabel6", "TabSheet3", {184, 592, 188, 37});
}

void TestWindow::controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(int, tag);
    WindowFixture f;
    // No page is shown first: position, size and tag have to be right as soon as the window
    // exists.
    const QWidget* const control = f.find<QWidget>(QTest::currentDataTag());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.width() >= 0)
        QCOMPARE(control->size(), geometry.size());
    else
        QCOMPARE(control->height(), geometry.height());
    if (tag >= 0)
        QCOMPARE(control->property("Tag").toInt(), tag);
}

void TestWindow::labelsSitAboveTheirFields() {
    WindowFixture f;
    // A caption is sized when its page is first shown.
    for (const auto& [name, page] : {std::pair{"EdR1", "divider"},
                                     {"EdU3", "divider"},
                                     {"edRy", "parallel"},
                                     {"edRp4", "parallel"}}) {
        f.showPage(page);
        const auto* field = f.find<LabeledEdit>(name);
        const QLabel* label = field->label();
        QCOMPARE(label->parentWidget(), field->parentWidget());
        QCOMPARE(label->x(), field->x());
        // QRect::bottom() is top + height - 1, the last row inside the label, so + 1 gives the
        // first row below it and + 3 is the gap. For EdR1, at y 133, the caption's bottom() must
        // be 129.
        QCOMPARE(label->geometry().bottom() + 1 + 3, field->y());
        // The caption is exactly as wide as its text needs, so a longer text is not cut off at the
        // width of the field.
        QCOMPARE(label->width(), label->sizeHint().width());
    }
    QCOMPARE(f.find<LabeledEdit>("EdU3")->labelText(), "UR3 + UR4 + UR5");
    QCOMPARE(f.find<LabeledEdit>("edRy")->labelText(), "1/Ry = 1/Res  - (1/R1 + 1 /R2)");
    // A disabled field disables its caption with it.
    f.find("edRp1")->setEnabled(false);
    QVERIFY(!f.find<LabeledEdit>("edRp1")->label()->isEnabled());
}

void TestWindow::windowHasFixedSizeAndTitle() {
    WindowFixture f;
    QCOMPARE(f.window().windowTitle(), "Voltmere");
    // The layout's 844 pixels, and the menu bar above them.
    QCOMPARE(f.window().size(), QSize(771, 844 + f.window().menuBar()->height()));
    QCOMPARE(f.window().centralWidget()->y(), f.window().menuBar()->height());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(f.window().minimumSize(), f.window().maximumSize());
    QVERIFY(!f.window().statusBar()->isSizeGripEnabled());
    QCOMPARE(f.find<QStatusBar>("SpTBXStatusBar")->height(), 25);
    // The tabs start at the top of the central widget, and their 819 pixels plus the status bar's
    // 25 make up the 844 checked above.
    QCOMPARE(f.find<QTabWidget>("PageControl1")->geometry(), QRect(0, 0, 771, 819));
    const QTabWidget* pages = f.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(0), "Parallel Resistors");
    QCOMPARE(pages->tabText(1), "Voltage divider");
    QCOMPARE(pages->tabText(2), "Info Page");
    // The copy buttons take no focus from a click, as their handlers move it into the field.
    QCOMPARE(f.find<QToolButton>("SpeedButton1")->focusPolicy(), Qt::TabFocus);
    // The ampersand is part of the stored text: Qt draws the G as the mnemonic, and Alt+G presses
    // the button.
    QCOMPARE(f.find<QAbstractButton>("BuSumme")->text(), "&Go");
}

void TestWindow::tabOrderFollowsTheLayout() {
    WindowFixture f;
    // Widgets on a hidden page cannot hold the focus and are left out of the Tab chain, so the
    // page has to be up before the walk starts.
    f.showPage("divider");
    QWidget* field = f.find("EdR1");
    field->setFocus();
    QStringList visited;
    // The name is noted before Tab is pressed, so the first entry is EdR1 itself. Thirteen rounds
    // give the thirteen names below, and where the last Tab leads is not compared.
    for (int i = 0; i < 13; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The order is neither that of the positions nor of the names: the R column comes before EdU1,
    // and EdU4 before EdU3.
    QCOMPARE(visited,
             QStringList({"EdR1", "EdR2", "EdR3", "EdR4", "EdR5", "EdU1", "EdU2", "EdIquerMin",
                          "EdIquerMax", "EdU4", "EdU3", "EdUGes", "edR1Helper"}));
}

void TestWindow::button1PutsItsTextIntoEdit1() {
    WindowFixture f;
    f.showPage("parallel");
    QLineEdit* const edit = f.find("Edit1");
    // The second round starts with "Vantor Rulesxyz" in the field, so it shows that the button
    // replaces the text and does not add to it.
    for (int round = 0; round < 2; ++round) {
        f.click("Button1");
        QCOMPARE(edit->text(), "Vantor Rules");
        QCOMPARE(QApplication::focusWidget(), edit);
        // 12 is the length of "Vantor Rules", so the cursor stands behind the last letter.
        QCOMPARE(edit->cursorPosition(), 12);
        QVERIFY(!edit->hasSelectedText());
        // With the cursor at the end and nothing selected, these letters land behind the text,
        // which leaves the field changed for the next round.
        QTest::keyClicks(edit, "xyz");
    }
    QCOMPARE(f.status(), "Ola");
}

void TestWindow::faultBoxIsModalCriticalWithTheTitle() {
    // The one test that lets the real box come up, and closes it.
    QLocale::setDefault(WindowFixture::english());
    TFormADC window;
    window.showPage(Page::Divider);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Patience));
    QString seen;
    // The message box blocks the setText() that causes it, so it has to be answered from inside
    // its own event loop. A zero timer set beforehand fires once that loop runs.
    QTimer::singleShot(0, [&seen] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The four properties go into one string, so a single comparison covers them; the last two
        // are 1 when the icon is Critical and when Ok is the sole button.
        seen = QStringList{box->windowTitle(), box->text(),
                           QString::number(box->icon() == QMessageBox::Critical),
                           QString::number(box->standardButtons() == QMessageBox::Ok)}
                   .join('|');
        // Ends the box's event loop, which lets the setText() that is waiting on it return.
        box->button(QMessageBox::Ok)->click();
    });
    const auto field = [&window](const char* name) { return window.findChild<QLineEdit*>(name); };
    field("EdR1")->setText("0");
    field("EdR3")->setText("0");
    // Read after the two edits that still calculate, so this is the last result before the
    // division fails.
    const QString current = field("EdIquerMin")->text();
    // With R5 still at 10000 the sum of the resistors is not zero, so no box may have come up yet.
    QVERIFY(seen.isEmpty());
    // EdR2 and EdR4 start at 0, so this takes away the last resistance and the current's divisor
    // becomes zero.
    field("EdR5")->setText("0");
    QCOMPARE(seen, "Voltmere|Gleitkommadivision durch Null.|1|1");
    // A failed calculation leaves the earlier result standing instead of clearing it or writing
    // half of a new one.
    QCOMPARE(field("EdIquerMin")->text(), current);
}

void TestWindow::picturesAreReadWhenTheirPageIsFirstShown() {
    WindowFixture f;
    for (const char* name : {"Image1", "Image2", "Image3"})
        QVERIFY(f.find<PictureBox>(name)->shown().isNull());
    f.showPage("parallel");
    QCOMPARE(f.find<PictureBox>("Image2")->shown().size(), QSize(593, 281));
    QCOMPARE(f.find<PictureBox>("Image3")->shown().size(), QSize(257, 73));
    // Showing one page must not load the pictures of another.
    QVERIFY(f.find<PictureBox>("Image1")->shown().isNull());
    f.showPage("divider");
    // This is the size of the picture itself, smaller than the 363 by 385 control that holds it.
    QCOMPARE(f.find<PictureBox>("Image1")->shown().size(), QSize(308, 378));
    // The divider's white background ends where the picture does.
    const QImage divider = f.find<PictureBox>("Image1")->shown().toImage();
    // Pixel coordinates count from 0, so (307, 377) is the bottom right corner of the 308 by 378
    // picture.
    QCOMPARE(divider.pixelColor(307, 377), QColor(Qt::white));
}

void TestWindow::screenshotsOfEveryPage() {
    const QDir artifacts(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(artifacts.mkpath("."));
    // Kept for the end of the test, as setPalette() acts on the whole application and would
    // otherwise colour the tests that follow.
    const QPalette system = QApplication::palette();
    for (const QString& look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The dark palette is set before the fixture builds its window, so the controls are
        // created under it. The light round runs with the palette the application already has.
        if (look == "dark")
            QApplication::setPalette(WindowFixture::darkPalette());
        WindowFixture f;
        // Each page as a user sees it after working on it.
        f.showPage("parallel");
        f.retype("edRp3", "4.7k");
        f.click("RaBuR1");
        f.retype("edResult", "45");
        f.click("BuSumme");
        f.showPage("divider");
        f.retype("EdU1", "12");
        // The design page's worked example: trimmers that trim, under conditions.
        f.showPage("design");
        for (const auto& [name, text] :
             {std::pair("DesignU1", "24"), std::pair("DesignU3", "10"),
              std::pair("DesignU4", "2.5"), std::pair("DesignCurrentMin", "0.5"),
              std::pair("DesignCurrentMax", "2"), std::pair("ConditionTemperatureMin", "-20"),
              std::pair("ConditionTemperatureMax", "70"),
              std::pair("ConditionLoad4CurrentMax", "1")})
            f.retype(name, QString::fromUtf8(text));
        f.find<QComboBox>("DesignSeries")->setCurrentText("E24");
        // The plus-minus sign takes more than one byte in UTF-8, so the text is decoded explicitly
        // to match the entry in the list.
        f.find<QComboBox>("ConditionSupply")->setCurrentText(QString::fromUtf8("±2 %"));
        f.find<QComboBox>("ConditionTempco")->setCurrentText("50 ppm/K");
        f.find<QComboBox>("DesignTrimmers")->setCurrentText(QString::fromUtf8("±10 %"));
        // A trimmed search with the 80-bit type in software under an emulator takes seconds.
        const auto* const designs = f.find<QTableWidget>("DesignTable");
        // Rows alone would not do: the wait also asks for column 5 to be visible, so a result that
        // still hides it does not end the wait early. The limit is two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(designs->rowCount() > 0 && !designs->isColumnHidden(5), 120000);
        const char* const pages[] = {"parallel", "divider", "info", "design"};
        for (int page = 0; page < 4; ++page) {
            f.showPage(pages[page]);
            QCoreApplication::sendPostedEvents(); // the layouts that follow the new texts
            const QString file = artifacts.filePath(QString("%1-%2.png").arg(pages[page], look));
            QVERIFY(f.window().grab().save(file));
        }
        // The trips page from each of its starting points.
        f.showPage("trips");
        auto* const start = f.find<QComboBox>("TripsStartingPoint");
        const auto* const trips = f.find<QTableWidget>("TripsTable");
        // Each kind of goal has columns of its own: one trip, two taps, two trips at one tap (its
        // hysteresis and the transient); each has a margin.
        const std::tuple<const char*, const char*, int> points[] = {
            {"feedback", "Regulator feedback", 8},
            {"window", "Undervoltage/overvoltage window", 11},
            {"enable", "Enable pin with hysteresis", 13}};
        for (const auto& [point, item, columns] : points) {
            // The entry is found by its text, so the order of the list does not matter here.
            const int index = start->findText(item);
            start->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated(), which QComboBox keeps for choices made
            // by the user, so the test emits it to set off what a real choice would.
            emit start->activated(index);
            // The table may still hold the rows of the previous starting point; the number of
            // columns tells which kind of goal it now shows.
            QTRY_VERIFY_WITH_TIMEOUT(trips->rowCount() > 0 && trips->columnCount() == columns,
                                     120000);
            QCoreApplication::sendPostedEvents();
            const QString file =
                artifacts.filePath(QString("trips-%1-%2.png").arg(point, look));
            QVERIFY(f.window().grab().save(file));
        }
        // The ADC input page from each of its starting points; the filtered input has columns of
        // its own.
        f.showPage("adc");
        auto* const adcStart = f.find<QComboBox>("AdcStartingPoint");
        const auto* const adcs = f.find<QTableWidget>("AdcTable");
        // The first two points both have 12 columns, so the column count cannot tell their results
        // apart, and the best design has to be compared as well.
        const std::pair<const char*, int> adcPoints[] = {
            {"battery", 12}, {"monitor", 12}, {"industrial", 13}};
        // Each point's best design differs from the one before, which the table shows until
        // the new search is done.
        QString before;
        // The first two cells of the top row, joined, stand for the best design. An empty table
        // gives an empty string, and so does the start value of before, so the first round accepts
        // whatever design has text there.
        const auto best = [adcs] {
            return adcs->rowCount() > 0 ? adcs->item(0, 0)->text() + adcs->item(0, 1)->text()
                                        : QString();
        };
        for (int index = 0; index < 3; ++index) {
            adcStart->setCurrentIndex(index);
            emit adcStart->activated(index);
            QTRY_VERIFY_WITH_TIMEOUT(adcs->rowCount() > 0 &&
                                         adcs->columnCount() == adcPoints[index].second &&
                                         best() != before,
                                     120000);
            // Stored once the wait has succeeded, so the next round waits for a design other than
            // this one.
            before = best();
            QCoreApplication::sendPostedEvents();
            const QString file =
                artifacts.filePath(QString("adc-%1-%2.png").arg(adcPoints[index].first, look));
            QVERIFY(f.window().grab().save(file));
        }
        // The board page with two designs kept: the design page's trimmed one and a chain.
        for (const auto& [page, button, name] :
             {std::tuple("design", "DesignKeep", "Bias 10 V, 2.5 V"),
              std::tuple("divider", "DividerKeep", "Sense 12 V")}) {
            f.showPage(page);
            f.click(button);
            QInputDialog* ask = nullptr;
            // The dialog of the first round may still exist as a hidden child of the window, so
            // the visible one is picked. It can be found here because the click returns while the
            // dialog is still open.
            for (QInputDialog* const open : f.window().findChildren<QInputDialog*>()) {
                if (open->isVisible())
                    ask = open;
            }
            QVERIFY(ask);
            ask->setTextValue(QString::fromUtf8(name));
            // Accepting closes the dialog and keeps the design under the name just set, before the
            // next page is shown.
            ask->accept();
        }
        f.showPage("board");
        QCoreApplication::sendPostedEvents();
        QVERIFY(f.window().grab().save(artifacts.filePath(QString("board-%1.png").arg(look))));
        // The value lists' dialog with a lab's drawer in it, reached from the set list.
        f.showPage("divider");
        auto* const sets = f.find<QComboBox>("AidSeries");
        // The choice is made by keyboard in the open popup, so it counts as the user's own: End
        // goes to the last entry, and Return takes it and brings up the dialog.
        sets->showPopup();
        QTest::keyClick(sets->view(), Qt::Key_End);
        QTest::keyClick(sets->view(), Qt::Key_Return);
        auto* const lists = f.window().findChild<ValueListsDialog*>();
        QVERIFY(lists && lists->importText("Lab drawer", "1k 2k2 3k3 4k7 6k8 10k 22k 47k 100k"));
        QVERIFY(lists->grab().save(artifacts.filePath(QString("lists-%1.png").arg(look))));
        lists->close();
    }
    // Puts back the palette saved at the start, after the dark round has replaced it.
    QApplication::setPalette(system);
}

void TestWindow::closingEndsTheProgramWithZero() {
    WindowFixture f;
    f.showPage("divider");
    f.retype("EdU1", "7");
    // The change asks first, and is discarded.
    f.answerNextBox(QMessageBox::Discard);
    // The zero timer fires once exec() below runs its loop. Closing the window before that would
    // come too early to end the loop, and exec() would go on waiting.
    QTimer::singleShot(0, &f.window(), &QWidget::close);
    // Qt leaves the loop when the last visible window closes, and the 0 is what the program would
    // return to the system.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!f.window().isVisible());
    // Exactly one box came up, with this question; a second one would make the list longer and
    // fail the comparison.
    QCOMPARE(f.takeClosedModals(), QStringList{"Save the changes to the board?"});
}

// The generated main() needs just the declaration of the class, so a method can still be defined
// after it.
QTEST_MAIN(TestWindow)
// What a board file will keep: every page's inputs out of one window into the next, which then
// shows what they give.
void TestWindow::thePagesInputsGoToAWorkbookAndBack() {
    WindowFixture f;
    f.showPage("parallel");
    f.click("RaBuR1");
    // The order matters: the lower-case "ed" names match none of the prefixes tested below, so
    // they are typed on the parallel page that is already up and have to come before the entries
    // that turn the page.
    const std::pair<const char*, const char*> typed[] = {
        {"edRp2", "47"},        {"edRp3", "22k"},
        {"edResult", "25"},     {"EdU1", "12"},
        {"EdR1", "47k"},        {"EdR3", "4k7"},
        {"EdR5", "1k"},         {"AidTrimmerR2Value", "1k"},
        {"TripsOwnR1", "100k"}, {"TripsOwnR5", "10k"},
        {"AdcOwnR1", "100k"},   {"AdcOwnR5", "33k"}};
    for (const auto& [name, text] : typed) {
        // The prefix decides which page to show before typing. The comparison respects case, so
        // "EdR1" goes to the divider page while "edRp2" stays where it is.
        if (QByteArray(name).startsWith("TripsOwn"))
            f.showPage("trips");
        else if (QByteArray(name).startsWith("AdcOwn"))
            f.showPage("adc");
        else if (QByteArray(name).startsWith("Ed") || QByteArray(name).startsWith("Aid"))
            f.showPage("divider");
        f.retype(name, QString::fromLatin1(text));
    }
    const QString current = f.text("EdIquerMin");
    // Keeps the last comparison from passing on two empty fields.
    QVERIFY(!current.isEmpty());
    // The inputs are taken out before restart(), and window() is asked for again afterwards, so
    // nothing here holds on to the first window.
    const Workbook work = f.window().workbook();
    f.restart();
    f.window().openInputs(work);
    // The fields are read without showing their pages again, so openInputs() has to fill those on
    // pages the new window has not shown yet.
    for (const auto& [name, text] : typed)
        QCOMPARE(f.text(name), QString::fromLatin1(text));
    QVERIFY(f.find<QRadioButton>("RaBuR1")->isChecked());
    // This field was not typed but calculated, so the same value shows that the new window has the
    // result as well as the inputs.
    QCOMPARE(f.text("EdIquerMin"), current);
}

#include "tst_window.moc"
