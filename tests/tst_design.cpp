// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckedSets.h"
#include "DividerDesign.h"
#include "TestRows.h"

#include <QTest>
#include <limits>
#include <stop_token>
#include <algorithm>
#include <map>
#include <numeric>

using namespace circuits;

Q_DECLARE_METATYPE(circuits::ESeries)
Q_DECLARE_METATYPE(circuits::Conditions)

// Divider design: the fixed designs are those an exhaustive search over every choice of series
// values finds, best first and one per common factor; the trimmed ones reach every pair of taps
// in their box, with the current in range, ranked by how near mid-travel their trimmers stand.
class TestDesign : public QObject {
    Q_OBJECT

private slots:
    void fixedDesignsAreTheExhaustiveOptimum_data();
    void fixedDesignsAreTheExhaustiveOptimum();
    void goalsThatAreNoDivider_data();
    void goalsThatAreNoDivider();
    void conditionsNoDividerMeets_data();
    void conditionsNoDividerMeets();
    void noDesignKeepsTheCurrent();
    void noDesignAskedForIsNoSearch();
    void aSearchAskedToStopStops();
    void aSearchTellsHowFarItHasGot();
    void trimmedDesignsReachTheirBox_data();
    void trimmedDesignsReachTheirBox();
    void limitsThatAreNoGoal_data();
    void limitsThatAreNoGoal();
    void designsToTheirLimits();
    void theSpreadByCause();
};

namespace {

using valuetext::magnitude;
using valuetext::Value;

struct Goal {
    double U1, U2, U3, U4; // 0: the tap is not wanted
    double currentMin, currentMax;
};

DesignGoal designGoal(const Goal& g, const ValueSet& series) {
    DesignGoal goal{g.U1, g.U2, {}, {}, g.currentMin, g.currentMax, series, {}};
    if (g.U3 != 0)
        goal.U3 = g.U3;
    if (g.U4 != 0)
        goal.U4 = g.U4;
    return goal;
}

// The chain as the program evaluates it, or nothing when its current leaves the range.
std::optional<Design> evaluated(const DesignGoal& goal, const Chain& chain) {
    const Operating taps = Evaluate(chain);
    const Value current = taps.current;
    if (magnitude(current) < goal.currentMin || magnitude(current) > goal.currentMax)
        return std::nullopt;
    Value deviation = 0;
    if (goal.U3)
        deviation = std::max(deviation, magnitude(taps.U3 / *goal.U3 - 1));
    if (goal.U4)
        deviation = std::max(deviation, magnitude(taps.U4 / *goal.U4 - 1));
    return Design{chain, taps.U3, taps.U4, current, deviation, {}, deviation, {}, std::nullopt};
}

Value offMiddle(const DesignGoal& goal, Value current) {
    const Value squared = current * current;
    const Value middle = goal.currentMin * goal.currentMax;
    return std::max(squared / middle, middle / squared);
}

using Key = std::array<std::uint64_t, 3>;

Key reduced(Key key) {
    const std::uint64_t divisor = std::gcd(std::gcd(key[0], key[1]), key[2]);
    for (std::uint64_t& part : key)
        part /= divisor;
    return key;
}

// Every choice of R1, R3 and R5 (as the goal's taps use them) whose total the current admits, the
// best of each class of designs that differ by a common factor, best first.
std::vector<Design> exhaustive(const DesignGoal& goal, std::size_t count) {
    const auto values = goal.series.entries();
    const Value highest = magnitude(goal.U1 - goal.U2) / goal.currentMin;
    const Value lowest = magnitude(goal.U1 - goal.U2) / goal.currentMax;
    const SeriesValue none{0, 0};
    std::vector<SeriesValue> middles{none};
    if (goal.U3 && goal.U4)
        middles.assign(values.begin(), values.end());
    std::map<Key, std::pair<Design, Value>> best;
    for (const SeriesValue& R1 : values) {
        for (const SeriesValue& middle : middles) {
            for (const SeriesValue& bottom : values) {
                const Value total = R1.ohms + middle.ohms + bottom.ohms;
                if (total > highest * 1.001L || total < lowest * 0.999L)
                    continue;
                const Chain chain =
                    goal.U4 ? Chain{goal.U1, goal.U2, R1.ohms, 0, middle.ohms, 0, bottom.ohms}
                            : Chain{goal.U1, goal.U2, R1.ohms, 0, bottom.ohms, 0, 0};
                const auto design = evaluated(goal, chain);
                if (!design)
                    continue;
                const Value off = offMiddle(goal, design->current);
                const Key key = reduced({R1.microhms, middle.microhms, bottom.microhms});
                const auto known = best.find(key);
                if (known == best.end())
                    best.emplace(key, std::pair{*design, off});
                else if (std::pair(design->deviation, off) <
                         std::pair(known->second.first.deviation, known->second.second))
                    known->second = {*design, off};
            }
        }
    }
    std::vector<std::pair<Design, Value>> ranked;
    for (const auto& [key, entry] : best)
        ranked.push_back(entry);
    std::ranges::sort(ranked, [](const auto& x, const auto& y) {
        return std::pair(x.first.deviation, x.second) < std::pair(y.first.deviation, y.second);
    });
    std::vector<Design> designs;
    for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i)
        designs.push_back(ranked[i].first);
    return designs;
}

QString described(const Chain& c) {
    return QString("%1 %2 %3 %4 %5")
        .arg(double(c.R1))
        .arg(double(c.R2))
        .arg(double(c.R3))
        .arg(double(c.R4))
        .arg(double(c.R5));
}

} // namespace

Q_DECLARE_METATYPE(Goal)

namespace {

// The values a checked search takes, by name: a series or one of the checked sets.
ValueSet setNamed(const QString& name) {
    if (name == "own list")
        return OwnList();
    if (name == "E24 + E96 less three")
        return UnionLessThree();
    for (const auto& [shown, series] : {std::pair("E6", ESeries::E6),
                                        std::pair("E12", ESeries::E12)}) {
        if (name == shown)
            return series;
    }
    return ESeries::E24;
}

} // namespace

void TestDesign::fixedDesignsAreTheExhaustiveOptimum_data() {
    QTest::addColumn<Goal>("goal");
    QTest::addColumn<QString>("series");
    const Goal twoTaps{12, 0, 5, 3.3, 1e-3, 10e-3};
    const Goal feedback{3.3, 0, 0, 0.6, 1e-3, 10e-3};
    for (const QString series : {"E6", "E12", "E24"}) {
        addRow(qPrintable("two taps, " + series), twoTaps, series);
        addRow(qPrintable("only U4, " + series), feedback, series);
    }
    addRow("only U3, E24", Goal{24, 0, 5, 0, 1e-3, 5e-3}, QString("E24"));
    addRow("negative supply, E12", Goal{-12, 0, -5, -3.3, 1e-3, 10e-3}, QString("E12"));
    addRow("split supply, E12", Goal{5, -5, 7, 2, 1e-3, 10e-3}, QString("E12"));
    addRow("narrow current range, E24", Goal{12, 0, 5, 3.3, 2e-3, 2.2e-3}, QString("E24"));
    addRow("two taps, own list", Goal{12, 0, 5, 3.3, 0.1e-3, 10e-3}, QString("own list"));
    addRow("only U4, E24 + E96 less three", feedback, QString("E24 + E96 less three"));
}

void TestDesign::fixedDesignsAreTheExhaustiveOptimum() {
    QFETCH(Goal, goal);
    QFETCH(QString, series);
    const DesignGoal wanted = designGoal(goal, setNamed(series));
    const std::vector<Design> designs = DesignDivider(wanted, 10);
    const std::vector<Design> expected = exhaustive(wanted, 10);
    QCOMPARE(designs.size(), expected.size());
    QVERIFY(!designs.empty());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const QString where = QString("design %1: %2, expected %3")
                                  .arg(i)
                                  .arg(described(designs[i].chain), described(expected[i].chain));
        QVERIFY2(designs[i].deviation == expected[i].deviation, qPrintable(where));
        QVERIFY2(offMiddle(wanted, designs[i].current) == offMiddle(wanted, expected[i].current),
                 qPrintable(where));
        // What the design reports is what the page computes of its chain.
        const auto recomputed = evaluated(wanted, designs[i].chain);
        QVERIFY2(recomputed && recomputed->U3 == designs[i].U3 && recomputed->U4 == designs[i].U4,
                 qPrintable(where));
        QCOMPARE(designs[i].chain.R2, Value(0));
        QCOMPARE(designs[i].chain.R4, Value(0));
    }
    QCOMPARE(designs[0].chain.R1, expected[0].chain.R1);
    QCOMPARE(designs[0].chain.R3, expected[0].chain.R3);
    QCOMPARE(designs[0].chain.R5, expected[0].chain.R5);
}

void TestDesign::goalsThatAreNoDivider_data() {
    QTest::addColumn<Goal>("goal");
    QTest::addColumn<int>("fault");
    addRow("no tap wanted", Goal{12, 0, 0, 0, 1e-4, 1e-3}, int(GoalFault::NoTap));
    addRow("no supply", Goal{5, 5, 3, 2, 1e-4, 1e-3}, int(GoalFault::NoSupply));
    addRow("current range upside down", Goal{12, 0, 5, 3, 1e-3, 1e-4},
           int(GoalFault::NoCurrentRange));
    addRow("no current", Goal{12, 0, 5, 3, 0, 1e-3}, int(GoalFault::NoCurrentRange));
    addRow("U3 at the supply", Goal{12, 0, 12, 3, 1e-4, 1e-3}, int(GoalFault::U3OutOfReach));
    addRow("U3 below U4", Goal{12, 0, 3, 5, 1e-4, 1e-3}, int(GoalFault::U3OutOfReach));
    addRow("U4 of the other sign", Goal{12, 0, 0, -3, 1e-4, 1e-3}, int(GoalFault::U4OutOfReach));
    addRow("U3 above a negative supply", Goal{-12, 0, 3, 0, 1e-4, 1e-3},
           int(GoalFault::U3OutOfReach));
    // Beyond parts from 1 mohm to 1 Tohm, which a search would only run long to find: a
    // subnormal tap or current, 12 V at a femtoampere, 12 V at 100 kA.
    addRow("a subnormal tap", Goal{12, 0, 0, 1.6e-316, 1e-4, 1e-3}, int(GoalFault::BeyondParts));
    addRow("a subnormal current", Goal{12, 0, 5, 3.3, 1.6e-316, 1.6e-316},
           int(GoalFault::BeyondParts));
    addRow("too little current", Goal{12, 0, 5, 3.3, 1e-15, 1e-15}, int(GoalFault::BeyondParts));
    addRow("too much current", Goal{12, 0, 5, 3.3, 1e5, 2e5}, int(GoalFault::BeyondParts));
    addRow("taps 10 fV apart", Goal{12, 0, 5 + 1e-14, 5, 1e-4, 1e-3},
           int(GoalFault::BeyondParts));
}

void TestDesign::goalsThatAreNoDivider() {
    QFETCH(Goal, goal);
    QFETCH(int, fault);
    const DesignGoal wanted = designGoal(goal, ESeries::E24);
    QCOMPARE(int(CheckGoal(wanted)), fault);
    QVERIFY(DesignDivider(wanted, 10).empty());
    QVERIFY(DesignTrimmedDivider(wanted, 0.1L, 10).empty());
}

void TestDesign::conditionsNoDividerMeets_data() {
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<int>("fault");
    const auto with = [](auto change) {
        Conditions c;
        change(c);
        return c;
    };
    addRow("a short at U4", with([](Conditions& c) { c.load4.resistance = Value(0); }),
           int(GoalFault::LoadTooHeavy));
    // 3.3 V into 3k draws 1.1 mA, more than the 1 mA the range allows.
    addRow("a load that takes the whole current",
           with([](Conditions& c) { c.load4.resistance = Value(3000); }),
           int(GoalFault::LoadTooHeavy));
    addRow("a current drawn beyond the range", with([](Conditions& c) {
               c.load3.currentMin = 1e-3L;
               c.load3.currentMax = 2e-3L;
           }),
           int(GoalFault::LoadTooHeavy));
    addRow("a current fed in beyond the range", with([](Conditions& c) {
               c.load3.currentMin = -3.6e91L;
               c.load3.currentMax = 1e-6L;
           }),
           int(GoalFault::LoadTooHeavy));
    addRow("a load resistance below 0", with([](Conditions& c) { c.load4.resistance = -1e-185L; }),
           int(GoalFault::LoadTooHeavy));
    addRow("parts of 100 %", with([](Conditions& c) { c.tolerance = 1; }),
           int(GoalFault::NoGuarantee));
    addRow("a drift of 100 %", with([](Conditions& c) {
               c.tempco = 2e-4L;
               c.temperatureMax = 5025;
           }),
           int(GoalFault::NoGuarantee));
    addRow("a supply that may vanish", with([](Conditions& c) { c.supplyTolerance = 1; }),
           int(GoalFault::NoGuarantee));
    addRow("a temperature that is no number",
           with([](Conditions& c) { c.temperatureMax = std::numeric_limits<double>::quiet_NaN(); }),
           int(GoalFault::NoNumber));
}

void TestDesign::conditionsNoDividerMeets() {
    QFETCH(Conditions, conditions);
    QFETCH(int, fault);
    DesignGoal goal = designGoal(Goal{12, 0, 5, 3.3, 1e-4, 1e-3}, ESeries::E24);
    goal.conditions = conditions;
    QCOMPARE(int(CheckGoal(goal)), fault);
    QVERIFY(DesignDivider(goal, 10).empty());
    QVERIFY(DesignTrimmedDivider(goal, 0.1L, 10).empty());
}

void TestDesign::noDesignKeepsTheCurrent() {
    // 12 V at 10 A or more needs less than 1.2 ohm in all, and three resistors are 3 ohm at least.
    const DesignGoal goal = designGoal(Goal{12, 0, 5, 3.3, 10, 20}, ESeries::E24);
    QCOMPARE(int(CheckGoal(goal)), int(GoalFault::None));
    QVERIFY(DesignDivider(goal, 10).empty());
    QVERIFY(DesignTrimmedDivider(goal, 0.05L, 10).empty());
}

// A search whose inputs changed is asked to stop and ends at its next candidate: asked before
// the first, it finds nothing.
void TestDesign::aSearchAskedToStopStops() {
    const DesignGoal goal = designGoal(Goal{12, 0, 5, 3.3247, 1e-4, 1e-3}, ESeries::E24);
    std::stop_source stopped;
    stopped.request_stop();
    QVERIFY(DesignDivider(goal, 10, stopped.get_token()).empty());
    QVERIFY(DesignTrimmedDivider(goal, 0.1L, 10, stopped.get_token()).empty());
    QCOMPARE(DesignDivider(goal, 10).size(), std::size_t(10));
    QVERIFY(!DesignTrimmedDivider(goal, 0.1L, 10).empty());
}

// A search tells how far it has got: all the way once it ends, with nothing left out; asked to
// stop before its first candidate, it was cut short and has found nothing.
void TestDesign::aSearchTellsHowFarItHasGot() {
    for (const DesignGoal& goal : {designGoal(Goal{12, 0, 5, 3.3247, 1e-4, 1e-3}, ESeries::E96),
                                   designGoal(Goal{3.3, 0, 0, 0.6, 1e-5, 1e-4}, ESeries::E96)}) {
        Progress fixed, trimmed;
        QCOMPARE(DesignDivider(goal, 10, {}, &fixed).size(), std::size_t(10));
        QVERIFY(!DesignTrimmedDivider(goal, 0.1L, 10, {}, &trimmed).empty());
        for (const Progress* progress : {&fixed, &trimmed}) {
            QCOMPARE(progress->fraction(), 1.0);
            QVERIFY(!progress->cutShort());
        }
        std::stop_source stopped;
        stopped.request_stop();
        Progress stoppedFixed, stoppedTrimmed;
        QVERIFY(DesignDivider(goal, 10, stopped.get_token(), &stoppedFixed).empty());
        QVERIFY(DesignTrimmedDivider(goal, 0.1L, 10, stopped.get_token(), &stoppedTrimmed).empty());
        for (const Progress* progress : {&stoppedFixed, &stoppedTrimmed}) {
            QVERIFY(progress->cutShort());
            QVERIFY(progress->fraction() < 1);
        }
    }
}

void TestDesign::noDesignAskedForIsNoSearch() {
    // With nothing to fill, nothing bounds a search: over E192 it would run for minutes.
    const DesignGoal goal = designGoal(Goal{12, 0, 5, 3.3247, 1e-4, 1e-3}, ESeries::E192);
    QVERIFY(DesignDivider(goal, 0).empty());
    QVERIFY(DesignTrimmedDivider(goal, 0.1L, 0).empty());
}

void TestDesign::trimmedDesignsReachTheirBox_data() {
    QTest::addColumn<Goal>("goal");
    QTest::addColumn<double>("adjust");
    addRow("two taps, 10 %", Goal{12, 0, 5, 3.3, 1e-4, 1e-3}, 0.1);
    addRow("two taps, 5 %", Goal{24, 0, 12, 5, 1e-4, 1e-3}, 0.05);
    addRow("only U4, 20 %", Goal{3.3, 0, 0, 0.6, 1e-5, 1e-4}, 0.2);
    addRow("only U3, 5 %", Goal{12, 0, 5, 0, 1e-4, 1e-3}, 0.05);
    addRow("negative supply, 10 %", Goal{-12, 0, -5, -3.3, 1e-4, 1e-3}, 0.1);
}

void TestDesign::trimmedDesignsReachTheirBox() {
    QFETCH(Goal, goal);
    QFETCH(double, adjust);
    const DesignGoal wanted = designGoal(goal, ESeries::E24);
    const std::vector<Design> designs = DesignTrimmedDivider(wanted, adjust, 10);
    QCOMPARE(designs.size(), std::size_t(10));
    const Value supply = wanted.U1 - wanted.U2;
    Value previous = 0;
    for (const Design& design : designs) {
        const Chain& c = design.chain;
        const QString where = described(c);
        QVERIFY2(wanted.U3 || c.R2 == 0, qPrintable(where)); // only the wanted tap's trimmer
        QVERIFY2(wanted.U4 || c.R4 == 0, qPrintable(where));
        // The settings for each corner of the box and for the wanted taps, from the closed form,
        // lie on the trimmers, and a chain set to them gives those taps by the page's arithmetic.
        Value worstOffMiddle = 0;
        for (const Value f3 : {Value(1 - adjust), Value(1 + adjust), Value(1)}) {
            for (const Value f4 : {Value(1 - adjust), Value(1 + adjust), Value(1)}) {
                const Value u3 = wanted.U3 ? *wanted.U3 * f3 : 0;
                const Value u4 = wanted.U4 ? *wanted.U4 * f4 : 0;
                Value total = 0;
                if (wanted.U3 && wanted.U4)
                    total = c.R3 * supply / (u3 - u4);
                else if (wanted.U4)
                    total = c.R1 / (1 - u4 / supply);
                else
                    total = c.R3 * supply / u3;
                const Value r4 = wanted.U4 ? u4 / supply * total - c.R5 : 0;
                const Value r2 = total - c.R1 - c.R3 - r4 - c.R5;
                QVERIFY2(r4 >= -1e-9L && r4 <= c.R4 + 1e-9L, qPrintable(where));
                QVERIFY2(r2 >= -1e-9L && r2 <= c.R2 + 1e-9L, qPrintable(where));
                Chain set = c;
                set.R2 = r2;
                set.R4 = r4;
                const Operating taps = Evaluate(set);
                const Value current = taps.current;
                if (wanted.U3)
                    QVERIFY2(magnitude(taps.U3 / u3 - 1) < 1e-12L, qPrintable(where));
                if (wanted.U4)
                    QVERIFY2(magnitude(taps.U4 / u4 - 1) < 1e-12L, qPrintable(where));
                if (f3 == 1 && f4 == 1) {
                    QVERIFY2(magnitude(current) >= wanted.currentMin &&
                                 magnitude(current) <= wanted.currentMax,
                             qPrintable(where));
                    if (c.R2 > 0)
                        worstOffMiddle = std::max(worstOffMiddle, magnitude(r2 / c.R2 - 0.5L));
                    if (c.R4 > 0)
                        worstOffMiddle = std::max(worstOffMiddle, magnitude(r4 / c.R4 - 0.5L));
                }
            }
        }
        QVERIFY2(worstOffMiddle >= previous - 1e-12L,
                 qPrintable(where)); // nearest mid-travel first
        previous = worstOffMiddle;
    }
}

void TestDesign::limitsThatAreNoGoal_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("fault");
    addRow("a limit on a tap not wanted", 0, int(GoalFault::LimitWithoutTap));
    addRow("limits upside down", 1, int(GoalFault::LimitsCrossed));
    addRow("a tap below its lowest limit", 2, int(GoalFault::OutsideLimits));
    addRow("a tap above its highest limit", 3, int(GoalFault::OutsideLimits));
    addRow("a limit that is no number", 4, int(GoalFault::NoNumber));
    addRow("a tap at its limit", 5, int(GoalFault::None));
}

void TestDesign::limitsThatAreNoGoal() {
    QFETCH(int, change);
    QFETCH(int, fault);
    DesignGoal goal = designGoal(Goal{12, 0, 0, 3.3, 1e-4, 1e-3}, ESeries::E24);
    switch (change) {
    case 0:
        goal.U3low = 4.8L;
        break;
    case 1:
        goal.U4low = 3.4L;
        goal.U4high = 3.2L;
        break;
    case 2:
        goal.U4low = 3.4L;
        break;
    case 3:
        goal.U4high = 3.2L;
        break;
    case 4:
        goal.U4high = std::numeric_limits<Value>::quiet_NaN();
        break;
    default:
        goal.U4high = 3.3L;
        break;
    }
    QCOMPARE(int(CheckGoal(goal)), fault);
    QCOMPARE(DesignDivider(goal, 5).empty(), fault != int(GoalFault::None));
    QCOMPARE(DesignTrimmedDivider(goal, 0.1L, 5).empty(), fault != int(GoalFault::None));
}

// 12 V to U3 at least 4.8 V and U4 from 3 V to 3.6 V, E6, 1 % parts and a supply within ±5 %:
// the first design and its margin as an exhaustive search in exact rationals finds them
// (tests/exhaustive). A design that misses never comes before one that meets, fixed or trimmed.
void TestDesign::designsToTheirLimits() {
    DesignGoal goal = designGoal(Goal{12, 0, 5, 3.3, 1e-4, 1e-3}, ESeries::E6);
    goal.conditions.tolerance = 0.01L;
    goal.conditions.supplyTolerance = 0.05L;
    goal.U3low = 4.8L;
    goal.U4low = 3;
    goal.U4high = 3.6L;
    const std::vector<Design> fixed = DesignDivider(goal, 10);
    QCOMPARE(fixed.size(), std::size_t(10));
    QCOMPARE(fixed[0].chain.R1, Value(6800));
    QCOMPARE(fixed[0].chain.R3, Value(33000));
    QCOMPARE(fixed[0].chain.R5, Value(15000));
    QVERIFY(magnitude(fixed[0].margin / 0.0228230569024058343L - 1) < 1e-12L);
    QVERIFY(fixed.back().margin < 0); // the goal shows both kinds
    for (std::size_t i = 1; i < fixed.size(); ++i)
        QVERIFY(fixed[i].margin <= fixed[i - 1].margin);
    // Trimmed, the tolerance is set out and the drift is not: with a supply within ±2 % and
    // 50 ppm/K from −40 to 125 °C every design meets ±3 % limits, which 1 % parts alone would
    // cross; within ±2.4 % the supply alone would meet them, and the drift takes every design
    // over.
    goal.series = ESeries::E24;
    goal.U3low = 4.85L;
    goal.U3high = 5.15L;
    goal.U4low = 3.2L;
    goal.U4high = 3.4L;
    goal.conditions.tempco = 50e-6L;
    goal.conditions.temperatureMin = -40;
    goal.conditions.temperatureMax = 125;
    for (const auto& [supply, meets] : {std::pair(0.02L, true), std::pair(0.024L, false)}) {
        goal.conditions.supplyTolerance = supply;
        const std::vector<Design> trimmed = DesignTrimmedDivider(goal, 0.1L, 10);
        QVERIFY(!trimmed.empty());
        for (const Design& design : trimmed)
            QCOMPARE(design.margin >= 0, meets);
    }
}

// 100k over 22k from 12 V, a 1 % supply, 1 % parts and 2-4 µA drawn at U4; each cause alone.
void TestDesign::theSpreadByCause() {
    const Chain chain{12, 0, 100e3L, 0, 0, 0, 22e3L};
    Conditions conditions;
    conditions.tolerance = 0.01L;
    conditions.supplyTolerance = 0.01L;
    conditions.load4 = {std::nullopt, 2e-6L, 4e-6L};
    const auto spread = DividerSpreadByCause(chain, 4, conditions);
    QVERIFY(spread);
    // U4 = (S / R1 − I) / (1 / R1 + 1 / R5).
    const auto U4 = [](Value S, Value R1, Value R5, Value I) {
        return (S / R1 - I) / (1 / R1 + 1 / R5);
    };
    const auto near = [](Value got, Value exact) {
        return magnitude(got - exact) <= 1e-15L * magnitude(exact);
    };
    QVERIFY(near(spread->parts.low, U4(12, 101e3L, 21.78e3L, 3e-6L)));
    QVERIFY(near(spread->parts.high, U4(12, 99e3L, 22.22e3L, 3e-6L)));
    QVERIFY(near(spread->supply.low, U4(11.88L, 100e3L, 22e3L, 3e-6L)));
    QVERIFY(near(spread->supply.high, U4(12.12L, 100e3L, 22e3L, 3e-6L)));
    QVERIFY(near(spread->loads.low, U4(12, 100e3L, 22e3L, 4e-6L)));
    QVERIFY(near(spread->loads.high, U4(12, 100e3L, 22e3L, 2e-6L)));
}

QTEST_APPLESS_MAIN(TestDesign)
#include "tst_design.moc"
