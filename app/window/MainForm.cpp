// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "BoardDocument.h"
#include "PageRegistry.h"
#include "ValueListsDialog.h"
#include "WindowFont.h"
#include "WindowPage.h"
#include "ui_MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

using namespace valuetext;

namespace {

// How long typing must pause before a result is spoken: each keystroke would cut off the last.
// Long enough, too, for a screen reader to work through the fields the typing changed: Orca, over
// 50 events behind, drops a notification that comes amid them.
constexpr std::chrono::milliseconds SummaryPause{1000};
// A page's first words within this long of Ctrl+Tab come with its name, which they would cut off.
constexpr std::chrono::milliseconds TurnSaidWith{1000};

// A separator of the user's locale: its one code unit, the default for a longer string, none for
// an empty one.
char16_t separatorOf(const QString& text, char16_t fallback) {
    if (text.isEmpty())
        return u'\0';
    return text.size() == 1 ? text.front().unicode() : fallback;
}

NumberSettings userNumberSettings() {
    const QLocale user;
    return {separatorOf(user.decimalPoint(), u'.'), separatorOf(user.groupSeparator(), u',')};
}

} // namespace

TFormADC::TFormADC(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormADC>()), settings_(userNumberSettings()),
      reportFault_([this](const QString& message) { showFaultBox(this, message); }) {
    Q_INIT_RESOURCE(resources);
    provideWindowFont();
    installAccessibility();
    ui->setupUi(this);
    move(0, 0); // placed as designed, at the screen's top-left corner
    for (QWidget* item :
         std::initializer_list<QWidget*>{ui->SpLaMain, ui->TBSeparatorItem2, ui->SpLaItem1,
                                         ui->TBSeparatorItem1, ui->SpLaItem2})
        ui->SpTBXStatusBar->addWidget(item);
    // Reading a first picture makes Qt load every image plug-in it has, which the window does not
    // need to appear: the icon comes once the window is up.
    QTimer::singleShot(0, this, &TFormADC::showIcon);
    pages_ = std::make_unique<PageRegistry>(*this);
    {
        // The first tab added becomes the current one: the opening page is made, not that one.
        const QSignalBlocker quiet(ui->PageControl1);
        for (WindowPage* page : pages_->pages())
            ui->PageControl1->addTab(page->sheet(), page->title());
    }
    showPage(OpeningPage);
    pages_->page(OpeningPage).build();
    // The menu bar comes above the pages as the layout has them: the window grows by its height.
    board_ = new BoardDocument(*this);
    setFixedSize(width(), height() + menuBar()->sizeHint().height());
    applyReadableColors();
    connect(&binder_, &ChoiceBinder::editListsWanted, this, &TFormADC::editValueLists);
    if (!choices_.brokenLists().isEmpty()) {
        // Said once the window is up, without holding it: the lists stay as stored.
        QTimer::singleShot(0, this, [this] {
            auto* const box = new QMessageBox(
                QMessageBox::Warning, windowTitle(),
                QStringLiteral("These value lists no longer read as lists and are not offered; "
                               "they are kept as they are: %1.")
                    .arg(choices_.brokenLists().join(QStringLiteral(", "))),
                QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    }
    // Ctrl+Tab turns the page wherever the focus is: a list takes it for a letter to search by.
    for (const auto& turn :
         {std::pair(QKeySequence::NextChild, 1), std::pair(QKeySequence::PreviousChild, -1)}) {
        const int step = turn.second;
        connect(new QShortcut(turn.first, this), &QShortcut::activated, this, [this, step] {
            const int pages = ui->PageControl1->count();
            const int page = (ui->PageControl1->currentIndex() + step + pages) % pages;
            ui->PageControl1->setCurrentIndex(page);
            // The focus stays where it was, on a page no longer shown: where the user now is
            // is said, before what the page says of itself as it comes up.
            const QString name = ui->PageControl1->tabText(page).remove(u'&');
            turnedTo_ = name.endsWith(QStringLiteral("page"), Qt::CaseInsensitive)
                            ? name
                            : name + QStringLiteral(" page");
            turned_.start();
            announcer_->announce(turnedTo_);
        });
    }
    for (WindowPage* page : pages_->pages()) {
        if (PageRegistry::madeEarly(page->page()))
            QTimer::singleShot(0, this, [page] { page->build(); });
    }
    announcer_ = new Announcer(this);
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(SummaryPause);
    connect(&announceTimer_, &QTimer::timeout, this, [this] {
        if (pendingSummary_)
            announcer_->announce(pendingSummary_());
    });
}

// The words are made when the pause comes: a keystroke pays only for restarting the timer.
void TFormADC::announce(std::function<QString()> summary) {
    pendingSummary_ = std::move(summary);
    announceTimer_.start();
}

TFormADC::~TFormADC() = default;

// Every window of the program, message boxes too, shows the window's icon.
void TFormADC::showIcon() {
    const QIcon icon(QStringLiteral(":/pictures/icon.png"));
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

void TFormADC::setFaultReporter(FaultReporter reporter) {
    reportFault_ = std::move(reporter);
}

Workbook TFormADC::workbook() const {
    Workbook work = choices_.work();
    for (const WindowPage* page : pages_->pages())
        page->save(work);
    return work;
}

void TFormADC::openInputs(const Workbook& work) {
    // A list the work uses comes with it; a list of the user's by its name stays the user's.
    for (const auto& [name, values] : work.lists) {
        if (choices_.nameIsFree(name))
            choices_.addList(name, values);
    }
    for (std::size_t i = 0; i < ChoiceTextCount; ++i)
        choices_.setText(static_cast<ChoiceText>(i), work.texts[i]);
    for (WindowPage* page : pages_->pages())
        page->load(work);
}

void TFormADC::showPage(Page page) {
    ui->PageControl1->setCurrentWidget(pages_->page(page).sheet());
}

void TFormADC::showFaultBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title, message, QMessageBox::Ok, parent);
    box.exec();
}

void TFormADC::guarded(const std::function<void()>& body) {
    ++handlerDepth_;
    try {
        body();
    } catch (const FloatingPointError& fault) {
        reportFault_(QString::fromUtf8(fault.what()) + u'.');
    }
    // Once the outermost handler is done, every field has settled: the aids follow them, and a
    // result whose inputs changed without a new one says so.
    if (--handlerDepth_ == 0) {
        bool becameStale = false;
        for (WindowPage* page : pages_->pages())
            becameStale = page->settle() || becameStale;
        if (becameStale) {
            std::function<QString()> before;
            if (announceTimer_.isActive())
                before = pendingSummary_;
            announce([before] {
                const QString stale = QStringLiteral("Results out of date");
                return before ? before() + QStringLiteral(". ") + stale : stale;
            });
        }
    }
}

void TFormADC::closeEvent(QCloseEvent* event) {
    if (board_->mayLeave())
        event->accept();
    else
        event->ignore();
}

void TFormADC::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        settings_ = userNumberSettings();
        binder_.followLocale();
    }
    if (event->type() == QEvent::PaletteChange)
        applyReadableColors();
}

// Texts on what the window paints in fixed colours stay dark; the others follow the system's
// palette.
void TFormADC::applyReadableColors() {
    const QColor page = palette().color(QPalette::Window);
    for (WindowPage* each : pages_->pages())
        each->followPalette(page);
}

// A screen reader also hears which field an echoed value belongs to; the eye sees that from the
// field just left.
void TFormADC::setStatus(const std::u16string& text, const QWidget* field) {
    const QString shown = QString::fromStdU16String(text);
    ui->SpLaItem1->setText(shown);
    QString name;
    if (field) {
        name = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(field))
                   ->text(QAccessible::Name) +
               QStringLiteral(": ") + shown;
    }
    renameForScreenReaders(ui->SpLaItem1, name);
}

void TFormADC::PageControl1Change(int index) {
    pages_->pages()[static_cast<std::size_t>(index)]->build();
}

void TFormADC::editValueLists() {
    if (!valueLists_)
        valueLists_ = new ValueListsDialog(choices_, settings_, this);
    valueLists_->show();
    valueLists_->raise();
    valueLists_->activateWindow();
}

// What a page says of itself, while it is shown; just after the user turned to it, with the
// turn, so that the page's name and its news are heard together.
void TFormADC::say(Page from, const QString& text) {
    if (ui->PageControl1->currentWidget() != pages_->page(from).sheet())
        return;
    announce(turned_.isValid() && turned_.elapsed() < TurnSaidWith.count()
                 ? turnedTo_ + QStringLiteral(". ") + text
                 : text);
}
