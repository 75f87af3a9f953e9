// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures how well one colour reads on another and picks a text colour by it: channels are made
// linear, weighed into a luminance, and two luminances give the ratio.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

// The lighter goes on top, so the arguments' order does not matter: white and black give 1.05 /
// 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& background, std::initializer_list<QColor> candidates) {
    for (const QColor& candidate : candidates) {
        if (contrastRatio(candidate, background) >= ReadableContrast)
            return candidate;
    }
    // Reached when no candidate is good enough; the list must not be empty, as the result is
    // dereferenced.
    return *std::max_element(candidates.begin(), candidates.end(),
                             [&](const QColor& a, const QColor& b) {
                                 return contrastRatio(a, background) < contrastRatio(b, background);
                             });
}
