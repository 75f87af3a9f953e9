// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultSources.h"

#include "FieldAccess.h"

#include <QLineEdit>
#include <algorithm>

// Judges results by comparing texts: computed stores the result's and its inputs' texts, refresh
// compares each entry with what was stored and marks the result and its followers, and outOfDate
// repeats refresh's last verdict without comparing anew. Entries hold bare pointers, so tracked
// widgets must still exist when these run.
void ResultSources::track(QLineEdit* result, std::vector<const QLineEdit*> inputs,
                          std::vector<QWidget*> followers) {
    entries_.push_back({result, std::move(inputs), std::move(followers), {}, {}, false});
}

QStringList ResultSources::textsOf(const Entry& entry) {
    QStringList texts;
    for (const QLineEdit* input : entry.inputs)
        texts << input->text();
    return texts;
}

void ResultSources::computed(const QLineEdit* result) {
    for (Entry& entry : entries_) {
        if (entry.result == result) {
            entry.written = result->text();
            entry.sources = textsOf(entry);
        }
    }
}

bool ResultSources::staleNow(const Entry& entry) const {
    // A result computed from "10k" is stale once that input reads "12k", and belongs again when
    // "10k" is typed back.
    return !entry.sources.isEmpty() && entry.result->text() == entry.written &&
           !entry.written.isEmpty() && textsOf(entry) != entry.sources;
}

bool ResultSources::refresh() {
    bool becameStale = false;
    for (Entry& entry : entries_) {
        const bool stale = staleNow(entry);
        // Only the step from fresh to stale counts, so a repeated refresh gives false.
        becameStale = becameStale || (stale && !entry.stale);
        entry.stale = stale;
        setOutOfDate(entry.result, stale);
        for (QWidget* follower : entry.followers)
            setOutOfDate(follower, stale);
    }
    return becameStale;
}

bool ResultSources::outOfDate(const QLineEdit* result) const {
    return std::ranges::any_of(
        entries_, [result](const Entry& entry) { return entry.result == result && entry.stale; });
}
