// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardValues.h"

#include "ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace circuits {
namespace {

// IEC 60063. E3 to E24 are rounded by hand in the standard, so they are tables, not a formula.
constexpr std::array<int, 3> E3{100, 220, 470};
constexpr std::array<int, 6> E6{100, 150, 220, 330, 470, 680};
constexpr std::array<int, 12> E12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> E24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                  330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> E48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                  178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                  316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                  562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> E96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> E192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The decades a set of series draws from: 1.00 ohm (100 × 10^-2) up to 10 Mohm (100 × 10^5).
constexpr int LowestDecade = -2;
constexpr int HighestDecade = 4;

// A three-digit table value in the decade 10^exponent, as the fields read it when typed: 470 in
// the decade 10^-3 is the value of the text 0.47.
Value scaled(int value, int exponent) {
    std::u16string text;
    for (const char c : std::to_string(value) + 'e' + std::to_string(exponent))
        text += static_cast<char16_t>(c);
    return valuetext::ReadingForm(text).value_or(std::numeric_limits<Value>::infinity());
}

std::vector<SeriesValue> valuesInRange(ESeries series) {
    const std::span<const int> decade = DecadeValues(series);
    std::vector<SeriesValue> values;
    values.reserve(decade.size() * (HighestDecade - LowestDecade + 1) + 1);
    std::uint64_t scale = 10000; // millionths of an ohm per unit of the table in the decade
    for (int exponent = LowestDecade; exponent <= HighestDecade; ++exponent, scale *= 10) {
        for (const int value : decade)
            values.push_back({scaled(value, exponent), static_cast<std::uint64_t>(value) * scale});
    }
    values.push_back({scaled(100, HighestDecade + 1), 100 * scale});
    return values;
}

const std::vector<SeriesValue>& cachedValues(ESeries series) {
    static const std::array<std::vector<SeriesValue>, 7> all{
        valuesInRange(ESeries::E3),  valuesInRange(ESeries::E6),  valuesInRange(ESeries::E12),
        valuesInRange(ESeries::E24), valuesInRange(ESeries::E48), valuesInRange(ESeries::E96),
        valuesInRange(ESeries::E192)};
    return all[static_cast<std::size_t>(series)];
}

} // namespace

std::span<const int> DecadeValues(ESeries series) {
    switch (series) {
    case ESeries::E3:
        return E3;
    case ESeries::E6:
        return E6;
    case ESeries::E12:
        return E12;
    case ESeries::E24:
        return E24;
    case ESeries::E48:
        return E48;
    case ESeries::E96:
        return E96;
    case ESeries::E192:
        break;
    }
    return E192;
}

Value NearestInSeries(Value r, ESeries series) {
    if (!(r > 0) || !valuetext::isFinite(r))
        return 0;
    const std::span<const int> decade = DecadeValues(series);
    // The decade whose values span r: 100 × 10^exponent <= r < 1000 × 10^exponent.
    // log10(2) below the binary exponent's decade, put right by the loops.
    int exponent = valuetext::binaryExponent(r) * 30103 / 100000 - 3;
    while (r < scaled(100, exponent))
        --exponent;
    while (r >= scaled(1000, exponent))
        ++exponent;
    // Between the last value up to r and the next above, which may be the next decade's first.
    const auto above = std::upper_bound(decade.begin(), decade.end(), 0, [&](int, int value) {
        return r < scaled(value, exponent);
    });
    const Value lower = scaled(*(above - 1), exponent);
    const Value upper =
        above == decade.end() ? scaled(decade.front(), exponent + 1) : scaled(*above, exponent);
    const Value nearest = r / lower < upper / r ? lower : upper;
    return valuetext::isFinite(nearest) ? nearest : 0;
}

std::span<const SeriesValue> SeriesValues(ESeries series) {
    return cachedValues(series);
}

} // namespace circuits
