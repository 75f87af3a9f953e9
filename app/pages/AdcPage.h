// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AdcInput.h"
#include "ChoiceBinder.h"
#include "SearchSkeleton.h"
#include "ValueText.h"
#include "WindowPage.h"

#include <QWidget>
#include <memory>
#include <variant>

class Choices;
class PageDesk;

namespace Ui {
class AdcPage;
}

// ADC input: an input's range scaled into an ADC's pin, the ADC's full scale, bits, leakage and
// sampling, the current's range, with the set and the parts' conditions shared with the design
// pages; the best dividers out, with what a reading is worth and the scaling firmware applies to
// a count. Below them the same figures for resistors the user types, to check a board.
class AdcPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    explicit AdcPage(PageDesk& desk);
    ~AdcPage() override;

    QWidget* sheet() override { return sheet_; }
    void save(Workbook& work) const override;
    void load(const Workbook& work) override;
    std::variant<KeptFigures, QString> opened(const Workbook& inputs, int row) const override;
    void showKept(int row) override;

    enum class StartingPoint { Battery, Monitor, Industrial };
    // Fills the goal's fields with an example of the kind, for the user to edit.
    void startFrom(StartingPoint point);

signals:
    // The user asks for this design on the divider page, at the input range's end.
    void designChosen(const circuits::AdcDesign& design);
    // What the newest search found, in words for a screen reader.
    void summary(const QString& text);

protected:
    void make() override;
    // A user turning to the page hears what it shows.
    void showEvent(QShowEvent* event) override;

private:
    using Search = SearchSkeleton<circuits::AdcGoal, circuits::AdcDesign>;
    using Found = Search::Found;
    // The goal the fields ask for (or a kept design's workbook), or why there is none; the
    // conditions' texts as the workbook holds them.
    std::variant<circuits::AdcGoal, QString> goal(const ChoiceBinder::TextOf& typed,
                                                  const Workbook& texts) const;
    std::variant<circuits::AdcGoal, QString> goal() const {
        return goal(&ChoiceBinder::shownText, choices_.work());
    }
    static std::vector<circuits::AdcDesign>
    search(const circuits::AdcGoal& goal, std::stop_token stop, circuits::Progress& progress);
    void inputsChange();
    void say(const QString& text);
    std::vector<ResultColumn> columns(const Found& found) const;
    QString spokenSummary(const circuits::AdcGoal& goal,
                          const std::vector<circuits::AdcDesign>& designs) const;
    void checkOwn();
    void showOwn(const QString& figures, const QString& said = {});

    QWidget* sheet_; // holds the page among the window's tabs
    std::unique_ptr<Ui::AdcPage> ui;
    PageDesk& desk_;
    const valuetext::NumberSettings& settings_;
    Choices& choices_;
    ChoiceBinder& binder_;
    QString said_;    // the summary of what is shown
    QString ownSaid_; // what your resistors give, in words
    std::unique_ptr<Search> search_;
};
