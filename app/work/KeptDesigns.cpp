// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeptDesigns.h"

#include <algorithm>

// Keeps the designs in one vector, addressed by position, and emits changed() after each
// alteration, once the vector is in its new state. A removal moves the later designs down by one,
// so positions held from before it no longer fit.
void KeptDesigns::add(KeptDesign design) {
    designs_.push_back(std::move(design));
    emit changed();
}

void KeptDesigns::rename(std::size_t at, const QString& name) {
    if (at >= designs_.size() || designs_[at].name == name)
        return;
    designs_[at].name = name;
    emit changed();
}

void KeptDesigns::remove(std::size_t at) {
    if (at >= designs_.size())
        return;
    designs_.erase(designs_.begin() + static_cast<std::ptrdiff_t>(at));
    emit changed();
}

void KeptDesigns::replace(std::vector<KeptDesign> designs) {
    designs_ = std::move(designs);
    emit changed();
}

QString KeptDesigns::freeName(const QString& stem) const {
    // Ends at the first gap: with numbers 1 and 3 taken, the result ends in 2.
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("%1 %2").arg(stem).arg(number);
        if (std::ranges::none_of(designs_,
                                 [&](const KeptDesign& design) { return design.name == name; }))
            return name;
    }
}
