// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InfoPage.h"
#include "LinkLabel.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QTest>

// The info page's links open their addresses through the system, once per click.
class TestLinks : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices calls this through the meta-object, so it has to stay a slot taking one
    // QUrl. The address is recorded fully encoded, which is why a double quote appears as %22 in
    // the comparisons.
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

private slots:
    void init();
    void cleanup();
    void clickingALinkOpensItsAddress_data();
    void clickingALinkOpensItsAddress();
    void keysOpenTheFocusedLink_data();
    void keysOpenTheFocusedLink();
    void tabReachesTheLinksInTheirOrder();
    void clickBesideTheTextOpensNothing();
    void doubleQuotesAreEncoded();
    void onlyALinkLabelOpens();
    void screenReadersFollowALink();

private:
    QStringList opened;
};

// Runs before each test function and each data row, so the counts of opened addresses start from
// zero. While the handlers are set, QDesktopServices hands http and https addresses to open() and
// not to the system's browser.
void TestLinks::init() {
    opened.clear();
    // The slot is named by a string and looked up at run time: renaming open() would still
    // compile, but the clicks would no longer be recorded.
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
}

void TestLinks::cleanup() {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// The tag of each row is also the object name of the label, which the test finds through
// currentDataTag().
void TestLinks::clickingALinkOpensItsAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("LinkLabel1") << "https://www.elektronik-kompendium.de/";
    QTest::newRow("LinkLabel2") << "https://www.mikrocontroller.net/";
    QTest::newRow("LinkLabel3") << "https://all3dp.com/de/";
    QTest::newRow("LinkLabel4") << "https://platformio.org/";
    QTest::newRow("LinkLabel5") << "https://code.visualstudio.com/";
    QTest::newRow("LinkLabel6") << "https://voltmere.example/";
}

void TestLinks::clickingALinkOpensItsAddress() {
    QFETCH(QString, address);
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>(QTest::currentDataTag());
    QCOMPARE(link->height(), 37);
    QVERIFY(link->sizeHint().width() <= link->width());
    // The point lies 10 px from the left edge, where the text begins, and at half height: 37 / 2
    // gives 18.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(opened, QStringList{address});
    // A second click has to add exactly one more entry, which rules out both a link that opens
    // twice and one that works only once.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(opened, QStringList({address, address}));
    QCOMPARE(f.status(), "Ola");
}

void TestLinks::keysOpenTheFocusedLink_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    addRow("Return", int(Qt::Key_Return), int(Qt::NoModifier), true);
    // The keypad's Enter arrives with KeypadModifier set, so a link that demanded no modifier at
    // all would miss it.
    addRow("keypad Enter", int(Qt::Key_Enter), int(Qt::KeypadModifier), true);
    addRow("Space", int(Qt::Key_Space), int(Qt::NoModifier), true);
    addRow("Ctrl+Space", int(Qt::Key_Space), int(Qt::ControlModifier), false);
    addRow("a letter", int(Qt::Key_A), int(Qt::NoModifier), false);
}

void TestLinks::keysOpenTheFocusedLink() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel4");
    // The click gives the link the focus but also opens it, so one address is already recorded
    // before the key is pressed. Hence 2 for a key that opens and 1 for a key that does not.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(opened.size(), opens ? 2 : 1);
    QCOMPARE(opened.back(), "https://platformio.org/");
}

void TestLinks::tabReachesTheLinksInTheirOrder() {
    WindowFixture f;
    f.showPage("info");
    // A QTabWidget passes its focus on to its tab bar, so the first Tab leaves the bar for the
    // page. Six links and the way back to the bar make the seven steps.
    f.find<QWidget>("PageControl1")->setFocus();
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        // The key goes to whichever widget has the focus at that moment, so each step starts where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"LinkLabel1", "LinkLabel2", "LinkLabel3", "LinkLabel4",
                                   "LinkLabel5", "LinkLabel6", "qt_tabwidget_tabbar"}));
}

void TestLinks::clickBesideTheTextOpensNothing() {
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel6");
    QWidget* const page = link->parentWidget();
    // geometry() is in the coordinates of the parent, the same ones mouseClick() takes for the
    // page. The first point is 20 px right of the label, the second 20 px left of it.
    QTest::mouseClick(page, Qt::LeftButton, {}, link->geometry().topRight() + QPoint(20, 18));
    QTest::mouseClick(page, Qt::LeftButton, {}, link->geometry().topLeft() - QPoint(20, 0));
    QCOMPARE(opened, QStringList());
}

void TestLinks::doubleQuotesAreEncoded() {
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel1");
    // The signal is emitted directly, so that an address none of the labels carries can be tried.
    emit link->linkActivated(R"(https://example.org/a"b"c)");
    emit link->linkActivated("https://example.org/plain");
    QCOMPARE(opened, QStringList({"https://example.org/a%22b%22c", "https://example.org/plain"}));
}

void TestLinks::onlyALinkLabelOpens() {
    WindowFixture f;
    // Called as a plain function and not through a signal, the slot has no sender() to find a
    // label by.
    f.find<InfoPage>("TabSheet3")->LinkLabel1LinkClick("https://example.org/");
    QCOMPARE(opened, QStringList());
}

void TestLinks::screenReadersFollowALink() {
    WindowFixture f;
    QAccessibleInterface* const link =
        QAccessible::queryAccessibleInterface(f.find<LinkLabel>("LinkLabel5"));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), "MS Visual Studio Code");
    QCOMPARE(link->text(QAccessible::Description), "https://code.visualstudio.com/");
    QAccessibleActionInterface* const actions = link->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action is what assistive software triggers; no mouse or key event is involved.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened, QStringList{"https://code.visualstudio.com/"});
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below.
QTEST_MAIN(TestLinks)
#include "tst_links.moc"
