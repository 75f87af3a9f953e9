// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one search for fixed resistors from a value set, for every kind of design goal (taps
// wanted from a supply, supplies wanted from a reference). What differs between kinds is the
// objective: the figures of a chain, the bounds that prune, and the assessment that ranks. The
// search walks the values, keeps the best few and stops when asked. Internal to circuits/.

#include "Divider.h"
#include "Progress.h"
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

// The first value beyond v.
inline std::span<const SeriesValue>::iterator firstBeyond(std::span<const SeriesValue> values,
                                                          Value v) {
    return std::ranges::upper_bound(values, v, {}, &SeriesValue::ohms);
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

// The same index, looked for first near a guess: outward from it in steps that double until
// the predicate changes, then between.
template <typename Predicate>
std::ptrdiff_t partitionPointNear(std::ptrdiff_t low, std::ptrdiff_t high, std::ptrdiff_t guess,
                                  Predicate predicate) {
    guess = std::clamp(guess, low, high);
    std::ptrdiff_t step = 1;
    if (guess < high && predicate(guess)) {
        // It lies after guess.
        low = guess + 1;
        while (low < high) {
            const std::ptrdiff_t probe = std::min(low + step - 1, high - 1);
            if (!predicate(probe)) {
                high = probe;
                break;
            }
            low = probe + 1;
            step *= 2;
        }
    } else {
        // At guess or before it.
        high = guess;
        while (low < high) {
            const std::ptrdiff_t probe = std::max(high - step, low);
            if (predicate(probe)) {
                low = probe + 1;
                break;
            }
            high = probe;
            step *= 2;
        }
    }
    return partitionPoint(low, high, predicate);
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

// An objective's reach for a chain whose R1 is still open, chain by chain, each point taken to
// fall as R1 grows.
template <typename Objective> class ChainByChain {
public:
    ChainByChain(const Objective& goal, const Chain& chain) : goal_(goal), chain_(chain) {}
    std::optional<Reach> reach(Value R1) const {
        Chain chain = chain_;
        chain.R1 = R1;
        return goal_.reach(chain);
    }
    bool fallsWithR1() const { return true; }

private:
    const Objective& goal_;
    Chain chain_;
};

// What the fixed search asks of a kind of goal:
//   using Result;                    the design it gives
//   values()                         the value set, ascending
//   bottomTap(), middleTap()         the wanted taps where the current is measured: the lowest
//                                    one, and U3 when both taps are used (else empty)
//   idealMiddle(bottom)              with both taps, the middle resistor that gives their
//                                    ratio with this bottom one, where the search starts
//   tapIsU4()                        whether the lowest tap is U4 (R5 below it) or U3 (R3)
//   currentMin(), currentMax()       the range of the current through R1
//   bottomRange(admitted)            the bottom resistors that can give a design whose figure is
//                                    within admitted: a low and a high end in ohms
//   current(chain)                   through R1 where the current is measured
//   below(chain)                     the chain with its R1 still open (R1 in chain is not
//                                    used), which gives
//     .reach(R1)                     a lower bound of the figure (see Reach), empty where it
//                                    faults
//     .fallsWithR1()                 whether each of reach's points falls as R1 grows (else the
//                                    walk of R1 cannot stop at the first that cannot enter)
//     .current(R1)                   optional: the current through R1 where it is measured, to
//                                    the rounding of current(), or nothing
//     .currentFalls()                optional: whether the current through R1 falls as R1 or
//                                    the middle resistor grows, for every R1 of the values (of
//                                    every middle where it holds for the smallest and largest)
//     .beyond(larger, guess, lowest, highest)  with both taps (else absent): a lower bound of the
//                                    figure of every design with this bottom and this middle
//                                    or one beyond it (larger or smaller); guess is an index of
//                                    the values near where R1 makes it least, and R1 from
//                                    lowest up to before highest keeps this chain's current in
//                                    range. The walk of the middles ends only by it.
//   cornerBound(chain)               a lower bound of the figure, infinite where a corner faults
//   assess(chain)                    the design with its rank, if its current is in range
//   limited()                        whether the figure is the negated margin
//   bestAtSmallest()                 optional: whether the best designs lie at the smallest
//                                    bottom resistors, where their walk then starts
//   middleMost(bottom, admitted)     optional, with both taps: the largest middle resistor with
//                                    this bottom one that can give a design whose figure is
//                                    within admitted
//   middleAdmits(bottom, middle, admitted)
//                                    with both taps and limits, whether some R1 puts the nominal
//                                    figures within the limits widened by admitted
template <typename Objective> class FixedSearch {
public:
    using Result = typename Objective::Result;

    FixedSearch(const Objective& goal, std::size_t count, std::stop_token stop,
                Progress* progress = nullptr)
        : goal_(goal), stop_(std::move(stop)), progress_(progress), best_(count),
          values_(goal.values()), both_(goal.middleTap().has_value()) {}

    // The resistors below the taps ("bottom" under the lowest tap, "middle" between the two
    // when both are used) are chosen in turn. For each such choice the figures fall as R1 grows,
    // so the largest deviation (a lower bound of the guaranteed figure) falls to a minimum and
    // rises again: R1 is searched outward from that minimum, and each direction stops at the
    // first design whose bound cannot enter.
    std::vector<Result> run() && {
        const Value tap = magnitude(goal_.bottomTap());
        const auto low = firstFrom(values_, tap / goal_.currentMax());
        const auto high = firstFrom(values_, tap / goal_.currentMin());
        std::ptrdiff_t first = (low - values_.begin() + (high - values_.begin())) / 2;
        if constexpr (requires { goal_.bestAtSmallest(); }) {
            if (goal_.bestAtSmallest())
                first = 0;
        }
        outward(first, static_cast<std::ptrdiff_t>(values_.size()), [&](std::ptrdiff_t index) {
            const bool on = tryBottom(values_[index]);
            advance(index);
            return on;
        });
        if (!stop_.stop_requested())
            Advance(progress_, 1);
        return std::move(best_).designs();
    }

private:
    // The bottoms tried, of those tried and those that the bound still lets in: every bottom the
    // walk has passed is tried, and the bound only narrows.
    void advance(std::ptrdiff_t index) {
        if (!progress_)
            return;
        first_ = std::min(first_, index);
        last_ = std::max(last_, index);
        const auto [lowest, highest] = goal_.bottomRange(best_.bound() + Slack);
        const std::ptrdiff_t from = firstFrom(values_, lowest) - values_.begin();
        const std::ptrdiff_t to = firstBeyond(values_, highest) - values_.begin();
        const double tried = static_cast<double>(last_ - first_ + 1);
        const double left = static_cast<double>(std::max<std::ptrdiff_t>(first_ - from, 0) +
                                                std::max<std::ptrdiff_t>(to - 1 - last_, 0));
        progress_->advance(tried / (tried + left));
    }

    // The chain of a bottom and a middle resistor, R1 still open.
    Chain without(const SeriesValue& bottom, const SeriesValue* middle) const {
        const Value middleOhms = middle ? middle->ohms : Value(0);
        return goal_.tapIsU4() ? goal_.chain(0, 0, middleOhms, 0, bottom.ohms)
                               : goal_.chain(0, 0, bottom.ohms, 0, 0);
    }

    // The bottom resistor carries its tap within the deviation still admitted.
    bool tryBottom(const SeriesValue& bottom) {
        if (Stopping(stop_, progress_))
            return false;
        const auto [lowest, highest] = goal_.bottomRange(best_.bound() + Slack);
        if (bottom.ohms < lowest || bottom.ohms > highest)
            return false;
        if constexpr (WalksMiddles) {
            if (both_)
                return tryMiddles(bottom);
        }
        tryTop(bottom, nullptr, goal_.below(without(bottom, nullptr)));
        return true;
    }

    // Whether the objective has both taps, whose middles it bounds (see beyond() above).
    static constexpr bool WalksMiddles = requires(const Objective& goal) {
        goal.below(Chain{}).beyond(true, std::ptrdiff_t(0), 0, 0);
    };

    // Outward from where the middle makes the taps' ratio right, until no design with a middle
    // beyond can enter. Where no middle that can enter lies as far as that (a lone limit draws
    // the designs away from the taps' ratio), up from the smallest: the best come first.
    bool tryMiddles(const SeriesValue& bottom) {
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(values_.size());
        // No middle past the largest the objective leaves can enter.
        std::ptrdiff_t end = size;
        if constexpr (requires { goal_.middleMost(Value(0), Value(0)); }) {
            end = firstBeyond(values_, goal_.middleMost(bottom.ohms, best_.bound() + Slack)) -
                  values_.begin();
        }
        const std::ptrdiff_t ideal =
            firstFrom(values_, goal_.idealMiddle(bottom.ohms)) - values_.begin();
        const bool upward = end < size && end <= ideal;
        const std::ptrdiff_t start = upward ? 0 : ideal;
        // Where the current falls as R1 and the middle grow, a middle with which even the
        // largest R1 carries too much has no design, nor has a smaller one; one with which even
        // the smallest carries too little, nor a larger one.
        const auto carries = [&](std::ptrdiff_t middle, std::ptrdiff_t R1) -> std::optional<int> {
            try {
                Chain chain = without(bottom, &values_[middle]);
                chain.R1 = values_[R1].ohms;
                const Value current = magnitude(goal_.current(chain));
                return current > goal_.currentMax() ? 1 : current < goal_.currentMin() ? -1 : 0;
            } catch (const valuetext::FloatingPointError&) {
                return std::nullopt;
            }
        };
        bool falls = false;
        if constexpr (requires { goal_.below(Chain{}).currentFalls(); }) {
            // With the smallest middle and the largest; the supply's side of what lies below U3
            // moves one way as the middle grows.
            falls = goal_.below(without(bottom, &values_.front())).currentFalls() &&
                    goal_.below(without(bottom, &values_.back())).currentFalls();
        }
        if (falls && (carries(size - 1, size - 1) == 1 || carries(0, 0) == -1))
            return true; // no middle carries the current with this bottom
        const auto visit = [&](std::ptrdiff_t index) {
            const bool larger = index >= start; // the middles beyond it
            if (Stopping(stop_, progress_))
                return false;
            if (falls) {
                if (carries(index, size - 1) == 1)
                    return larger;
                if (carries(index, 0) == -1)
                    return !larger;
            }
            const SeriesValue& middle = values_[index];
            // With limits, only the middles whose nominal figures the limits leave an R1 are
            // tried; a one-sided limit may be met best far from the taps' ratio. Only a bound of
            // the middles beyond ends the walk.
            const bool admitted = !goal_.limited() || goal_.middleAdmits(bottom.ohms, middle.ohms,
                                                                         best_.bound() + Slack);
            const auto below = goal_.below(without(bottom, &middle));
            std::optional<Tried> tried;
            if (admitted)
                tried = tryTop(bottom, &middle, below);
            if (!tried) {
                // No design with this middle can enter; one beyond it may, with an R1 that keeps
                // this one's current in range, or any.
                const auto R1s = currentRange(without(bottom, &middle));
                tried = Tried{Infinity, R1s ? R1s->first : 0, R1s ? R1s->second : size, guess_};
            }
            // A design with this middle may enter: so may one beyond it.
            if (!(tried->carried > best_.bound() + Slack))
                return true;
            return !(below.beyond(larger, tried->start, tried->lowest, tried->highest) >
                     best_.bound() + Slack);
        };
        if (upward) {
            for (std::ptrdiff_t index = 0; index < end && visit(index); ++index) {
            }
        } else {
            outward(start, end, visit);
        }
        return true;
    }

    // The chain of a bottom and a middle resistor with the index-th value as R1.
    Chain withR1(const Chain& open, std::ptrdiff_t index) const {
        Chain chain = open;
        chain.R1 = values_[index].ohms;
        return chain;
    }

    // What a walk of R1 saw: the least bound of the designs whose current is in range, and the
    // values it walked, lowest to highest (one past it, every R1 with the current in range and
    // one more each side), from start.
    struct Tried {
        Value carried;
        std::ptrdiff_t lowest, highest, start;
    };

    // The values of R1 that may keep the current in range with what lies below R1, lowest to
    // highest (one past it); nothing when none does. What lies below R1 acts as a source behind
    // a resistance, so 1 / current is linear in R1: two evaluations give the R1 for each end of
    // the range. A value more on each side makes up for rounding; each design's own current
    // decides.
    std::optional<std::pair<std::ptrdiff_t, std::ptrdiff_t>> currentRange(const Chain& open) const {
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(values_.size());
        Value first = 0, last = 0;
        try {
            first = 1 / magnitude(goal_.current(withR1(open, 0)));
            last = 1 / magnitude(goal_.current(withR1(open, size - 1)));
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
        return std::pair(lowest, highest);
    }

    // R1 outward from where the bound is least, within the current range; nothing when no R1
    // keeps the current in range.
    template <typename Below>
    std::optional<Tried> tryTop(const SeriesValue& bottom, const SeriesValue* middle,
                                const Below& below) {
        const std::uint64_t middleKey = middle ? middle->microhms : 0;
        const bool U4 = goal_.tapIsU4();
        const Chain open = without(bottom, middle);
        const auto R1s = currentRange(open);
        if (!R1s)
            return std::nullopt;
        const auto [lowest, highest] = *R1s;
        // Near where the last chain's crossed: the next middle moves it little.
        const std::ptrdiff_t start =
            partitionPointNear(lowest, highest, guess_, [&](std::ptrdiff_t i) {
                const std::optional<Reach> reach = below.reach(values_[i].ohms);
                return reach && reach->highest + reach->lowest > 0;
            });
        guess_ = start;
        Value carried = Infinity;
        // Where the points do not all fall with R1, one that cannot enter says nothing of the
        // next.
        const bool falls = below.fallsWithR1();
        const auto offer = [&](std::ptrdiff_t index) {
            const Chain chain = withR1(open, index);
            const std::optional<Reach> reach = below.reach(values_[index].ohms);
            if (!reach)
                return true;
            if (reach->bound() > best_.bound() + Slack)
                return !falls;
            // A design's current is in range (as assess() asks) before its corners are; where
            // the chain below R1 gives it at once, only one near an end of the range is worked
            // out as assess() works it out.
            if constexpr (requires { below.current(Value(0)); }) {
                if (const std::optional<Value> near = below.current(values_[index].ohms)) {
                    const Value current = magnitude(*near);
                    if (current > goal_.currentMax() * (1 + Slack) ||
                        current < goal_.currentMin() * (1 - Slack))
                        return true;
                }
            }
            try {
                const Value current = magnitude(goal_.current(chain));
                if (!(current >= goal_.currentMin() && current <= goal_.currentMax()))
                    return true;
            } catch (const valuetext::FloatingPointError&) {
                return true;
            }
            carried = std::min(carried, reach->bound());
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
        return Tried{carried, lowest, highest, start};
    }

    const Objective& goal_;
    std::stop_token stop_; // asked to stop: its inputs have changed, or the user asks
    Progress* progress_;
    std::ptrdiff_t first_ = std::numeric_limits<std::ptrdiff_t>::max(), last_ = -1; // bottoms tried
    Best<Result> best_;
    std::span<const SeriesValue> values_;
    bool both_;
    std::ptrdiff_t guess_ = 0; // where R1's walk last started
};

} // namespace circuits::search
