// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The newest search of a page, off the GUI thread so that typing never waits for it. A search
// whose inputs changed while it ran is of no use: it is asked to stop, and the next starts when it
// has; only the newest inputs' results are shown. What is on view is marked as no longer theirs
// once a search has run for a moment (most end sooner, and a view that flickered at every key
// would be worse), and from then on the page is told how far the search has got. The user may
// stop it: what it found so far is then shown, as incomplete.

#include "Progress.h"
#include "Value.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

template <typename Goal, typename Result> class LatestSearch {
public:
    // The goal the page's fields ask for, or none (the page then says why).
    using Wanted = std::function<std::optional<Goal>()>;
    using Run =
        std::function<std::vector<Result>(const Goal&, std::stop_token, circuits::Progress&)>;
    // complete: false where the user stopped the search, which found these so far.
    using Show = std::function<void(const Goal&, const std::vector<Result>&, bool complete)>;
    // How far the running search has got, once it has run for a moment and as it goes on; nothing
    // once it ends.
    using Running = std::function<void(std::optional<double>)>;

    // view: what shows the results, disabled while they belong to older inputs.
    LatestSearch(QWidget* view, Wanted wanted, Run run, Show show, Running running = {})
        : view_(view), wanted_(std::move(wanted)), run_(std::move(run)), show_(std::move(show)),
          running_(std::move(running)) {
        QObject::connect(&watcher_, &QFutureWatcher<Found>::finished, view, [this] {
            const Found found = watcher_.result();
            if (found.generation == generation_) {
                marking_.stop();
                polling_.stop();
                view_->setEnabled(true);
                tell(std::nullopt);
                show_(found.goal, found.results, found.complete);
            } else {
                launch();
            }
        });
        marking_.setSingleShot(true);
        marking_.setInterval(Moment);
        QObject::connect(&marking_, &QTimer::timeout, view, [this] {
            if (!watcher_.isRunning())
                return;
            // The page first, which may take the focus from the view before it is disabled.
            poll();
            polling_.start();
            view_->setEnabled(false);
        });
        polling_.setInterval(Moment);
        QObject::connect(&polling_, &QTimer::timeout, view, [this] { poll(); });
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

    // The user asks to stop the search running: it ends with what it found so far, shown as
    // incomplete. A later change of the inputs searches anew.
    void stop() {
        if (watcher_.isRunning())
            stopping_.request_stop();
    }

    // How long a search runs before the view is marked and the page told how far it has got.
    static constexpr int Moment = 150; // milliseconds

private:
    struct Found {
        int generation;
        Goal goal;
        std::vector<Result> results;
        bool complete = true;
    };

    void tell(std::optional<double> fraction) {
        if (running_)
            running_(fraction);
    }

    void poll() {
        if (watcher_.isRunning() && progress_)
            tell(progress_->fraction());
    }

    void launch() {
        const std::optional<Goal> goal = wanted_();
        if (!goal) {
            marking_.stop();
            polling_.stop();
            view_->setEnabled(true);
            tell(std::nullopt);
            return;
        }
        if (!marking_.isActive() && view_->isEnabled())
            marking_.start();
        stopping_ = std::stop_source();
        progress_ = std::make_shared<circuits::Progress>();
        watcher_.setFuture(QtConcurrent::run([found = Found{generation_, *goal, {}}, run = run_,
                                              stop = stopping_.get_token(), progress = progress_] {
            valuetext::computeToFullPrecision();
            Found done = found;
            done.results = run(done.goal, stop, *progress);
            done.complete = !progress->cutShort();
            return done;
        }));
    }

    QWidget* view_;
    Wanted wanted_;
    Run run_;
    Show show_;
    Running running_;
    QFutureWatcher<Found> watcher_;
    QTimer marking_; // marks the view once a search has run for a moment
    QTimer polling_; // then tells the page how far it has got, every moment
    std::stop_source stopping_; // the running search's
    std::shared_ptr<circuits::Progress> progress_; // the running search's
    int generation_ = 0;
};
