// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChoiceBinder.h"
#include "SearchSkeleton.h"
#include "Trips.h"
#include "ValueText.h"
#include "WindowPage.h"

#include <QWidget>
#include <array>
#include <memory>
#include <variant>

class Choices;
class PageDesk;
class QLineEdit;

namespace Ui {
class TripsPage;
}

// Feedback and trip points: the supplies wanted at one or two trips, each tap's reference and
// pins, the current's range, with the set and the conditions shared with the design page; the
// best designs out, recomputed as the user types, off the GUI thread, only the newest inputs'
// shown. Below them the same figures for resistors the user types, to check a board.
class TripsPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    explicit TripsPage(PageDesk& desk);
    ~TripsPage() override;

    QWidget* sheet() override { return sheet_; }
    void save(Workbook& work) const override;
    void load(const Workbook& work) override;
    std::variant<KeptFigures, QString> opened(const Workbook& inputs, int row) const override;
    void showKept(int row) override;

    enum class StartingPoint { Feedback, Window, Enable };
    // Fills the goal's fields with an example of the kind, for the user to edit.
    void startFrom(StartingPoint point);

signals:
    // The user asks for this design on the divider page, at the first trip's supply.
    void designChosen(const circuits::TripDesign& design);
    // What the newest search found, in words for a screen reader.
    void summary(const QString& text);

public slots:
    void inputsChange();

protected:
    void make() override;
    // A user turning to the page hears what it shows.
    void showEvent(QShowEvent* event) override;

private:
    // The goal the fields ask for (or a kept design's workbook), or why there is none; the
    // conditions' texts as the workbook holds them.
    std::variant<circuits::TripGoal, QString> goal(const ChoiceBinder::TextOf& typed,
                                                   const Workbook& texts) const;
    std::variant<circuits::TripGoal, QString> goal() const {
        return goal(&ChoiceBinder::shownText, choices_.work());
    }
    static std::vector<circuits::TripDesign>
    search(const circuits::TripGoal& goal, std::stop_token stop, circuits::Progress& progress);
    void say(const QString& text);
    using Search = SearchSkeleton<circuits::TripGoal, circuits::TripDesign>;
    using Found = Search::Found;
    void start();
    std::vector<ResultColumn> columns(const Found& found) const;
    void showSpread(int row);
    QString spokenSummary(const circuits::TripGoal& goal,
                          const std::vector<circuits::TripDesign>& designs) const;
    void checkOwn();
    // Said: the figures in words, where they say more than the eye reads.
    void showOwn(const QString& figures, const QString& said = {});
    QString ofTrip(std::size_t trip, const QString& what) const;
    void nameTrips();
    void showSecondTrip(bool wanted);

    QWidget* sheet_; // holds the page among the window's tabs
    std::unique_ptr<Ui::TripsPage> ui;
    PageDesk& desk_;
    const valuetext::NumberSettings& settings_;
    Choices& choices_;
    ChoiceBinder& binder_;
    QString said_;    // the summary of what is shown
    QString ownSaid_; // what your resistors give, in words
    // Each trip's fields and what of the trip each is: "wanted supply in volts".
    std::array<std::vector<std::pair<QLineEdit*, QString>>, 2> tripFields_;
    std::unique_ptr<Search> search_;
};
