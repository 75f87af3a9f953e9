// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BoardFile.h"
#include "Page.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <set>

class QAction;
class QMenu;
class TFormADC;

// The board the window holds: the file it came from, whether it changed since, the File menu's
// commands, the boards opened lately, and a copy of unsaved work every minute that the next start
// offers after a crash. A change is what the board's file would hold differently, so typing a
// value and typing it back leaves the board unchanged.
class BoardDocument : public QObject {
    Q_OBJECT

public:
    static constexpr int RecentCount = 8;
    static constexpr std::chrono::minutes RecoveryInterval{1};

    // Puts the File menu at the head of the window's menu bar.
    explicit BoardDocument(TFormADC& window);
    // A normal end: what was to be kept the user saved or discarded, so no copy is left.
    ~BoardDocument() override;

    const QString& path() const { return path_; }
    bool isModified() const { return modified_; }
    QStringList recent() const;

    // Each says what keeps it from its end in a message box; false then, with the work untouched.
    bool open(const QString& path);
    bool saveTo(const QString& path);
    bool save();
    bool saveAs();
    void newBoard();
    // The board's report, to a file the user picks, or to path: PDF or HTML by the file's ending.
    bool exportReport();
    bool exportReportTo(const QString& path);
    // Before the work is left: unsaved changes are saved, discarded or kept (false) as the user
    // answers.
    bool mayLeave();

    // The recovery copy of unsaved work, and its offer at the start after a run that ended without
    // leaving the work.
    void keepRecoveryCopy();
    void offerRecovery();
    static QString recoveryPath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Board board() const;
    QJsonObject contents() const;
    void takeNewPages();
    void markBuilt();
    void noteChange();
    void takeAsSaved(const QString& path, const Board& board);
    void showTitle();
    void refused(const QString& what);
    void fillRecent();
    void removeRecoveryCopy();

    TFormADC& window_;
    QString path_;
    Board read_;           // what the file held that this program does not know
    QJsonObject saved_;    // the board as its file holds it
    std::set<Page> built_; // the pages made when the board was saved, or taken as saved since
    bool modified_ = false;
    QMenu* recentMenu_;
    QTimer checkTimer_; // a change is looked for once the events that made it are handled
    QTimer recoveryTimer_;
    // The recovery copy is this window's to remove: another window's, or the copy of a run that
    // ended without leaving its work, is not (a report written beside an open window leaves it).
    bool keptRecovery_ = false;
};
