// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DividerDesign.h"

#include "FloatingPointError.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace circuits {
namespace {

using valuetext::magnitude;

using Key = std::array<std::uint64_t, 5>; // R1..R5 in hundredths of an ohm, divided by their gcd

const Value Infinity = std::numeric_limits<Value>::infinity();
// Room for rounding when a bound computed one way meets a deviation computed by Evaluate.
const Value Slack = 1e-9L;

Key reduced(Key key) {
    std::uint64_t divisor = 0;
    for (const std::uint64_t part : key)
        divisor = std::gcd(divisor, part);
    for (std::uint64_t& part : key)
        part /= divisor;
    return key;
}

// A design with what ranks it; smaller is better, field by field.
struct Ranked {
    Design design;
    Value first, second, third; // by the search's own criteria
    Key key;
};

bool before(const Ranked& x, const Ranked& y) {
    if (x.first != y.first)
        return x.first < y.first;
    if (x.second != y.second)
        return x.second < y.second;
    return x.third < y.third;
}

// The best designs seen, one per class of designs that differ by a common factor; that class is
// ranked by its best member.
class Best {
public:
    explicit Best(std::size_t count) : count_(count) {}

    // The first criterion a design must not exceed to enter.
    Value bound() const { return count_ > 0 && kept_.size() == count_ ? worst().first : Infinity; }

    void offer(Ranked candidate) {
        if (count_ == 0)
            return;
        candidate.key = reduced(candidate.key);
        const auto same = std::ranges::find(kept_, candidate.key, &Ranked::key);
        if (same != kept_.end()) {
            if (before(candidate, *same))
                *same = std::move(candidate);
        } else if (kept_.size() < count_) {
            kept_.push_back(std::move(candidate));
        } else if (before(candidate, worst())) {
            *std::ranges::max_element(kept_, before) = std::move(candidate);
        }
    }

    std::vector<Design> designs() && {
        std::ranges::sort(kept_, before);
        std::vector<Design> designs;
        designs.reserve(kept_.size());
        for (Ranked& ranked : kept_)
            designs.push_back(std::move(ranked.design));
        return designs;
    }

private:
    const Ranked& worst() const { return *std::ranges::max_element(kept_, before); }

    std::size_t count_;
    std::vector<Ranked> kept_;
};

// What every search needs of the goal.
class Goal {
public:
    explicit Goal(const DesignGoal& goal)
        : goal_(goal), supply_(goal.U1 - goal.U2),
          middleSquared_(goal.currentMin * goal.currentMax) {}

    const DesignGoal& operator*() const { return goal_; }
    const DesignGoal* operator->() const { return &goal_; }
    Value supply() const { return supply_; }
    // The totals whose current lies in the range.
    Value lowestTotal() const { return magnitude(supply_) / goal_.currentMax; }
    Value highestTotal() const { return magnitude(supply_) / goal_.currentMin; }

    // The chain as Evaluate gives it; empty when it faults, or when its current leaves the
    // range and that matters.
    std::optional<Design> build(const Chain& chain, bool inRangeOnly = true) const {
        try {
            const Operating at = Evaluate(chain);
            if (inRangeOnly && !inRange(at.current))
                return std::nullopt;
            Value deviation = 0;
            if (goal_.U3)
                deviation = std::max(deviation, magnitude(Deviation(at.U3, *goal_.U3)));
            if (goal_.U4)
                deviation = std::max(deviation, magnitude(Deviation(at.U4, *goal_.U4)));
            return Design{chain, at.U3, at.U4, at.current, deviation};
        } catch (const valuetext::FloatingPointError&) {
            return std::nullopt;
        }
    }

    bool inRange(Value current) const {
        const Value size = magnitude(current);
        return size >= goal_.currentMin && size <= goal_.currentMax;
    }

    // How far a current lies from the range's middle by ratio, squared: 1 in the middle.
    Value offMiddle(Value current) const {
        const Value squared = current * current;
        return std::max(squared / middleSquared_, middleSquared_ / squared);
    }

    Chain chain(Value R1, Value R2, Value R3, Value R4, Value R5) const {
        return {goal_.U1, goal_.U2, R1, R2, R3, R4, R5};
    }

private:
    DesignGoal goal_;
    Value supply_;
    Value middleSquared_;
};

std::span<const SeriesValue>::iterator firstFrom(std::span<const SeriesValue> values, Value v) {
    return std::ranges::lower_bound(values, v, {}, &SeriesValue::ohms);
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

// The fixed search. The resistors below the taps ("bottom" under the lowest wanted tap, "middle"
// between the two when both are wanted) are chosen in turn; for each such choice the deviation
// as a function of R1 falls to a minimum and rises again, so R1 is searched outward from its
// ideal value and each direction stops at the first design that cannot enter.
class FixedSearch {
public:
    FixedSearch(const Goal& goal, std::size_t count)
        : goal_(goal), best_(count), values_(SeriesValues(goal->series)),
          both_(goal->U3 && goal->U4), bottomTap_(goal->U4 ? *goal->U4 : *goal->U3),
          bottomRatio_(bottomTap_ / goal.supply()),
          middleRatio_(both_ ? *goal->U3 / goal.supply() : Value(0)) {}

    std::vector<Design> run() && {
        // Whatever the deviation, the bottom resistor carries its tap at a current in the range.
        const Value tap = magnitude(bottomTap_);
        const auto low = firstFrom(values_, tap / goal_->currentMax);
        const auto high = firstFrom(values_, tap / goal_->currentMin);
        outward((low - values_.begin() + (high - values_.begin())) / 2,
                static_cast<std::ptrdiff_t>(values_.size()),
                [&](std::ptrdiff_t index) { return tryBottom(values_[index]); });
        return std::move(best_).designs();
    }

private:
    // The bottom resistor carries its tap within the deviation still admitted.
    bool tryBottom(const SeriesValue& bottom) {
        const Value admitted = best_.bound() + Slack;
        const Value tap = magnitude(bottomTap_);
        if (bottom.ohms < (1 - admitted) * tap / goal_->currentMax ||
            bottom.ohms > (1 + admitted) * tap / goal_->currentMin)
            return false;
        if (!both_) {
            tryTop(bottom, nullptr);
            return true;
        }
        // Where the middle makes the taps' ratio right, outward until no R1 can bring the two
        // taps within the admitted deviation together.
        const Value ideal = bottom.ohms * (middleRatio_ / bottomRatio_ - 1);
        outward(firstFrom(values_, ideal) - values_.begin(),
                static_cast<std::ptrdiff_t>(values_.size()), [&](std::ptrdiff_t index) {
                    const SeriesValue& middle = values_[index];
                    if (middle.ohms + bottom.ohms >= goal_.highestTotal())
                        return middle.ohms < ideal; // going down may still fit
                    const Value p = (middle.ohms + bottom.ohms) / middleRatio_;
                    const Value q = bottom.ohms / bottomRatio_;
                    if (magnitude(p - q) / (p + q) > best_.bound() + Slack)
                        return false;
                    tryTop(bottom, &middle);
                    return true;
                });
        return true;
    }

    // R1 outward from the value that balances the taps' deviations, within the current range.
    void tryTop(const SeriesValue& bottom, const SeriesValue* middle) {
        const Value below = bottom.ohms + (middle ? middle->ohms : Value(0));
        const Value ideal =
            middle ? ((middle->ohms + bottom.ohms) / middleRatio_ + bottom.ohms / bottomRatio_) / 2
                   : bottom.ohms / bottomRatio_;
        // The R1 values the current admits, a value wider on each side for rounding.
        const auto index = [&](Value v) { return firstFrom(values_, v) - values_.begin(); };
        const std::ptrdiff_t lowest =
            std::max<std::ptrdiff_t>(index(goal_.lowestTotal() - below) - 1, 0);
        const std::ptrdiff_t highest = std::min<std::ptrdiff_t>(
            index(goal_.highestTotal() - below) + 1, static_cast<std::ptrdiff_t>(values_.size()));
        if (lowest >= highest)
            return;
        const std::ptrdiff_t start = std::clamp(index(ideal - below), lowest, highest - 1);
        for (std::ptrdiff_t i = start; i < highest && offer(values_[i], bottom, middle); ++i) {
        }
        for (std::ptrdiff_t i = start - 1; i >= lowest && offer(values_[i], bottom, middle); --i) {
        }
    }

    // Whether one further out might still enter: false once a design is too far off.
    bool offer(const SeriesValue& top, const SeriesValue& bottom, const SeriesValue* middle) {
        const Value middleOhms = middle ? middle->ohms : Value(0);
        const std::uint64_t middleKey = middle ? middle->centiohms : 0;
        const Chain chain = goal_->U4 ? goal_.chain(top.ohms, 0, middleOhms, 0, bottom.ohms)
                                      : goal_.chain(top.ohms, 0, bottom.ohms, 0, 0);
        const Key key = goal_->U4 ? Key{top.centiohms, 0, middleKey, 0, bottom.centiohms}
                                  : Key{top.centiohms, 0, bottom.centiohms, 0, 0};
        const std::optional<Design> design = goal_.build(chain);
        if (!design)
            return true; // at the edge of the current range, which the loops bound
        if (design->deviation > best_.bound() + Slack)
            return false;
        best_.offer({*design, design->deviation, goal_.offMiddle(design->current), 0, key});
        return true;
    }

    const Goal& goal_;
    Best best_;
    std::span<const SeriesValue> values_;
    bool both_;
    Value bottomTap_, bottomRatio_, middleRatio_;
};

// A fixed resistor and a trimmer in series that must make up a sum anywhere from low to high,
// and their trimmer's setting (0 to 1) for the sum wanted.
struct Side {
    const SeriesValue* fixed;
    const SeriesValue* trimmer;
    Value offMiddle; // |setting - 1/2|
};

bool sideBefore(const Side& x, const Side& y) {
    if (x.offMiddle != y.offMiddle)
        return x.offMiddle < y.offMiddle;
    return x.trimmer->ohms < y.trimmer->ohms;
}

// The trimmers: 1, 2 and 5 x 10^n from 10 ohm to 1 Mohm.
std::span<const SeriesValue> trimmerValues() {
    static const std::vector<SeriesValue> values = [] {
        std::vector<SeriesValue> all;
        for (std::uint64_t decade = 10; decade <= 100000; decade *= 10) {
            for (const std::uint64_t step : {1, 2, 5})
                all.push_back({Value(decade * step), decade * step * 100});
        }
        all.push_back({Value(1000000), 100000000});
        return all;
    }();
    return values;
}

// Every fixed value and trimmer that reach the whole span of sums, ordered by how near
// mid-travel the trimmer stands for the wanted sum, then the smaller trimmer first.
std::vector<Side> sides(std::span<const SeriesValue> values, Value low, Value wanted, Value high) {
    std::vector<Side> found;
    for (const SeriesValue& fixed : values) {
        if (fixed.ohms > low)
            break;
        for (const SeriesValue& trimmer : trimmerValues()) {
            if (fixed.ohms + trimmer.ohms >= high)
                found.push_back({&fixed, &trimmer,
                                 magnitude((wanted - fixed.ohms) / trimmer.ohms - Value(0.5L))});
        }
    }
    std::ranges::sort(found, sideBefore);
    return found;
}

// The sums a span of tap ratios asks for, as low, wanted and high; sum(ratio) must be monotonic.
template <typename Sum> std::array<Value, 3> sums(Value ratio, Value adjust, Sum sum) {
    const Value a = sum(ratio * (1 - adjust));
    const Value b = sum(ratio * (1 + adjust));
    return {std::min(a, b), sum(ratio), std::max(a, b)};
}

// The trimmed search. A trimmer's setting for a pair of taps has a closed form: the two taps fix
// the total (through R3) and then what lies above and below them, each monotonic in each tap, so
// a box of taps is reached when its corners are. The parts above and below the taps are then
// independent choices, one fixed value and one trimmer each.
class TrimmedSearch {
public:
    TrimmedSearch(const Goal& goal, Value adjust, std::size_t count)
        : goal_(goal), adjust_(adjust), best_(count), values_(SeriesValues(goal->series)) {}

    std::vector<Design> run() && {
        const Value supply = goal_.supply();
        if (goal_->U3 && goal_->U4)
            bothTaps(*goal_->U3 / supply, *goal_->U4 / supply);
        else if (goal_->U4)
            onlyU4(*goal_->U4 / supply);
        else
            onlyU3(*goal_->U3 / supply);
        return std::move(best_).designs();
    }

private:
    void bothTaps(Value a, Value b) {
        // Every corner keeps U3 above U4 and below the supply, or no R3 reaches the box.
        if (!(a * (1 - adjust_) > b * (1 + adjust_)) || !(a * (1 + adjust_) < 1) ||
            !(b * (1 - adjust_) > 0))
            return;
        for (const SeriesValue& R3 : values_) {
            // At the wanted taps the total is R3 / (a - b); at a corner, R3 / (a' - b').
            const Value total = R3.ohms / (a - b);
            if (!goal_.inRange(goal_.supply() / total))
                continue;
            Value lowBelow = Infinity, highBelow = 0, lowAbove = Infinity, highAbove = 0;
            for (const Value a2 : {a * (1 - adjust_), a * (1 + adjust_)}) {
                for (const Value b2 : {b * (1 - adjust_), b * (1 + adjust_)}) {
                    const Value cornerTotal = R3.ohms / (a2 - b2);
                    lowBelow = std::min(lowBelow, b2 * cornerTotal);
                    highBelow = std::max(highBelow, b2 * cornerTotal);
                    lowAbove = std::min(lowAbove, (1 - a2) * cornerTotal);
                    highAbove = std::max(highAbove, (1 - a2) * cornerTotal);
                }
            }
            combine(sides(values_, lowAbove, (1 - a) * total, highAbove), &R3,
                    sides(values_, lowBelow, b * total, highBelow));
        }
    }

    void onlyU4(Value b) {
        if (!(b * (1 - adjust_) > 0) || !(b * (1 + adjust_) < 1))
            return;
        for (const SeriesValue& R1 : values_) {
            if (!goal_.inRange(goal_.supply() * (1 - b) / R1.ohms))
                continue;
            const auto [low, wanted, high] =
                sums(b, adjust_, [&](Value ratio) { return R1.ohms * ratio / (1 - ratio); });
            for (const Side& below : sides(values_, low, wanted, high)) {
                if (!offer(
                        goal_.chain(R1.ohms, 0, 0, below.trimmer->ohms, below.fixed->ohms),
                        Key{R1.centiohms, 0, 0, below.trimmer->centiohms, below.fixed->centiohms},
                        below.offMiddle, below.trimmer->ohms))
                    break;
            }
        }
    }

    void onlyU3(Value a) {
        if (!(a * (1 - adjust_) > 0) || !(a * (1 + adjust_) < 1))
            return;
        for (const SeriesValue& R3 : values_) {
            if (!goal_.inRange(goal_.supply() * a / R3.ohms))
                continue;
            const auto [low, wanted, high] =
                sums(a, adjust_, [&](Value ratio) { return R3.ohms * (1 - ratio) / ratio; });
            for (const Side& above : sides(values_, low, wanted, high)) {
                if (!offer(
                        goal_.chain(above.fixed->ohms, above.trimmer->ohms, R3.ohms, 0, 0),
                        Key{above.fixed->centiohms, above.trimmer->centiohms, R3.centiohms, 0, 0},
                        above.offMiddle, above.trimmer->ohms))
                    break;
            }
        }
    }

    void combine(const std::vector<Side>& above, const SeriesValue* R3,
                 const std::vector<Side>& below) {
        for (const Side& up : above) {
            if (up.offMiddle > best_.bound())
                return;
            for (const Side& down : below) {
                if (!offer(goal_.chain(up.fixed->ohms, up.trimmer->ohms, R3->ohms,
                                       down.trimmer->ohms, down.fixed->ohms),
                           Key{up.fixed->centiohms, up.trimmer->centiohms, R3->centiohms,
                               down.trimmer->centiohms, down.fixed->centiohms},
                           std::max(up.offMiddle, down.offMiddle),
                           up.trimmer->ohms + down.trimmer->ohms))
                    break;
            }
        }
    }

    // Whether a design this far from mid-travel could still enter.
    bool offer(const Chain& chain, const Key& key, Value offMiddle, Value trimmers) {
        if (offMiddle > best_.bound())
            return false;
        if (const std::optional<Design> design = goal_.build(chain, false))
            best_.offer({*design, offMiddle, trimmers, goal_.offMiddle(design->current), key});
        return true;
    }

    const Goal& goal_;
    Value adjust_;
    Best best_;
    std::span<const SeriesValue> values_;
};

} // namespace

GoalFault CheckGoal(const DesignGoal& goal) {
    if (!goal.U3 && !goal.U4)
        return GoalFault::NoTap;
    const Value supply = goal.U1 - goal.U2;
    if (!valuetext::isFinite(supply) || supply == 0)
        return GoalFault::NoSupply;
    if (!(goal.currentMin > 0) || !(goal.currentMin <= goal.currentMax) ||
        !valuetext::isFinite(goal.currentMax))
        return GoalFault::NoCurrentRange;
    const auto ratio = [&](const std::optional<Value>& tap) { return *tap / supply; };
    if (goal.U4 && !(ratio(goal.U4) > 0 && ratio(goal.U4) < 1))
        return GoalFault::U4OutOfReach;
    if (goal.U3 && !(ratio(goal.U3) > (goal.U4 ? ratio(goal.U4) : Value(0)) && ratio(goal.U3) < 1))
        return GoalFault::U3OutOfReach;
    return GoalFault::None;
}

std::vector<Design> DesignDivider(const DesignGoal& goal, std::size_t count) {
    // No design asked for is no search: with nothing to fill, nothing would bound it.
    if (count == 0 || CheckGoal(goal) != GoalFault::None)
        return {};
    const Goal checked(goal);
    return FixedSearch(checked, count).run();
}

std::vector<Design> DesignTrimmedDivider(const DesignGoal& goal, Value adjust, std::size_t count) {
    if (count == 0 || CheckGoal(goal) != GoalFault::None || !(adjust >= 0) || !(adjust < 1))
        return {};
    const Goal checked(goal);
    return TrimmedSearch(checked, adjust, count).run();
}

} // namespace circuits
