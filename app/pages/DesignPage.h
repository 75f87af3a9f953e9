// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChoiceBinder.h"
#include "DividerDesign.h"
#include "SearchSkeleton.h"
#include "ValueText.h"
#include "WindowPage.h"

#include <QWidget>
#include <memory>
#include <variant>

class Choices;
class PageDesk;

namespace Ui {
class DesignPage;
}

// The divider design page: the supply, the wanted taps, the current's range, the series and the
// trimmers (the user's choices, shared with the design aids) in; the best designs out, recomputed
// as the user types or chooses. The search runs off the GUI
// thread, so typing never waits for it, and only the newest inputs' designs are shown. The page
// makes its controls when it is first shown.
class DesignPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    explicit DesignPage(PageDesk& desk);
    ~DesignPage() override;

    QWidget* sheet() override { return sheet_; }
    std::variant<KeptFigures, QString> opened(const Workbook& inputs, int row) const override;
    void showKept(int row) override;

    // Gives the conditions' first list the focus, for a user who asked to change them.
    void focusConditions();

signals:
    // The user asks for this design on the divider page.
    void designChosen(const circuits::Design& design);
    // What the newest search found, in words for a screen reader.
    void summary(const QString& text);

public slots: // bound by the form
    void inputsChange();

protected:
    void make() override;

private:
    struct Goal {
        circuits::DesignGoal goal;
        valuetext::Value trim; // the trimmers' adjustment; 0: fixed resistors
    };

    // The goal the fields ask for (or a kept design's workbook), or why there is none; the
    // conditions' texts as the workbook holds them.
    std::variant<Goal, QString> goal(const ChoiceBinder::TextOf& typed,
                                     const Workbook& texts) const;
    static std::vector<circuits::Design> search(const Goal& goal, std::stop_token stop,
                                                circuits::Progress& progress);
    using Search = SearchSkeleton<Goal, circuits::Design>;
    using Found = Search::Found;
    void start();
    // The view's columns, those the goal asks for, and the copy's.
    std::vector<ResultColumn> columns(const Found& found) const;
    QString noneFound(const Goal& goal) const;
    void showSpread(int row);
    QString spokenSummary(const circuits::DesignGoal& goal,
                          const std::vector<circuits::Design>& designs) const;

    QWidget* sheet_; // holds the page among the window's tabs
    std::unique_ptr<Ui::DesignPage> ui;
    PageDesk& desk_;
    const valuetext::NumberSettings& settings_; // the window's, which follow the user's locale
    Choices& choices_;
    ChoiceBinder& binder_;
    std::unique_ptr<Search> search_;
};
