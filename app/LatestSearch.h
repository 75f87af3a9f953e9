// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The newest search of a page, off the GUI thread so that typing never waits for it. A search
// whose inputs changed while it ran is of no use: it is asked to stop, and the next starts when it
// has; only the newest inputs' results are shown. What is on view is marked as no longer theirs
// once a search has run for a moment (most end sooner, and a view that flickered at every key
// would be worse).

#include "Value.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

template <typename Goal, typename Result> class LatestSearch {
public:
    // The goal the page's fields ask for, or none (the page then says why).
    using Wanted = std::function<std::optional<Goal>()>;
    using Run = std::function<std::vector<Result>(const Goal&, std::stop_token)>;
    using Show = std::function<void(const Goal&, const std::vector<Result>&)>;

    // view: what shows the results, disabled while they belong to older inputs.
    LatestSearch(QWidget* view, Wanted wanted, Run run, Show show)
        : view_(view), wanted_(std::move(wanted)), run_(std::move(run)), show_(std::move(show)) {
        QObject::connect(&watcher_, &QFutureWatcher<Found>::finished, view, [this] {
            const Found found = watcher_.result();
            if (found.generation == generation_) {
                marking_.stop();
                view_->setEnabled(true);
                show_(found.goal, found.results);
            } else {
                launch();
            }
        });
        marking_.setSingleShot(true);
        marking_.setInterval(150);
        QObject::connect(&marking_, &QTimer::timeout, view, [this] {
            if (watcher_.isRunning())
                view_->setEnabled(false);
        });
    }
    LatestSearch(const LatestSearch&) = delete;
    LatestSearch& operator=(const LatestSearch&) = delete;
    // A search still running holds copies only; its result goes nowhere once the watcher is gone.
    ~LatestSearch() { stopping_.request_stop(); }

    // The inputs changed.
    void restart() {
        ++generation_;
        if (watcher_.isRunning()) {
            stopping_.request_stop();
            return;
        }
        launch();
    }

private:
    struct Found {
        int generation;
        Goal goal;
        std::vector<Result> results;
    };

    void launch() {
        const std::optional<Goal> goal = wanted_();
        if (!goal) {
            marking_.stop();
            view_->setEnabled(true);
            return;
        }
        if (!marking_.isActive() && view_->isEnabled())
            marking_.start();
        stopping_ = std::stop_source();
        watcher_.setFuture(QtConcurrent::run(
            [found = Found{generation_, *goal, {}}, run = run_, stop = stopping_.get_token()] {
                valuetext::computeToFullPrecision();
                Found done = found;
                done.results = run(done.goal, stop);
                return done;
            }));
    }

    QWidget* view_;
    Wanted wanted_;
    Run run_;
    Show show_;
    QFutureWatcher<Found> watcher_;
    QTimer marking_; // marks the view once a search has run for a moment
    std::stop_source stopping_; // the running search's
    int generation_ = 0;
};
