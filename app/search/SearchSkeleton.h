// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The skeleton every search page shares: the newest search of its goal off the GUI thread, its
// progress bar, the results table, the caption over it, "Use this design", "Keep this design…"
// and the copy. A search page brings what makes it that page: its goal (what its fields ask for,
// or why there is none), its objective (the search), the columns its results show and copy, and
// its words.

#include "LatestSearch.h"
#include "ResultsTable.h"
#include "SearchBar.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

template <typename Goal, typename Result> class SearchSkeleton {
public:
    using Results = std::vector<Result>;
    using Found = std::shared_ptr<const std::pair<Goal, Results>>;

    struct Controls {
        QWidget* page;
        QLabel* caption; // what was found, or why nothing
        QTableWidget* table;
        QAbstractButton* use;
        QAbstractButton* keep;
        QString progressName; // the progress bar's object name
    };
    struct Kind {
        std::function<std::variant<Goal, QString>()> goal;
        typename LatestSearch<Goal, Result>::Run objective;
        // The view's and the copy's columns of what a search found.
        std::function<std::vector<ResultColumn>(const Found& found)> columns;
        // A result as a copy names it: its parts.
        std::function<QString(const Result&)> name;
        // The caption of a search that found nothing.
        std::function<QString(const Goal&)> none;
        // What a screen reader hears of a search that found some: the best of them in words.
        std::function<QString(const Goal&, const Results&)> summary;
        // The row meant changed, or the results did: -1 for none.
        std::function<void(int row)> rowChanged;
        // The user asks for this result.
        std::function<void(const Result&)> chosen;
        // The user keeps the design of this row for the board.
        std::function<void(int row)> kept;
        // What the page says: news of a search, and answers to the user's asks.
        std::function<void(const QString&)> news;
        std::function<void(const QString&)> answer;
        // What a copy carries after its rows, of the first result copied; none where empty.
        std::function<QString(const Result&)> copiedAfter = {};
    };

    SearchSkeleton(Controls controls, Kind kind)
        : controls_(std::move(controls)), kind_(std::move(kind)),
          table_(new ResultsTable(controls_.table, controls_.page)),
          bar_(new SearchBar(controls_.caption, controls_.table, controls_.page,
                             controls_.progressName)),
          search_(
              controls_.table, [this] { return wanted(); }, kind_.objective,
              [this](const Goal& goal, const Results& results, bool complete) {
                  show(goal, results, complete);
              },
              [this](std::optional<double> fraction) { bar_->show(fraction); }) {
        QObject::connect(table_, &ResultsTable::chosen, controls_.page, [this] { use(); });
        QObject::connect(table_, &ResultsTable::copyWanted, controls_.page, [this] { copy(); });
        QObject::connect(table_, &ResultsTable::entered, controls_.page,
                         [this](const QString& row) { kind_.answer(row); });
        QObject::connect(table_, &ResultsTable::rowChanged, controls_.page,
                         [this](int row) { kind_.rowChanged(row); });
        QObject::connect(controls_.use, &QAbstractButton::clicked, controls_.page,
                         [this] { use(); });
        QObject::connect(controls_.keep, &QAbstractButton::clicked, controls_.page,
                         [this] { keep(); });
        QObject::connect(bar_, &SearchBar::stopWanted, controls_.page, [this] { search_.stop(); });
    }

    // The goal's inputs changed.
    void restart() { search_.restart(); }
    const Results& shown() const { return shown_; }
    // What shown() was searched for.
    const std::optional<Goal>& shownGoal() const { return shownGoal_; }
    int chosenRow() const { return table_->chosenRow(); }

    // Where there is no result, the caption says why.
    void use() {
        const int row = table_->chosenRow();
        if (row < 0 || row >= static_cast<int>(shown_.size())) {
            kind_.answer(QStringLiteral("No design to use: ") + controls_.caption->text());
            return;
        }
        kind_.chosen(shown_[static_cast<std::size_t>(row)]);
    }

    void keep() {
        const int row = table_->chosenRow();
        if (row < 0 || row >= static_cast<int>(shown_.size())) {
            kind_.answer(QStringLiteral("No design to keep: ") + controls_.caption->text());
            return;
        }
        kind_.kept(row);
    }

    // A kept design opened anew: its goal searched here and now, and the result at its row; or
    // why there is none.
    std::variant<std::pair<Goal, Result>, QString> resultAt(const std::variant<Goal, QString>& goal,
                                                            int row) const {
        if (const auto* message = std::get_if<QString>(&goal))
            return *message;
        circuits::Progress progress;
        Results found = kind_.objective(std::get<Goal>(goal), {}, progress);
        if (row < 0 || row >= static_cast<int>(found.size()))
            return QStringLiteral("The design is no longer among those found");
        return std::pair(std::get<Goal>(goal), std::move(found[static_cast<std::size_t>(row)]));
    }

    // A kept design's inputs were put in: the goal is searched again, and once the results are
    // there the table takes the focus on its row, which a screen reader then hears.
    void showOnceSearched(int row) {
        enteredOnceShown_ = row;
        search_.restart();
    }

    // The rows meant, to the clipboard, as a spreadsheet takes them.
    void copy() {
        std::vector<int> rows;
        QStringList names;
        for (const int row : table_->meantRows()) {
            if (row < static_cast<int>(shown_.size())) {
                rows.push_back(row);
                names << kind_.name(shown_[static_cast<std::size_t>(row)]);
            }
        }
        if (rows.empty()) {
            kind_.answer(QStringLiteral("No design to copy: ") + controls_.caption->text());
            return;
        }
        QString text = table_->copied(rows);
        if (kind_.copiedAfter)
            text += kind_.copiedAfter(shown_[static_cast<std::size_t>(rows.front())]);
        QGuiApplication::clipboard()->setText(text);
        kind_.answer(copiedWords(names));
    }

private:
    std::optional<Goal> wanted() {
        auto goal = kind_.goal();
        if (const auto* message = std::get_if<QString>(&goal)) {
            showMessage(*message);
            return std::nullopt;
        }
        return std::get<Goal>(std::move(goal));
    }

    void showMessage(const QString& message) {
        shown_.clear();
        shownGoal_.reset();
        table_->clear();
        enteredOnceShown_ = -1;
        kind_.rowChanged(-1);
        controls_.use->setEnabled(false);
        controls_.keep->setEnabled(false);
        controls_.caption->setText(message);
        kind_.news(message);
    }

    // complete: false where the user stopped the search, which found these so far.
    void show(const Goal& goal, const Results& results, bool complete) {
        shown_ = results;
        shownGoal_ = goal;
        table_->show(kind_.columns(std::make_shared<const std::pair<Goal, Results>>(goal, results)),
                     static_cast<int>(shown_.size()));
        if (enteredOnceShown_ >= 0)
            table_->enter(std::exchange(enteredOnceShown_, -1));
        kind_.rowChanged(table_->chosenRow());
        controls_.use->setEnabled(!shown_.empty());
        controls_.keep->setEnabled(!shown_.empty());
        if (!complete) {
            controls_.caption->setText(SearchBar::stoppedCaption(shown_.size()));
        } else if (shown_.empty()) {
            controls_.caption->setText(kind_.none(goal));
        } else {
            controls_.caption->setText(
                shown_.size() == 1 ? QStringLiteral("1 design")
                                   : QStringLiteral("%1 designs, best first").arg(shown_.size()));
            kind_.news(kind_.summary(goal, shown_));
            return;
        }
        kind_.news(controls_.caption->text());
    }

    Controls controls_;
    Kind kind_;
    ResultsTable* table_; // owned by the page
    SearchBar* bar_;      // owned by the page
    Results shown_;
    std::optional<Goal> shownGoal_;
    int enteredOnceShown_ = -1;
    LatestSearch<Goal, Result> search_;
};
