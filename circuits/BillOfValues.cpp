// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BillOfValues.h"

#include <algorithm>
#include <tuple>

namespace circuits {

// Folds every nonzero part of the designs into the line that matches it, or starts a new one, then
// sorts; no designs give no lines.
std::vector<BillLine> BillOfValues(const std::vector<BuiltDesign>& designs) {
    std::vector<BillLine> lines;
    for (const BuiltDesign& design : designs) {
        const Chain& c = design.chain;
        // Must keep the order of power, since i indexes both.
        const std::array parts{c.R1, c.R2, c.R3, c.R4, c.R5};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == 0)
                continue;
            const bool trimmer = design.trimmed && (i == 1 || i == 3);
            // Values merge only when exactly equal.
            const auto same = std::ranges::find_if(lines, [&](const BillLine& line) {
                return line.resistance == parts[i] && line.trimmer == trimmer;
            });
            if (same == lines.end()) {
                lines.push_back({parts[i], trimmer, 1, design.power[i]});
            } else {
                ++same->count;
                // The largest, not the sum: equal parts at 0.1 W and 0.2 W give count 2 and 0.2 W.
                same->largestPower = std::max(same->largestPower, design.power[i]);
            }
        }
    }
    // No two lines share both keys, so the order is fully determined.
    std::ranges::sort(lines, [](const BillLine& a, const BillLine& b) {
        return std::tie(a.trimmer, a.resistance) < std::tie(b.trimmer, b.resistance);
    });
    return lines;
}

} // namespace circuits
