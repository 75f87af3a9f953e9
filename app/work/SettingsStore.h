// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Workbook.h"

#include <QSettings>
#include <QStringList>
#include <utility>
#include <vector>

// The remembered settings, one store of a workbook: its choices, not the pages' inputs, which
// each run starts without. Each choice is read once when the program starts (a stored value that
// is none of the choice's options gives its default) and written when it changes. A number is kept
// with a point whatever the user's locale, so that a German session's 2,5 comes back as 2.5 in an
// English one, and is read in the user's; one kept with a comma, as older versions did, reads too.
class SettingsStore {
public:
    Workbook read();
    void writeOption(ChoiceKind kind, int option);
    void writeSet(const QString& name);
    void writeText(ChoiceText which, const QString& text);
    // The lists, and those read that no longer read as lists (changed by hand), kept as they are.
    void writeLists(const Workbook& work);
    void writeExcluded(const std::vector<valuetext::Value>& values);
    // Stored lists that no longer read as lists: not offered.
    QStringList brokenLists() const;

    // Whether a name is free for a list: not empty, no series' name and no list's.
    static bool nameIsFree(const Workbook& work, const QString& name);
    // The set options: the series, their unions, the user's lists.
    static QStringList setOptions(const Workbook& work);
    // A number of the program's own, with the user's decimal mark: 0.1 % is 0,1 % in German.
    static QString localized(const char* text);

private:
    std::vector<std::pair<QString, QString>> broken_; // name and text, as stored
};

// Where the choices are kept.
QSettings userSettings();
