// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BillOfValues.h"
#include "WindowPage.h"

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class PageDesk;
class ResultsTable;
struct KeptDesign;
struct Workbook;

// A kept design opened in the model, or why it gives nothing.
using OpenedDesign = std::variant<KeptFigures, QString>;

// Each kept design opened on its page (pageOf makes it first) with the choices of the workbook,
// in the order kept: the board page's figures and the board's report alike.
std::vector<OpenedDesign> openKept(const std::vector<KeptDesign>& kept, const Workbook& choices,
                                   const std::function<WindowPage&(Page)>& pageOf);
// What the designs that give one take of each value.
std::vector<circuits::BillLine> billOf(const std::vector<OpenedDesign>& opened);

namespace Ui {
class BoardPage;
}

// The board's kept designs and its bill of values. Each design is opened in the model as its
// page's inputs give it with the user's choices as they stand, so what it shows is what Open
// puts back; the bill counts every resistor the designs use, with the largest power one takes.
class BoardPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    // pageOf: the window's page of a kind, which opens its designs.
    BoardPage(PageDesk& desk, std::function<WindowPage&(Page)> pageOf);
    ~BoardPage() override;

    QWidget* sheet() override { return sheet_; }

    // The kept design at, back on its page, which the window turns to with its row marked.
    void open(std::size_t at);
    // The bill as a spreadsheet takes it, to the clipboard.
    void copyBill();

protected:
    void make() override;
    // The figures follow the choices, which may have changed while the page was away.
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    // The kept design the user means; none where there is none.
    std::optional<std::size_t> chosen() const;
    void rename(std::size_t at);
    void remove(std::size_t at);
    void say(const QString& text);

    QWidget* sheet_; // holds the page among the window's tabs
    std::unique_ptr<Ui::BoardPage> ui;
    PageDesk& desk_;
    std::function<WindowPage&(Page)> pageOf_;
    ResultsTable* keptTable_ = nullptr; // owned by the page
    ResultsTable* billTable_ = nullptr; // owned by the page
    // Each kept design opened in the model, or why it gives nothing, in the order kept.
    std::vector<OpenedDesign> opened_;
    std::vector<circuits::BillLine> bill_;
    bool stale_ = true; // the kept designs or the choices changed since refresh()
};
