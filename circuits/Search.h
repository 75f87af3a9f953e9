// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one search for fixed resistors from a value set, for every kind of design goal (taps
// wanted from a supply, supplies wanted from a reference). What differs between kinds is the
// objective: the figures of a chain, the bounds that prune, and the assessment that ranks. The
// search walks the values, keeps the best few and stops when asked. Internal to circuits/.

#include "Divider.h"
#include "ValueSet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace circuits::search {

using valuetext::magnitude;

// R1..R5 in millionths of an ohm; two designs that differ by a common factor reduce to one key.
using Key = std::array<std::uint64_t, 5>;

inline const Value Infinity = std::numeric_limits<Value>::infinity();
// Room for rounding when a bound computed one way meets a figure computed another.
inline const Value Slack = 1e-9L;

inline Key reduced(Key key) {
    std::uint64_t divisor = 0;
    for (const std::uint64_t part : key)
        divisor = std::gcd(divisor, part);
    if (divisor > 1) {
        for (std::uint64_t& part : key)
            part /= divisor;
    }
    return key;
}

// How a design ranks; smaller is better, field by field.
struct Rank {
    Value first, second, third;
    friend bool operator<(const Rank& x, const Rank& y) {
        if (x.first != y.first)
            return x.first < y.first;
        if (x.second != y.second)
            return x.second < y.second;
        return x.third < y.third;
    }
};

template <typename Result> struct Ranked {
    Result design;
    Rank rank;
    Key key;
    std::optional<Key> figures; // what the page shows of it, where that makes designs the same
};

// The best designs seen, one per class of designs that differ by a common factor (or show the
// same figures); that class is ranked by its best member.
template <typename Result> class Best {
public:
    explicit Best(std::size_t count) : count_(count) {}

    // The first criterion a design must not exceed to enter.
    Value bound() const {
        return count_ > 0 && kept_.size() == count_ ? worst().rank.first : Infinity;
    }

    // Whether a design ranked so could enter: one no better than the worst kept cannot.
    bool admits(const Rank& rank) const {
        return count_ > 0 && (kept_.size() < count_ || rank < worst().rank);
    }

    void offer(Ranked<Result> candidate) {
        if (count_ == 0)
            return;
        candidate.key = reduced(candidate.key);
        const auto same = std::ranges::find_if(kept_, [&](const Ranked<Result>& kept) {
            return kept.key == candidate.key ||
                   (candidate.figures && kept.figures == candidate.figures);
        });
        if (same != kept_.end()) {
            if (candidate.rank < same->rank)
                *same = std::move(candidate);
        } else if (kept_.size() < count_) {
            kept_.push_back(std::move(candidate));
        } else if (candidate.rank < worst().rank) {
            *std::ranges::max_element(kept_, before) = std::move(candidate);
        }
    }

    std::vector<Result> designs() && {
        std::ranges::sort(kept_, before);
        std::vector<Result> designs;
        designs.reserve(kept_.size());
        for (Ranked<Result>& ranked : kept_)
            designs.push_back(std::move(ranked.design));
        return designs;
    }

private:
    static bool before(const Ranked<Result>& x, const Ranked<Result>& y) { return x.rank < y.rank; }
    const Ranked<Result>& worst() const { return *std::ranges::max_element(kept_, before); }

    std::size_t count_;
    std::vector<Ranked<Result>> kept_;
};

// Whether every chain of up to three of the values carries more than currentMax through R1 at the
// supply, with the pins at the taps drawing or feeding up to pins amperes between them: through
// R1 flows at least the supply over the largest chain, less the pins (a current drawn at a tap
// takes at most all of itself through R1; a load resistance only adds to R1's current). Such a
// goal has no design, which a search would learn only by trying every chain.
inline bool currentBeyondEveryChain(Value supply, Value pins, Value currentMax,
                                    std::span<const SeriesValue> values) {
    return values.empty() ||
           valuetext::magnitude(supply) / (3 * values.back().ohms) - pins > currentMax;
}

// The most a load draws or feeds, either end of its range.
inline Value mostDrawn(const Load& load) {
    return std::max(valuetext::magnitude(load.currentMin), valuetext::magnitude(load.currentMax));
}

inline std::span<const SeriesValue>::iterator firstFrom(std::span<const SeriesValue> values,
                                                        Value v) {
    return std::ranges::lower_bound(values, v, {}, &SeriesValue::ohms);
}

// The first index in [low, high) where a predicate, true up to some index and false from there
// on, is false.
template <typename Predicate>
std::ptrdiff_t partitionPoint(std::ptrdiff_t low, std::ptrdiff_t high, Predicate predicate) {
    while (low < high) {
        const std::ptrdiff_t middle = low + (high - low) / 2;
        if (predicate(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Visits the indices from start outward, nearest first, alternating sides, while visit(index)
// says to go on in that direction.
template <typename Visit> void outward(std::ptrdiff_t start, std::ptrdiff_t size, Visit visit) {
    std::ptrdiff_t down = start - 1;
    std::ptrdiff_t up = start;
    while (down >= 0 || up < size) {
        if (up < size && !visit(up))
            up = size;
        else if (up < size)
            ++up;
        if (down >= 0 && !visit(down))
            down = -1;
        else if (down >= 0)
            --down;
    }
}

// Points of a design's guaranteed window, as deviations from what is wanted, that fall as R1
// grows; the larger of the highest and the negated lowest is a lower bound of its guaranteed
// figure.
struct Reach {
    Value highest, lowest;
    Value bound() const { return std::max(highest, -lowest); }

    // Where a goal has limits, its figure is the negated margin, and a point of a window bounds
    // it by how far the point lies beyond a limit (negative: within it). Each such amount is kept
    // where it falls as R1 grows: the highest one as it is, one that rises negated.
    void beyond(Value amount, bool falls) {
        if (falls)
            highest = std::max(highest, amount);
        else
            lowest = std::min(lowest, -amount);
    }
    // A point of a window against its limits, per scale volts; pointFalls: the point itself
    // falls as R1 grows.
    void against(Value point, const std::optional<Value>& low, const std::optional<Value>& high,
                 Value scale, bool pointFalls) {
        if (high)
            beyond((point - *high) / scale, pointFalls);
        if (low)
            beyond((*low - point) / scale, !pointFalls);
    }
};

// By how much a window lies within its limits, in volts: the least of its low end above the
// lowest allowed and its high end below the highest allowed; negative where it crosses one,
// infinite where there is no limit.
inline Value within(const Span& window, const std::optional<Value>& low,
                    const std::optional<Value>& high) {
    Value by = Infinity;
    if (low)
        by = std::min(by, window.low - *low);
    if (high)
        by = std::min(by, *high - window.high);
    return by;
}

// The range a nominal figure must lie in for a design whose negated margin is at most admitted,
// as deviations from what is wanted: below and above (either infinite where no limit holds that
// side). The window holds the nominal figure, so it lies within each limit widened by admitted.
inline std::pair<Value, Value> admittedDeviations(Value wanted, const std::optional<Value>& low,
                                                  const std::optional<Value>& high,
                                                  Value admitted, Value scale) {
    const Value widen = admitted * scale;
    const Value a = low ? (*low - widen) / wanted : (wanted > 0 ? -Infinity : Infinity);
    const Value b = high ? (*high + widen) / wanted : (wanted > 0 ? Infinity : -Infinity);
    return {1 - std::min(a, b), std::max(a, b) - 1};
}

// The R1s for which a nominal figure can lie within its limits: the figure runs monotonically from
// atZero (R1 = 0) toward atInfinity as R1 grows, and inverse gives the R1 for a value strictly
// between. Narrowed limit by limit; empty once no R1 is left.
struct R1Range {
    Value low = 0, high = Infinity;
    bool empty() const { return !(low <= high * (1 + Slack)); }

    template <typename Inverse>
    void narrow(Value atZero, Value atInfinity, Value lowest, Value highest, Inverse inverse) {
        const Value direction = atInfinity > atZero ? 1 : atInfinity < atZero ? -1 : 0;
        if (direction == 0 || valuetext::isNaN(atZero) || valuetext::isNaN(atInfinity)) {
            if (!(atZero >= lowest && atZero <= highest))
                high = -1;
            return;
        }
        // The limit met first as R1 grows, then the one met last.
        const Value first = direction > 0 ? lowest : highest;
        const Value last = direction > 0 ? highest : lowest;
        const auto before = [&](Value v) { return (v - atZero) * direction <= 0; };
        const auto beyond = [&](Value v) { return (atInfinity - v) * direction <= 0; };
        if (beyond(first) || before(last)) {
            high = -1;
            return;
        }
        if (!before(first))
            low = std::max(low, inverse(first));
        if (!beyond(last))
            high = std::min(high, inverse(last));
    }
};

// What the fixed search asks of a kind of goal:
//   using Result;                    the design it gives
//   values()                         the value set, ascending
//   bottomTap(), middleTap()         the wanted taps where the current is measured: the lowest
//                                    one, and U3 when both taps are used (else empty)
//   tapIsU4()                        whether the lowest tap is U4 (R5 below it) or U3 (R3)
//   currentMin(), currentMax()       the range of the current through R1
//   bottomRange(admitted)            the bottom resistors that can give a design whose figure is
//                                    within admitted: a low and a high end in ohms
//   current(chain)                   through R1 where the current is measured
//   reach(chain), cornerBound(chain) lower bounds of the figure (see Reach); cornerBound
//                                    infinite where a corner faults
//   assess(chain)                    the design with its rank, if its current is in range
//   limited()                        whether the figure is the negated margin
//   middleAdmits(bottom, middle, admitted)
//                                    with limits, whether some R1 puts the nominal figures
//                                    within the limits widened by admitted
template <typename Objective> class FixedSearch {
public:
    using Result = typename Objective::Result;

    FixedSearch(const Objective& goal, std::size_t count, std::stop_token stop)
        : goal_(goal), stop_(std::move(stop)), best_(count), values_(goal.values()),
          both_(goal.middleTap().has_value()) {}

    // The resistors below the taps ("bottom" under the lowest tap, "middle" between the two
    // when both are used) are chosen in turn. For each such choice the figures fall as R1 grows,
    // so the largest deviation (a lower bound of the guaranteed figure) falls to a minimum and
    // rises again: R1 is searched outward from that minimum, and each direction stops at the
    // first design whose bound cannot enter.
    std::vector<Result> run() && {
        const Value tap = magnitude(goal_.bottomTap());
        const auto low = firstFrom(values_, tap / goal_.currentMax());
        const auto high = firstFrom(values_, tap / goal_.currentMin());
        outward((low - values_.begin() + (high - values_.begin())) / 2,
                static_cast<std::ptrdiff_t>(values_.size()),
                [&](std::ptrdiff_t index) { return tryBottom(values_[index]); });
        return std::move(best_).designs();
    }

private:
    // The bottom resistor carries its tap within the deviation still admitted.
    bool tryBottom(const SeriesValue& bottom) {
        if (stop_.stop_requested())
            return false;
        const auto [lowest, highest] = goal_.bottomRange(best_.bound() + Slack);
        if (bottom.ohms < lowest || bottom.ohms > highest)
            return false;
        if (!both_) {
            tryTop(bottom, nullptr);
            return true;
        }
        if (goal_.limited()) {
            // A one-sided limit may be met best far from the taps' ratio, so no middle ends the
            // walk: each is tried where the limits leave it an R1.
            outward(firstFrom(values_, bottom.ohms * (*goal_.middleTap() / goal_.bottomTap() - 1)) -
                        values_.begin(),
                    static_cast<std::ptrdiff_t>(values_.size()), [&](std::ptrdiff_t index) {
                        if (stop_.stop_requested())
                            return false;
                        if (goal_.middleAdmits(bottom.ohms, values_[index].ohms,
                                               best_.bound() + Slack))
                            tryTop(bottom, &values_[index]);
                        return true;
                    });
            return true;
        }
        // Outward from where the middle makes the taps' ratio right, until the best any R1 can
        // do with a middle grows beyond what may enter.
        const Value ideal = bottom.ohms * (*goal_.middleTap() / goal_.bottomTap() - 1);
        const std::ptrdiff_t start = firstFrom(values_, ideal) - values_.begin();
        std::array<Value, 2> previous{-Infinity, -Infinity}; // below, above the start
        outward(start, static_cast<std::ptrdiff_t>(values_.size()), [&](std::ptrdiff_t index) {
            if (stop_.stop_requested())
                return false;
            const std::optional<Value> reached = tryTop(bottom, &values_[index]);
            if (!reached)
                return index < start; // too large for the current: smaller ones may fit
            Value& before = previous[index >= start ? 1 : 0];
            const bool rising = *reached >= before;
            before = *reached;
            return !(rising && *reached > best_.bound() + Slack);
        });
        return true;
    }

    // R1 outward from where the bound is least, within the current range; the least bound seen,
    // or nothing when no R1 keeps the current in range.
    std::optional<Value> tryTop(const SeriesValue& bottom, const SeriesValue* middle) {
        const Value middleOhms = middle ? middle->ohms : Value(0);
        const std::uint64_t middleKey = middle ? middle->microhms : 0;
        const bool U4 = goal_.tapIsU4();
        const auto chainWith = [&](std::ptrdiff_t index) {
            const Value R1 = values_[index].ohms;
            return U4 ? goal_.chain(R1, 0, middleOhms, 0, bottom.ohms)
                      : goal_.chain(R1, 0, bottom.ohms, 0, 0);
        };
        // What lies below R1 acts as a source behind a resistance, so 1 / current is linear in
        // R1: two evaluations give the R1 for each end of the range. A value more on each side
        // makes up for rounding; each design's own current decides.
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(values_.size());
        Value first = 0, last = 0;
        try {
            first = 1 / magnitude(goal_.current(chainWith(0)));
            last = 1 / magnitude(goal_.current(chainWith(size - 1)));
        } catch (const valuetext::FloatingPointError&) {
            return std::nullopt;
        }
        const Value perOhm = (last - first) / (values_[size - 1].ohms - values_[0].ohms);
        if (!(perOhm > 0) || !valuetext::isFinite(perOhm))
            return std::nullopt;
        const auto R1for = [&](Value current) {
            return values_[0].ohms + (1 / current - first) / perOhm;
        };
        const auto index = [&](Value v) { return firstFrom(values_, v) - values_.begin(); };
        const std::ptrdiff_t lowest =
            std::max<std::ptrdiff_t>(index(R1for(goal_.currentMax())) - 1, 0);
        const std::ptrdiff_t highest =
            std::min<std::ptrdiff_t>(index(R1for(goal_.currentMin())) + 1, size);
        if (lowest >= highest)
            return std::nullopt;
        const std::ptrdiff_t start = partitionPoint(lowest, highest, [&](std::ptrdiff_t i) {
            const std::optional<Reach> reach = goal_.reach(chainWith(i));
            return reach && reach->highest + reach->lowest > 0;
        });
        Value least = Infinity;
        const auto offer = [&](std::ptrdiff_t index) {
            const Chain chain = chainWith(index);
            const std::optional<Reach> reach = goal_.reach(chain);
            if (!reach)
                return true;
            least = std::min(least, reach->bound());
            if (reach->bound() > best_.bound() + Slack)
                return false;
            if (goal_.cornerBound(chain) > best_.bound() + Slack)
                return true;
            const Key key = U4 ? Key{values_[index].microhms, 0, middleKey, 0, bottom.microhms}
                               : Key{values_[index].microhms, 0, bottom.microhms, 0, 0};
            if (auto assessed = goal_.assess(chain))
                best_.offer({std::move(assessed->first), assessed->second, key, std::nullopt});
            return true;
        };
        for (std::ptrdiff_t i = start; i < highest && offer(i); ++i) {
        }
        for (std::ptrdiff_t i = start - 1; i >= lowest && offer(i); --i) {
        }
        return least;
    }

    const Objective& goal_;
    std::stop_token stop_; // asked to stop: its inputs have changed
    Best<Result> best_;
    std::span<const SeriesValue> values_;
    bool both_;
};

} // namespace circuits::search
