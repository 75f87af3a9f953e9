// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's own value lists: import from a file or from the clipboard, rename, delete; and the
// values excluded from every set. What it reads is taken only when it reads cleanly, or when the
// user takes it without the lines that are no value; until then nothing kept changes.

#include "ValueText.h"

#include <QDialog>
#include <memory>
#include <vector>

class Announcer;
class Choices;
namespace Ui {
class ValueListsDialog;
}

class ValueListsDialog : public QDialog {
    Q_OBJECT

public:
    // Values are shown in the number format the window keeps (it follows the user's locale).
    ValueListsDialog(Choices& choices, const valuetext::NumberSettings& settings,
                     QWidget* parent = nullptr);
    ~ValueListsDialog() override;

    // A file read as a new list named after it; false, with why in the message, when it is none.
    bool importFile(const QString& path);
    bool importText(const QString& name, const QString& text);
    QString message() const;

private:
    void importClick();
    void pasteClick();
    void renameClick();
    void deleteClick();
    void excludeClick();
    void takeCleanClick();
    void showLists(const QString& current = {});
    void showSummary();
    void say(const QString& message);
    void add(const QString& name, std::vector<valuetext::Value> values);
    QString freeName(const QString& wanted) const;

    std::unique_ptr<Ui::ValueListsDialog> ui;
    Choices& choices_;
    const valuetext::NumberSettings& settings_;
    Announcer* announcer_ = nullptr;
    // A list read with faults, waiting for the user to take it without them, and the name it was
    // given.
    QString pendingName_;
    std::vector<valuetext::Value> pending_;
};
