// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "Choices.h"
#include "Page.h"
#include "Patience.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The user's locale is read when the window is made, so it is set before.
std::unique_ptr<TFormADC> windowIn(const QLocale& locale) {
    QLocale::setDefault(locale);
    return std::make_unique<TFormADC>();
}

} // namespace

// An empty text passes, and so does "4,7k"; "1.000,5" fails because points and commas are counted
// together.
bool WindowFixture::isCleanResistorText(const QString& text) {
    const auto isMark = [](QChar c) { return c == u'.' || c == u','; };
    return std::count_if(text.begin(), text.end(), isMark) <= 1 &&
           std::all_of(text.begin(), text.end(), [&](QChar c) {
               return (c >= u'0' && c <= u'9') || QStringLiteral("kKmMrR").contains(c) || isMark(c);
           });
}

// Each character is swapped once in a single pass, so "1,234.5" becomes "1.234,5"; two
// replacements in a row would turn the first marks back. Locales whose decimal point is not a
// comma get the text unchanged.
QString WindowFixture::localized(QString english, const QLocale& locale) {
    if (locale.decimalPoint() == u',') {
        for (QChar& c : english)
            c = c == u'.' ? u',' : c == u',' ? u'.' : c;
    }
    return english;
}

QPalette WindowFixture::darkPalette() {
    const QColor window(53, 53, 53);
    const QColor disabled(127, 127, 127);
    QPalette dark(window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    // setColor() without a group sets the role for all groups, so the disabled grey has to come
    // after the white above or it would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

WindowFixture::WindowFixture(const QLocale& locale) {
    // What the program remembers goes to a folder of this test program's own, so that test
    // programs running side by side never see each other's choices; each test starts without it.
    static const QTemporaryDir settingsFolder;
    QStandardPaths::setTestModeEnabled(true);
    // setPath() affects only QSettings objects made afterwards, so it comes before userSettings()
    // is used, and the clearing comes before the window is made.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    userSettings().clear();
    window_ = windowIn(locale);
    open();
    // The timer also fires inside the event loop a modal dialog runs, so the dialog is dealt with
    // while the test's own call is still waiting for it.
    QObject::connect(&modalWatch_, &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* const box = qobject_cast<QMessageBox*>(modal);
            closedModals_ << (box ? box->text() : modal->windowTitle());
            // The answer is reset before the click, so it serves one box even if the click leads
            // to another. A box without that button is closed, and the answer stays for a later
            // one.
            if (box && box->button(answer_))
                box->button(std::exchange(answer_, QMessageBox::NoButton))->click();
            else
                modal->close();
        }
    });
    modalWatch_.start(50);
}

void WindowFixture::open() {
    // The reporter belongs to one window, so it is set here, where both the constructor and
    // restart() pass, and before the window is shown.
    window_->setFaultReporter([this](const QString& message) { faults_ << message; });
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get(), Patience))
        qWarning("the window did not become active");
}

void WindowFixture::restart() {
    // The old window is destroyed before the new one is made; assigning alone would construct the
    // second while the first still lived. Neither settings nor default locale are reset.
    window_.reset();
    window_ = std::make_unique<TFormADC>();
    open();
}

// A box handled through answerNextBox() is recorded as well, so its text must be taken too. Faults
// left untaken do not fail the test here.
WindowFixture::~WindowFixture() {
    if (!closedModals_.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("an unexpected modal dialog was shown: ") +
                                closedModals_.join(QStringLiteral("; "))),
                     __FILE__, __LINE__);
}

QStringList WindowFixture::takeClosedModals() {
    return std::exchange(closedModals_, {});
}

QStringList WindowFixture::takeFaults() {
    return std::exchange(faults_, {});
}

QString WindowFixture::status() const {
    return find<QLabel>("SpLaItem1")->text();
}

QColor WindowFixture::color(const char* name) const {
    // The active group is named explicitly, so the colour read does not depend on whether the
    // window has the focus.
    return find(name)->palette().color(QPalette::Active, QPalette::Base);
}

void WindowFixture::retype(const char* name, const QString& text) {
    QLineEdit* const field = find(name);
    field->setFocus();
    field->selectAll();
    // Typing an empty text would press no key and leave the old content, so the selection is
    // deleted instead. Otherwise the first key typed replaces the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        type(name, text);
}

void WindowFixture::type(const char* name, const QString& text) {
    QLineEdit* const field = find(name);
    field->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else // no key on a US keyboard: the character alone, as an input method gives it
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void WindowFixture::click(const char* name) {
    QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
}

void WindowFixture::showPage(const char* name) {
    const std::optional<Page> page = pageNamed(QString::fromLatin1(name));
    if (!page)
        qFatal("no page named %s", name);
    window_->showPage(*page);
}

QString WindowFixture::currentPage() const {
    // The tab widget knows only the sheet, so the page is found by comparing sheets; the name is
    // empty if none matches.
    const QWidget* const shown = find<QTabWidget>("PageControl1")->currentWidget();
    for (WindowPage* page : window_->pages().pages()) {
        if (page->sheet() == shown)
            return page->name();
    }
    return {};
}

void WindowFixture::recalculateDivider() {
    showPage("divider");
    // The field is emptied before 5 is typed, so its text changes even if it already read 5.
    retype("EdU1", "");
    type("EdU1", "5");
}

void WindowFixture::enterChain(const QStringList& chain) {
    showPage("divider");
    const char* const inputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
    // Fields beyond the end of the chain keep what they held. The chain may have at most seven
    // texts, one for each name in inputs.
    for (qsizetype i = 0; i < chain.size(); ++i)
        retype(inputs[i], chain[i]);
}

void WindowFixture::useLocale(const QLocale& locale) {
    // The default is replaced before the event goes out, so a handler that reads it gets the new
    // locale. sendEvent() delivers at once, so the window has handled the change on return.
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(window_.get(), &change);
}
