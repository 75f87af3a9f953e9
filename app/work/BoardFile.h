// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A board in a file, one store of a workbook beside the remembered settings: every page's inputs,
// the designs kept for the board and the user's value lists it uses, in JSON that others may
// write too. Numbers are written with a point whatever the locale and read in the user's, so that
// a board saved in German settings opens the same in English ones.

#include "Workbook.h"

#include <QJsonObject>
#include <QString>
#include <utility>
#include <variant>
#include <vector>

// A design kept for the board under the user's name: its page's inputs, in that page's form.
struct KeptDesign {
    QString name;
    QString page;     // as --page names it
    Workbook inputs;  // the page's inputs; the rest as a fresh workbook holds it
    int row = -1;     // the row chosen among the page's results; -1 for none
    QJsonObject read; // the design as the file held it, whose unknown keys the next save keeps
};

struct Board {
    Workbook work; // the pages' inputs, and the lists the board uses in work.lists
    std::vector<KeptDesign> kept;
    QJsonObject read; // the file as read, whose unknown keys the next save keeps
};

namespace boardfile {

inline constexpr const char* Format = "voltmere-board";
inline constexpr int Version = 1;
inline constexpr qint64 LargestFile = 1024 * 1024;

// The board in the file, or what keeps the file from being one, and where.
std::variant<Board, QString> open(const QString& path);
// Writes the whole file or, when that fails, leaves the one there as it was: empty on success,
// else what went wrong.
QString save(const Board& board, const QString& path);

// The board as the file holds it, and back; the user's locale decides the decimal mark read.
QByteArray written(const Board& board);
std::variant<Board, QString> parsed(const QByteArray& json);

// The pages a board holds inputs of, as --page names them.
bool holdsPage(const QString& page);
// The page's fields that hold a text, each under its key in the file, with its text as the workbook
// holds it (in the user's number format).
std::vector<std::pair<QString, QString>> filledFields(const QString& page, const Workbook& work);
// The page's fields, as the file holds them of it, from one workbook into another; the rest of the
// other stays as it is.
void copyPage(const QString& page, const Workbook& from, Workbook& to);

} // namespace boardfile
