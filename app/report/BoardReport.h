// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BillOfValues.h"
#include "BoardFile.h"
#include "BoardPage.h"
#include "ValueText.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class PageDesk;
class QTextDocument;
class WindowPage;

// The board's report for a design review: what the board is, then each kept design with its
// schematic, inputs, conditions and figures as the pages show them, then the bill of values.
struct BoardReport {
    QString name; // the board's file name, or "Untitled"
    QDate date;
    QString version; // the program's, as --version prints it
    QString set;     // the set of values the designs were opened with
    std::vector<KeptDesign> kept;
    std::vector<OpenedDesign> opened; // each kept design, in the same order
    std::vector<circuits::BillLine> bill;
    valuetext::NumberSettings settings;
};

namespace report {

// The report of the board the desk holds, kept in the file at path (empty for none): each kept
// design opened on its page with the user's choices as they stand, as the board page shows it.
BoardReport gathered(PageDesk& desk, const std::function<WindowPage&(Page)>& pageOf,
                     const QString& path);

// The name a report gives the board of the file: its file's name, or "Untitled" for none.
QString boardName(const QString& path);

// The report as a document, its schematics among its image resources.
std::unique_ptr<QTextDocument> document(const BoardReport& report);
// The report as one HTML file, its schematics inside it.
QString html(const BoardReport& report);

// Why a report cannot be written to the path, by its ending alone; empty where it can.
QString endingFault(const QString& path);

// Writes the report as the path's ending asks (.pdf, .html or .htm) and, where that fails,
// leaves whatever was there as it was: empty on success, else what went wrong, in one line.
QString write(const BoardReport& report, const QString& path);

} // namespace report
