// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How far a design search has got, for a window to show while it runs: the search writes it as
// it goes, and another thread may read it at any time.

#include <atomic>
#include <stop_token>

namespace circuits {

class Progress {
public:
    // The share of its work the search has done, 0 to 1; it grows only, and reaches 1 as the
    // search ends.
    double fraction() const { return fraction_.load(std::memory_order_relaxed); }
    // Whether the search, asked to stop, ended before it had looked at every design, with those
    // it had found so far.
    bool cutShort() const { return cutShort_.load(std::memory_order_relaxed); }

    // For the searches.
    void advance(double fraction) {
        double seen = fraction_.load(std::memory_order_relaxed);
        while (fraction > seen &&
               !fraction_.compare_exchange_weak(seen, fraction, std::memory_order_relaxed)) {
        }
    }
    void cut() { cutShort_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<double> fraction_{0};
    std::atomic<bool> cutShort_{false};
};

// Whether a search is asked to stop; one that is ends there, which the progress records.
inline bool Stopping(const std::stop_token& stop, Progress* progress) {
    if (!stop.stop_requested())
        return false;
    if (progress)
        progress->cut();
    return true;
}

// The share of the work done, where it is known.
inline void Advance(Progress* progress, double fraction) {
    if (progress)
        progress->advance(fraction);
}

} // namespace circuits
