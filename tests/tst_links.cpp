// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinkLabel.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QTest>

// The info page's links open their addresses through the system, once per click.
class TestLinks : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

private slots:
    void init();
    void cleanup();
    void clickingALinkOpensItsAddress_data();
    void clickingALinkOpensItsAddress();
    void enterOpensTheFocusedLink();
    void tabDoesNotReachTheLinks();
    void clickBesideTheTextOpensNothing();
    void doubleQuotesAreEncoded();
    void onlyALinkLabelOpens();
    void screenReadersFollowALink();

private:
    QStringList opened;
};

void TestLinks::init() {
    opened.clear();
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
}

void TestLinks::cleanup() {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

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
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(opened, QStringList{address});
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(opened, QStringList({address, address}));
    QCOMPARE(f.status(), "Ola");
}

void TestLinks::enterOpensTheFocusedLink() {
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel4");
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(opened, QStringList({"https://platformio.org/", "https://platformio.org/"}));
}

void TestLinks::tabDoesNotReachTheLinks() {
    WindowFixture f;
    for (int i = 1; i <= 6; ++i) {
        const QByteArray name = "LinkLabel" + QByteArray::number(i);
        QVERIFY(!(f.find<LinkLabel>(name.constData())->focusPolicy() & Qt::TabFocus));
    }
}

void TestLinks::clickBesideTheTextOpensNothing() {
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel6");
    QWidget* const page = link->parentWidget();
    QTest::mouseClick(page, Qt::LeftButton, {}, link->geometry().topRight() + QPoint(20, 18));
    QTest::mouseClick(page, Qt::LeftButton, {}, link->geometry().topLeft() - QPoint(20, 0));
    QCOMPARE(opened, QStringList());
}

void TestLinks::doubleQuotesAreEncoded() {
    WindowFixture f;
    LinkLabel* const link = f.find<LinkLabel>("LinkLabel1");
    emit link->linkActivated(R"(https://example.org/a"b"c)");
    emit link->linkActivated("https://example.org/plain");
    QCOMPARE(opened, QStringList({"https://example.org/a%22b%22c", "https://example.org/plain"}));
}

void TestLinks::onlyALinkLabelOpens() {
    WindowFixture f;
    f.window().LinkLabel1LinkClick("https://example.org/");
    QCOMPARE(opened, QStringList());
}

void TestLinks::screenReadersFollowALink() {
    WindowFixture f;
    QAccessibleInterface* const link =
        QAccessible::queryAccessibleInterface(f.find<LinkLabel>("LinkLabel5"));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), "MS Visual Studio Code");
    QAccessibleActionInterface* const actions = link->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened, QStringList{"https://code.visualstudio.com/"});
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
