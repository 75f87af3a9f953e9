// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueSet.h"

#include "ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace circuits {
namespace {

// How far a total lies from the wanted value, as a ratio of at least 1.
Value distance(Value total, Value wanted) {
    return total > wanted ? total / wanted : wanted / total;
}

bool byKey(const SeriesValue& a, const SeriesValue& b) {
    return a.microhms < b.microhms;
}

bool sameKey(const SeriesValue& a, const SeriesValue& b) {
    return a.microhms == b.microhms;
}

// Keeps the best pair seen; a later pair replaces it only when strictly nearer, or equally near
// and preferred (series before parallel, then the larger first value).
class Best {
public:
    explicit Best(Value wanted) : wanted_(wanted) {}

    void offer(Value a, Value b, bool parallel) {
        const Value total = parallel ? a * b / (a + b) : a + b;
        const Value d = distance(total, wanted_);
        const Combination candidate{std::max(a, b), std::min(a, b), parallel, total};
        if (!found_ || d < distance_ || (d == distance_ && preferred(candidate))) {
            best_ = candidate;
            distance_ = d;
            found_ = true;
        }
    }

    const Combination& result() const { return best_; }

private:
    bool preferred(const Combination& candidate) const {
        if (candidate.parallel != best_.parallel)
            return !candidate.parallel;
        return candidate.first > best_.first;
    }

    Value wanted_;
    Combination best_{0, 0, false, 0};
    Value distance_ = 0;
    bool found_ = false;
};

// Offers the values on both sides of the ideal partner; nothing else beside `a` can come nearer,
// as the total moves monotonically with the partner.
void offerNeighbours(Best& best, std::span<const SeriesValue> values, Value a, Value ideal,
                     bool parallel) {
    const auto above = std::ranges::lower_bound(values, ideal, {}, &SeriesValue::ohms);
    if (above != values.end())
        best.offer(a, above->ohms, parallel);
    if (above != values.begin())
        best.offer(a, (above - 1)->ohms, parallel);
}

} // namespace

ValueSet ValueSet::fromEntries(std::vector<SeriesValue> entries, std::vector<ESeries> series) {
    std::ranges::sort(entries, byKey);
    entries.erase(std::unique(entries.begin(), entries.end(), sameKey), entries.end());
    auto data = std::make_shared<Data>();
    data->values.reserve(entries.size());
    for (const SeriesValue& entry : entries)
        data->values.push_back(entry.ohms);
    data->entries = std::move(entries);
    data->series = std::move(series);
    return ValueSet(std::move(data));
}

ValueSet::ValueSet(ESeries series) {
    // A series is made into a set often (each aid and search is given one): once each.
    static const std::array<std::shared_ptr<const Data>, 7> made = [] {
        std::array<std::shared_ptr<const Data>, 7> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto s = static_cast<ESeries>(i);
            const std::span<const SeriesValue> values = SeriesValues(s);
            all[i] = fromEntries({values.begin(), values.end()}, {s}).data_;
        }
        return all;
    }();
    data_ = made[static_cast<std::size_t>(series)];
}

ValueSet ValueSet::Union(std::initializer_list<ESeries> series) {
    std::vector<SeriesValue> entries;
    for (const ESeries s : series) {
        const std::span<const SeriesValue> values = SeriesValues(s);
        entries.insert(entries.end(), values.begin(), values.end());
    }
    return fromEntries(std::move(entries), series);
}

ValueSet ValueSet::List(std::vector<Value> values) {
    std::vector<SeriesValue> entries;
    entries.reserve(values.size());
    for (const Value v : values) {
        // On the grid of its key, so that two values with one key are one value.
        if (v > 0 && valuetext::isFinite(v))
            entries.push_back({valuetext::OnMicrohms(v), MicrohmKey(v)});
    }
    return fromEntries(std::move(entries), {});
}

ValueSet ValueSet::Without(const std::vector<Value>& excluded) const {
    std::vector<std::uint64_t> keys;
    for (const Value v : excluded)
        keys.push_back(MicrohmKey(v));
    std::ranges::sort(keys);
    std::vector<SeriesValue> kept;
    for (const SeriesValue& entry : data_->entries) {
        if (!std::ranges::binary_search(keys, entry.microhms))
            kept.push_back(entry);
    }
    // Nothing taken away: the set stays what it was, a series repeating in every decade too.
    if (kept.size() == data_->entries.size())
        return *this;
    return fromEntries(std::move(kept), {});
}

const std::vector<Value>& ValueSet::values() const {
    return data_->values;
}

std::span<const SeriesValue> ValueSet::entries() const {
    return data_->entries;
}

std::span<const ESeries> ValueSet::series() const {
    return data_->series;
}

Value Nearest(Value r, const ValueSet& set) {
    if (!(r > 0) || !valuetext::isFinite(r))
        return 0;
    // Of candidates equally near, the larger.
    const auto nearer = [r](Value a, Value b) {
        const Value da = distance(a, r), db = distance(b, r);
        return da < db || (da == db && a > b) ? a : b;
    };
    if (!set.series().empty()) {
        Value nearest = 0;
        for (const ESeries s : set.series()) {
            const Value candidate = NearestInSeries(r, s);
            nearest = nearest == 0 ? candidate : nearer(candidate, nearest);
        }
        return nearest;
    }
    const std::vector<Value>& values = set.values();
    if (values.empty())
        return 0;
    const auto above = std::ranges::lower_bound(values, r);
    if (above == values.end())
        return values.back();
    if (above == values.begin())
        return *above;
    return nearer(*above, *(above - 1));
}

bool HasBestPair(Value r) {
    return r >= 0.5L && r <= 2e7L;
}

Combination BestPair(Value r, const ValueSet& set) {
    const std::span<const SeriesValue> values = set.entries();
    if (!(r > 0) || !valuetext::isFinite(r) || values.empty())
        return {0, 0, false, 0};
    // The last value up to v, or the first when none is; and the first from v on, or the last.
    const auto lastUpTo = [&](Value v) {
        const auto it = std::ranges::upper_bound(values, v, {}, &SeriesValue::ohms);
        return it == values.begin() ? it : it - 1;
    };
    const auto firstFrom = [&](Value v) {
        const auto it = std::ranges::lower_bound(values, v, {}, &SeriesValue::ohms);
        return it == values.end() ? it - 1 : it;
    };
    Best best(r);
    // In series the larger value lies between r/2 and r: below, a doubled value up to r/2 comes
    // nearer; above, the value from r on with the smallest one does. Its partner makes up the rest.
    for (auto a = lastUpTo(r / 2); a <= firstFrom(r); ++a)
        offerNeighbours(best, values, a->ohms, r - a->ohms, false);
    // In parallel the smaller value lies between r and 2r, by the same reasoning. Up to r it takes
    // the largest value beside it; above r, the partner that lowers it to r.
    for (auto b = lastUpTo(r); b <= firstFrom(2 * r); ++b) {
        if (b->ohms > r)
            offerNeighbours(best, values, b->ohms, b->ohms * r / (b->ohms - r), true);
        else
            best.offer(b->ohms, values.back().ohms, true);
    }
    return best.result();
}

} // namespace circuits
