// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AdcInput.h"
#include "SearchSkeleton.h"
#include "ValueText.h"
#include "WindowPage.h"

#include <QWidget>
#include <memory>
#include <variant>

class ChoiceBinder;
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
    std::variant<circuits::AdcGoal, QString> goal() const;
    void inputsChange();
    void say(const QString& text);
    std::vector<ResultColumn> columns(const Found& found) const;
    QString spokenSummary(const circuits::AdcGoal& goal,
                          const std::vector<circuits::AdcDesign>& designs) const;
    void checkOwn();
    void showOwn(const QString& figures, const QString& said = {});

    QWidget* sheet_; // holds the page among the window's tabs
    std::unique_ptr<Ui::AdcPage> ui;
    const valuetext::NumberSettings& settings_;
    Choices& choices_;
    ChoiceBinder& binder_;
    QString said_;    // the summary of what is shown
    QString ownSaid_; // what your resistors give, in words
    std::unique_ptr<Search> search_;
};
