// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"

#include "BoardReport.h"
#include "MainForm.h"
#include "PageRegistry.h"
#include "WindowPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Ties the window's work to a board file: the File menu's commands, the mark for unsaved changes,
// the report and the recovery copy. Whether work is unsaved is found by comparison: saved_ holds
// the JSON of the board as last opened or saved, contents() gives that of the board now, and
// noteChange() compares the two. Input events and change signals only start a timer that leads
// there. The menu's commands that replace the work ask mayLeave() first, and takeAsSaved() then
// sets the new baseline.
constexpr const char* RecentKey = "boards/recent";
// The recovery copy's own key: the file whose unsaved work it keeps.
constexpr const char* RecoveryOfKey = "recoveryOf";
const QString Filter = QStringLiteral("Voltmere boards (*.voltmere);;All files (*)");

// The board as the file's writer puts it, parsed back, so that two boards compare by what a save
// would write.
QJsonObject jsonOf(const Board& board) {
    return QJsonDocument::fromJson(boardfile::written(board)).object();
}

} // namespace

BoardDocument::BoardDocument(TFormADC& window) : QObject(&window), window_(window) {
    QMenu* const file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    const auto command = [&](const char* name, const QString& text, QKeySequence keys,
                             auto handler) {
        QAction* const action = file->addAction(text, this, handler);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    command("FileNew", QStringLiteral("&New"), QKeySequence::New, [this] { newBoard(); });
    command("FileOpen", QStringLiteral("&Open…"), QKeySequence::Open, [this] {
        // Asked here because open() itself replaces the work without a question.
        if (!mayLeave())
            return;
        const QString chosen = QFileDialog::getOpenFileName(&window_, QStringLiteral("Open board"),
                                                            QFileInfo(path_).path(), Filter);
        if (!chosen.isEmpty())
            open(chosen);
    });
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("FileRecent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &BoardDocument::fillRecent);
    file->addSeparator();
    command("FileSave", QStringLiteral("&Save"), QKeySequence::Save, [this] { save(); });
    command("FileSaveAs", QStringLiteral("Save &As…"), QKeySequence::SaveAs, [this] { saveAs(); });
    command("FileExportReport", QStringLiteral("&Export report…"), {}, [this] { exportReport(); });
    file->addSeparator();
    command("FileQuit", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { window_.close(); });

    // With a single shot of 0 ms, several changes handled in one go lead to one comparison, made
    // once control is back in the event loop.
    checkTimer_.setSingleShot(true);
    checkTimer_.setInterval(0);
    connect(&checkTimer_, &QTimer::timeout, this, &BoardDocument::noteChange);
    connect(&window.choices(), &Choices::textChanged, &checkTimer_, qOverload<>(&QTimer::start));
    connect(&window.choices(), &Choices::listsChanged, &checkTimer_, qOverload<>(&QTimer::start));
    connect(&window.kept(), &KeptDesigns::changed, &checkTimer_, qOverload<>(&QTimer::start));
    // On the application, since keys and clicks go to the pages' child widgets and not to the
    // window; eventFilter() picks out those of this window.
    QCoreApplication::instance()->installEventFilter(this);
    recoveryTimer_.setInterval(RecoveryInterval);
    connect(&recoveryTimer_, &QTimer::timeout, this, &BoardDocument::keepRecoveryCopy);
    recoveryTimer_.start();
    takeAsSaved({}, board());
}

// An orderly end leaves no copy behind, so one found at the next start tells of work that was cut
// short.
BoardDocument::~BoardDocument() {
    removeRecoveryCopy();
}

// The user changes the work with the keys and the mouse; what that changed is looked at once the
// events are handled.
bool BoardDocument::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // A press is seen here before its widget handles it, the last moment at which a new page still
    // shows untouched inputs.
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        if (auto* const widget = qobject_cast<QWidget*>(watched);
            widget && widget->window() == &window_)
            takeNewPages();
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        if (auto* const widget = qobject_cast<QWidget*>(watched);
            widget && widget->window() == &window_)
            checkTimer_.start();
        break;
    default:
        break;
    }
    // The events are only watched: true would keep them from their widgets.
    return false;
}

// The lists the board uses: the set chosen, when it is one of the user's.
Board BoardDocument::board() const {
    // Starting from read_ carries along what the opened board held besides its inputs and kept
    // designs, so that saving does not drop it.
    Board board = read_;
    board.work = window_.workbook();
    board.kept = window_.kept().all();
    // With the user's lists A and B and the set A, just A goes into the board; with a set that is
    // none of the user's, no list does.
    std::erase_if(board.work.lists, [&](const auto& list) { return list.first != board.work.set; });
    return board;
}

QJsonObject BoardDocument::contents() const {
    return jsonOf(board());
}

// A page made since the board was saved shows its layout's own inputs, which change no board:
// they are taken as saved before a key or a click can change them.
void BoardDocument::takeNewPages() {
    QJsonObject pages = saved_.value(QStringLiteral("pages")).toObject();
    QJsonObject shown;
    for (const WindowPage* page : window_.pages().pages()) {
        if (!page->isBuilt() || built_.contains(page->page()))
            continue;
        // Each page is taken once: a second time would take the user's changes as saved and lose
        // the mark for them.
        built_.insert(page->page());
        if (!boardfile::holdsPage(page->name()))
            continue;
        // The whole board is turned into JSON only when a new page needs it, and then once for
        // those found in this pass.
        if (shown.isEmpty())
            shown = contents().value(QStringLiteral("pages")).toObject();
        pages[page->name()] = shown.value(page->name());
    }
    saved_[QStringLiteral("pages")] = pages;
}

void BoardDocument::noteChange() {
    // Has to come before the comparison, or a page merely looked at would count as a change.
    takeNewPages();
    const bool modified = contents() != saved_;
    // The title is set only as the state flips. It flips back too: a value changed from 10 to 12
    // and then to 10 again leaves the board unmodified.
    if (modified != modified_) {
        modified_ = modified;
        showTitle();
    }
}

// Makes the given board the baseline for path, an empty path standing for a board without a file.
// The window's inputs are not touched: the caller has put them in already.
void BoardDocument::takeAsSaved(const QString& path, const Board& board) {
    path_ = path;
    read_ = board;
    saved_ = jsonOf(board);
    markBuilt();
    modified_ = false;
    showTitle();
    if (!path.isEmpty()) {
        QSettings settings = userSettings();
        QStringList recent = settings.value(QLatin1String(RecentKey)).toStringList();
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // Removed first, so that a board opened again moves up instead of standing there twice: B
        // opened from A, B, C gives B, A, C. The oldest beyond RecentCount fall off.
        recent.removeAll(absolute);
        recent.prepend(absolute);
        settings.setValue(QLatin1String(RecentKey), recent.mid(0, RecentCount));
    }
}

QStringList BoardDocument::recent() const {
    return userSettings().value(QLatin1String(RecentKey)).toStringList();
}

void BoardDocument::fillRecent() {
    recentMenu_->clear();
    for (const QString& path : recent())
        recentMenu_->addAction(QDir::toNativeSeparators(path), this, [this, path] {
            if (mayLeave())
                open(path);
        });
    recentMenu_->setEnabled(!recentMenu_->isEmpty());
}

// The board's name first, marked while it holds unsaved changes; a board not yet saved is the
// program's.
void BoardDocument::markBuilt() {
    // Filled anew along with the baseline, which already covers the pages built by now; those
    // built later are left to takeNewPages().
    built_.clear();
    for (const WindowPage* page : window_.pages().pages()) {
        if (page->isBuilt())
            built_.insert(page->page());
    }
}

void BoardDocument::showTitle() {
    const QString mark = modified_ ? QStringLiteral("*") : QString();
    // For a file amp.voltmere with unsaved changes the title begins "amp.voltmere* – ".
    window_.setWindowTitle(path_.isEmpty()
                               ? QLatin1String(TFormADC::Title) + mark
                               : QFileInfo(path_).fileName() + mark + QStringLiteral(" – ") +
                                     QLatin1String(TFormADC::Title));
}

void BoardDocument::refused(const QString& what) {
    QMessageBox::warning(&window_, QLatin1String(TFormADC::Title), what);
}

bool BoardDocument::open(const QString& path) {
    // The file is read in full before anything is replaced, so a refused one leaves the inputs,
    // the kept designs and the baseline as they were.
    const auto read = boardfile::open(path);
    if (const auto* fault = std::get_if<QString>(&read)) {
        refused(QStringLiteral("%1 is not opened; the work stays as it is.\n%2")
                    .arg(QDir::toNativeSeparators(path), *fault));
        return false;
    }
    const Board& board = std::get<Board>(read);
    window_.openInputs(board.work);
    window_.kept().replace(board.kept);
    // Before contents() is called below, since that builds on the read_ set here.
    takeAsSaved(path, board);
    // What the pages show of the file is the board as saved, however the file wrote it.
    saved_ = contents();
    return true;
}

bool BoardDocument::saveTo(const QString& path) {
    // Taken once, so that the board written is the very one that becomes the baseline.
    const Board now = board();
    if (const QString fault = boardfile::save(now, path); !fault.isEmpty()) {
        refused(QStringLiteral("The board could not be saved as %1: %2.\nThe work stays as it is.")
                    .arg(QDir::toNativeSeparators(path), fault));
        return false;
    }
    takeAsSaved(path, now);
    // Only after the save has succeeded: until then the copy may be all there is of the work on
    // disk.
    removeRecoveryCopy();
    return true;
}

bool BoardDocument::save() {
    // False also where the user cancels the file dialog, which mayLeave() takes as a wish to stay.
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool BoardDocument::saveAs() {
    QString chosen = QFileDialog::getSaveFileName(
        &window_, QStringLiteral("Save board"),
        path_.isEmpty() ? QStringLiteral("board.voltmere") : path_, Filter);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".voltmere");
    return saveTo(chosen);
}

bool BoardDocument::exportReport() {
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    // Goes into the dialog as the filter preselected and comes back as the one chosen, which
    // decides the ending of a name typed without one.
    QString filter = pdf;
    // Only the last ending is dropped: amp.v2.voltmere suggests amp.v2.pdf, in the board's own
    // folder.
    const QString stem =
        path_.isEmpty() ? QStringLiteral("board") : QFileInfo(path_).completeBaseName();
    QString chosen =
        QFileDialog::getSaveFileName(&window_, QStringLiteral("Export report"),
                                     QFileInfo(path_).dir().filePath(stem + QStringLiteral(".pdf")),
                                     pdf + QStringLiteral(";;HTML (*.html *.htm)"), &filter);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += filter == pdf ? QStringLiteral(".pdf") : QStringLiteral(".html");
    return exportReportTo(chosen);
}

bool BoardDocument::exportReportTo(const QString& path) {
    const BoardReport report = report::gathered(
        window_, [this](Page page) -> WindowPage& { return window_.pages().page(page); }, path_);
    // A report is no save: path_, the baseline and the recovery copy stay as they are either way.
    if (const QString fault = report::write(report, path); !fault.isEmpty()) {
        refused(QStringLiteral("The report is not written. %1").arg(fault));
        return false;
    }
    window_.setStatus(QStringLiteral("Report written to %1")
                          .arg(QDir::toNativeSeparators(path))
                          .toStdU16String());
    return true;
}

// A new board: the pages' fields empty; the goals and conditions stay as the user has them.
void BoardDocument::newBoard() {
    if (!mayLeave())
        return;
    // A copy of the present inputs, so that whatever is not emptied below stays.
    Workbook fresh = window_.workbook();
    fresh.parallel = {};
    fresh.missingR1 = false;
    fresh.divider = {};
    fresh.trimmers = {};
    fresh.ownResistors = {};
    window_.openInputs(fresh);
    window_.kept().replace({});
    // An empty board as read_ keeps anything of the former file out of the new one. The baseline
    // is then taken from the window, whose remaining goals and conditions would otherwise count as
    // changes.
    takeAsSaved({}, Board{});
    saved_ = contents();
    removeRecoveryCopy();
}

bool BoardDocument::mayLeave() {
    // The timer may not have fired since the last input, so modified_ is brought up to date first.
    noteChange();
    if (!modified_)
        return true;
    QMessageBox ask(
        QMessageBox::Warning, QLatin1String(TFormADC::Title),
        QStringLiteral("Save the changes to %1?")
            .arg(path_.isEmpty() ? QStringLiteral("the board") : QFileInfo(path_).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    ask.setDefaultButton(QMessageBox::Save);
    switch (ask.exec()) {
    case QMessageBox::Save:
        // A save that fails or is cancelled keeps the user here with the work.
        return save();
    case QMessageBox::Discard:
        // modified_ stays set: where the user then cancels the dialog for opening a board, the
        // work is still unsaved and the recovery timer writes a copy again.
        removeRecoveryCopy();
        return true;
    default:
        return false;
    }
}

QString BoardDocument::recoveryPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery.voltmere"));
}

void BoardDocument::keepRecoveryCopy() {
    noteChange();
    if (!modified_)
        return;
    QDir().mkpath(QFileInfo(recoveryPath()).path());
    Board copy = board();
    // Empty for a board without a file, which offerRecovery() then calls "a new board".
    copy.read[QLatin1String(RecoveryOfKey)] = path_;
    // The save stands first so that it runs each time; the other way round, || would skip it after
    // the first success. A later failure leaves the flag set, as an earlier copy may still need
    // removing.
    keptRecovery_ = boardfile::save(copy, recoveryPath()).isEmpty() || keptRecovery_;
}

void BoardDocument::removeRecoveryCopy() {
    // A copy this window neither wrote nor took over is left for offerRecovery() to ask about.
    if (keptRecovery_)
        QFile::remove(recoveryPath());
    keptRecovery_ = false;
}

void BoardDocument::offerRecovery() {
    if (!QFile::exists(recoveryPath()))
        return;
    auto read = boardfile::open(recoveryPath());
    if (const auto* fault = std::get_if<QString>(&read)) {
        refused(QStringLiteral("The copy kept of unsaved work is no board: %1").arg(*fault));
        QFile::remove(recoveryPath());
        return;
    }
    Board& board = std::get<Board>(read);
    // Taken out and not just read, or the key would pass through read_ into the board's own file
    // at the next save.
    const QString of = board.read.take(QLatin1String(RecoveryOfKey)).toString();
    QMessageBox ask(
        QMessageBox::Question, QLatin1String(TFormADC::Title),
        QStringLiteral("Voltmere ended without saving the work on %1. Open the copy "
                       "kept of it?")
            .arg(of.isEmpty() ? QStringLiteral("a new board") : QDir::toNativeSeparators(of)),
        QMessageBox::Open | QMessageBox::Discard, &window_);
    if (ask.exec() != QMessageBox::Open) {
        QFile::remove(recoveryPath());
        return;
    }
    keptRecovery_ = true; // the work is this window's now, and so is its copy
    window_.openInputs(board.work);
    window_.kept().replace(board.kept);
    // Still unsaved: the board as its file has it, if it has one, is what the copy changed.
    path_ = of;
    read_ = board;
    markBuilt();
    // takeAsSaved() is not used here, as it would clear the mark. Against an empty baseline the
    // comparison goes on finding the work unsaved until it is saved.
    saved_ = {};
    modified_ = true;
    showTitle();
}
