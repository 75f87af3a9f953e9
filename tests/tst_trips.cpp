// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRows.h"
#include "Trips.h"

#include <QTest>
#include <algorithm>
#include <stop_token>

using namespace circuits;
using valuetext::magnitude;
using valuetext::Value;

Q_DECLARE_METATYPE(circuits::TripFault)
Q_DECLARE_METATYPE(std::vector<valuetext::Value>)

// Feedback and trip points: the supply at which a tap meets its reference, its window over the
// parts, the reference and the pins, and the designs for wanted supplies.
class TestTrips : public QObject {
    Q_OBJECT

private slots:
    void workedCases_data();
    void workedCases();
    void theTapMeetsItsReferenceAtTheTripSupply();
    void theWindowHoldsEveryCombination();
    void goalsNoDividerMeets_data();
    void goalsNoDividerMeets();
    void designsForEachStartingPoint_data();
    void designsForEachStartingPoint();
    void theEnablePinMeetsItsExactSolution();
    void theWindowsFirstDesignBeatsTheDatasheetsPick();
    void aCurrentAtTheEdgeOfTheSet_data();
    void aCurrentAtTheEdgeOfTheSet();
    void bestOfEachStartingPoint_data();
    void bestOfEachStartingPoint();
    void aSearchAskedToStopStops();
    void designsToTheirLimits_data();
    void designsToTheirLimits();
    void theLimitsFiguresTakeThePartsJointly();
    void theSpreadByCause_data();
    void theSpreadByCause();
    void aSearchTellsHowFarItHasGot();
};

namespace {

Reference exact(Value v) {
    return {v, v, v};
}

Reference within(Value v, Value fraction) {
    return {v, v * (1 - fraction), v * (1 + fraction)};
}

Load pin(Value from, Value to) {
    return {std::nullopt, from, to};
}

Chain chain(Value R1, Value R3, Value R5) {
    return {0, 0, R1, 0, R3, 0, R5};
}

// A regulator's feedback: 0.6 V ±1 %, 5 V wanted, 20 µA to 200 µA.
TripGoal feedback(const ValueSet& series) {
    TripGoal goal{0, {{{4, within(0.6L, 0.01L), {}, {}}, 5}}, 20e-6L, 200e-6L, series, {}};
    goal.conditions.tolerance = 0.01L;
    return goal;
}

// An undervoltage/overvoltage window at 10.8 V and 13.2 V on a 1.2 V ±1 % comparator, its
// inputs drawing up to ±0.1 µA.
TripGoal window(const ValueSet& series) {
    const Load bias = pin(-0.1e-6L, 0.1e-6L);
    TripGoal goal{0,
                  {{{3, within(1.2L, 0.01L), bias, bias}, 10.8L},
                   {{4, within(1.2L, 0.01L), bias, bias}, 13.2L}},
                  5e-6L,
                  50e-6L,
                  series,
                  {}};
    goal.conditions.tolerance = 0.01L;
    return goal;
}

// An enable pin with a 1.2 µA pull-up and 3.4 µA more of hysteresis: on at 10 V, off at 8 V.
TripGoal enable(const ValueSet& series) {
    TripGoal goal{0,
                  {{{4, exact(1.21L), {}, pin(-1.2e-6L, -1.2e-6L)}, 10},
                   {{4, exact(1.17L), {}, pin(-4.6e-6L, -4.6e-6L)}, 8}},
                  5e-6L,
                  100e-6L,
                  series,
                  {}};
    goal.conditions.tolerance = 0.01L;
    return goal;
}

// Jobs from datasheets written as limits, E24, 1 % parts. Their first designs, margins
// and windows were found by an exhaustive search in exact rationals (tests/exhaustive).
TripGoal job(int which) {
    const ValueSet series = ESeries::E24;
    TripGoal goal{0, {}, 1e-6L, 100e-6L, series, {}};
    goal.conditions.tolerance = 0.01L;
    switch (which) {
    case 0: // a regulator's output, 3.3 V ±3 %, on a 0.6 V ±1 % reference drawing up to 50 nA
        goal.trips = {{{4, within(0.6L, 0.01L), {}, pin(0, 50e-9L)}, 3.3L, 3.201L, 3.399L}};
        goal.currentMin = 20e-6L;
        goal.currentMax = 200e-6L;
        break;
    case 1: // an enable pin: start by 10.5 V, never run below 7.5 V, at least 1.5 V between
        goal.trips = {{{4, {1.21L, 1.19L, 1.23L}, {}, pin(-1.2e-6L, -1.2e-6L)}, 10, {}, 10.5L},
                      {{4, {1.17L, 1.15L, 1.19L}, {}, pin(-4.6e-6L, -4.6e-6L)}, 8, 7.5L, {}}};
        goal.currentMin = 5e-6L;
        goal.hysteresis = Span{1.5L, std::numeric_limits<Value>::infinity()};
        break;
    case 2: // the same with a pin whose threshold and currents spread widely: none meets it
        goal.trips = {{{4, {1.2L, 1.1L, 1.3L}, {}, pin(-1.8e-6L, -0.58e-6L)}, 6.5L, {}, 6.5L},
                      {{4, {1.2L, 1.1L, 1.3L}, {}, pin(-6.3e-6L, -2.78e-6L)}, 5, 5, {}}};
        goal.hysteresis = Span{0.5L, std::numeric_limits<Value>::infinity()};
        break;
    default: // a trip at 10-14 V whose pin must stay below 6 V at a 60 V transient
        goal.trips = {{{4, {1.2L, 1.18L, 1.22L}, {}, pin(-0.2e-6L, 0)}, 12, 10, 14}};
        goal.supplyMax = 60;
        goal.tapMax = 6;
        break;
    }
    return goal;
}

TripGoal goalFor(int which, const ValueSet& series) {
    return which == 0 ? feedback(series) : which == 1 ? window(series) : enable(series);
}

} // namespace

void TestTrips::workedCases_data() {
    QTest::addColumn<Value>("R1");
    QTest::addColumn<Value>("R3");
    QTest::addColumn<Value>("R5");
    QTest::addColumn<int>("tap");
    QTest::addColumn<Value>("reference");
    QTest::addColumn<Value>("drawn"); // at U4, amperes (negative: fed in)
    QTest::addColumn<Value>("supply");
    addRow("feedback 100k over 13k7", 100e3L, 0.0L, 13.7e3L, 4, 0.6L, 0.0L, 4.97956L);
    addRow("feedback 100k over 6k8", 100e3L, 0.0L, 6.8e3L, 4, 0.6L, 0.0L, 9.42353L);
    addRow("feedback pin drawing 50 nA", 100e3L, 0.0L, 13.7e3L, 4, 0.6L, 50e-9L, 4.98456L);
    addRow("overvoltage at U4", 470e3L, 11e3L, 47e3L, 4, 1.2L, 0.0L, 13.4809L);
    addRow("undervoltage at U3", 470e3L, 11e3L, 47e3L, 3, 1.2L, 0.0L, 10.9241L);
    addRow("enable starts", 470e3L, 0.0L, 62e3L, 4, 1.21L, -1.2e-6L, 9.8186L);
    addRow("enable stops", 470e3L, 0.0L, 62e3L, 4, 1.17L, -4.6e-6L, 7.8774L);
    addRow("exact enable starts", 485.34e3L, 0.0L, 62.659e3L, 4, 1.21L, -1.2e-6L, 10.0L);
    addRow("exact enable stops", 485.34e3L, 0.0L, 62.659e3L, 4, 1.17L, -4.6e-6L, 8.0L);
}

void TestTrips::workedCases() {
    QFETCH(Value, R1);
    QFETCH(Value, R3);
    QFETCH(Value, R5);
    QFETCH(int, tap);
    QFETCH(Value, reference);
    QFETCH(Value, drawn);
    QFETCH(Value, supply);
    const Trip trip{tap, exact(reference), {}, pin(drawn, drawn)};
    const auto got = TripSupply(chain(R1, R3, R5), trip);
    QVERIFY(got);
    // The hand values carry five or six figures.
    QVERIFY2(magnitude(*got / supply - 1) < 1e-5L,
             qPrintable(QString::number(double(*got), 'g', 9)));
}

// Put back into the divider's own evaluation, the supply found puts the tap at the reference,
// with resistive pins and trimmers too.
void TestTrips::theTapMeetsItsReferenceAtTheTripSupply() {
    const Load load3{150e3L, 1e-6L, 3e-6L};
    const Load load4{2.2e6L, -2e-6L, 0};
    for (const int tap : {3, 4}) {
        for (const Chain& c : {Chain{0, 0, 33e3L, 5e3L, 4.7e3L, 1e3L, 2.2e3L},
                               Chain{0, -1, 1e6L, 0, 0, 0, 47e3L}, Chain{0, 0, 10, 0, 1, 0, 1}}) {
            const Trip trip{tap, exact(1.25L), load3, load4};
            const auto supply = TripSupply(c, trip);
            QVERIFY(supply);
            Chain at = c;
            at.U1 = c.U2 + *supply;
            const Operating taps = LoadedTaps(at, load3, load4);
            QVERIFY2(magnitude((tap == 3 ? taps.U3 : taps.U4) / 1.25L - 1) < 1e-15L,
                     qPrintable(QString::number(double(tap == 3 ? taps.U3 : taps.U4), 'g', 20)));
        }
    }
    // Nothing below the tap, or a chain of 0 ohms: no supply reaches the reference.
    QVERIFY(!TripSupply(chain(10e3L, 0, 0), Trip{4, exact(1), {}, {}}));
    QVERIFY(!TripSupply(chain(0, 0, 0), Trip{3, exact(1), {}, {}}));
}

// Every resistor, the reference and each pin's current anywhere in their ranges, at their ends
// and between: the trip supply stays within the window, and its ends are reached.
void TestTrips::theWindowHoldsEveryCombination() {
    Conditions conditions;
    conditions.tolerance = 0.01L;
    conditions.tempco = 100e-6L;
    conditions.temperatureMin = -40;
    conditions.temperatureMax = 85;
    const Value spread = PartSpread(conditions);
    const Chain c{0, 0, 470e3L, 0, 11e3L, 0, 47e3L};
    for (const int tap : {3, 4}) {
        const Trip trip{tap, within(1.2L, 0.02L), {100e3L, -1e-6L, 1e-6L}, pin(-2e-6L, 0.5e-6L)};
        const auto window = GuaranteedTrip(c, trip, conditions);
        QVERIFY(window);
        Value low = 1e9L, high = -1e9L;
        const Value steps[] = {-1, -0.5L, 0, 0.3L, 1};
        for (const Value f1 : steps) {
            for (const Value f3 : steps) {
                for (const Value f5 : steps) {
                    for (const Value r : steps) {
                        for (const Value i : steps) {
                            const Chain at{0,
                                           0,
                                           c.R1 * (1 + f1 * spread),
                                           0,
                                           c.R3 * (1 + f3 * spread),
                                           0,
                                           c.R5 * (1 + f5 * spread)};
                            const Value current = -0.75e-6L + i * 1.25e-6L;
                            const Trip t{tap,
                                         exact(1.2L * (1 + r * 0.02L)),
                                         {100e3L, i * 1e-6L, i * 1e-6L},
                                         pin(current, current)};
                            const Value s = *TripSupply(at, t);
                            QVERIFY(s >= window->low * (1 - 1e-15L));
                            QVERIFY(s <= window->high * (1 + 1e-15L));
                            low = std::min(low, s);
                            high = std::max(high, s);
                        }
                    }
                }
            }
        }
        QVERIFY(magnitude(low / window->low - 1) < 1e-15L);
        QVERIFY(magnitude(high / window->high - 1) < 1e-15L);
    }
}

void TestTrips::goalsNoDividerMeets_data() {
    QTest::addColumn<int>("startingPoint");
    QTest::addColumn<int>("change");
    QTest::addColumn<TripFault>("fault");
    // Each change spoils one figure of a goal that is otherwise sound.
    addRow("no trip", 0, 0, TripFault::NoTrip);
    addRow("a tap other than U3 and U4", 0, 1, TripFault::NoTap);
    addRow("no current range", 0, 2, TripFault::NoCurrentRange);
    addRow("a reference of 0", 0, 3, TripFault::NoReference);
    addRow("a reference beyond its range", 0, 4, TripFault::NoReference);
    addRow("a reference that may lie near 0", 1, 13, TripFault::NoReference);
    addRow("a supply at its reference", 0, 5, TripFault::SupplyAtReference);
    addRow("a stop above its start", 2, 6, TripFault::TripsCrossed);
    addRow("U4 tripping before U3", 1, 7, TripFault::TapsCrossed);
    addRow("a tolerance of 100 %", 0, 8, TripFault::NoGuarantee);
    addRow("a pin current the chain cannot carry", 0, 9, TripFault::LoadTooHeavy);
    addRow("a pin resistance of 0", 0, 10, TripFault::LoadTooHeavy);
    // 1.2 V across a subnormal resistance is more than the chain and its pins could feed; the
    // fuzzer's input of it searched for 12 s to find supplies of 1e300 V.
    addRow("a pin resistance that holds the tap down", 1, 14, TripFault::LoadTooHeavy);
    addRow("a pin resistance the chain can feed", 0, 15, TripFault::None);
    addRow("a current no part can carry", 0, 11, TripFault::BeyondParts);
    addRow("a temperature that is no number", 0, 12, TripFault::NoNumber);
    addRow("limits upside down", 0, 16, TripFault::LimitsCrossed);
    addRow("a target outside its limits", 0, 17, TripFault::OutsideLimits);
    addRow("a hysteresis upside down", 2, 18, TripFault::LimitsCrossed);
    addRow("a hysteresis of trips at two taps", 1, 19, TripFault::NoHysteresis);
    addRow("a highest supply below a trip", 1, 20, TripFault::SupplyMaxBelow);
    addRow("a pin's maximum of 0", 0, 21, TripFault::NoTapMax);
    addRow("a limit that is no number", 0, 22, TripFault::NoNumber);
    addRow("the goal as it is", 0, -1, TripFault::None);
    addRow("the window as it is", 1, -1, TripFault::None);
    addRow("the enable pin as it is", 2, -1, TripFault::None);
}

void TestTrips::goalsNoDividerMeets() {
    QFETCH(int, startingPoint);
    QFETCH(int, change);
    QFETCH(TripFault, fault);
    TripGoal goal = goalFor(startingPoint, ESeries::E24);
    Trip& first = goal.trips.front().trip;
    switch (change) {
    case 0:
        goal.trips.clear();
        break;
    case 1:
        first.tap = 2;
        break;
    case 2:
        goal.currentMin = 2 * goal.currentMax;
        break;
    case 3:
        first.reference = exact(0);
        break;
    case 4:
        first.reference.low = 0.7L;
        break;
    case 5:
        goal.trips.front().supply = 0.6L;
        break;
    case 6:
        std::swap(goal.trips[0].supply, goal.trips[1].supply);
        break;
    case 7:
        std::swap(goal.trips[0].supply, goal.trips[1].supply);
        break;
    case 8:
        goal.conditions.tolerance = 1;
        break;
    case 9:
        first.load4 = pin(0, 1e-3L);
        break;
    case 10:
        first.load3.resistance = 0;
        break;
    case 11:
        goal.currentMin = goal.currentMax = 1e-20L;
        break;
    case 12:
        goal.conditions.temperatureMax = std::numeric_limits<Value>::quiet_NaN();
        break;
    case 13:
        first.reference.low = 5e-310L;
        break;
    case 14:
        first.load3.resistance = 2.71615e-311L;
        break;
    case 15:
        first.load4.resistance = 1e6L;
        break;
    case 16:
        goal.trips.front().low = 5.2L;
        goal.trips.front().high = 4.8L;
        break;
    case 17:
        goal.trips.front().low = 5.1L;
        break;
    case 18:
        goal.hysteresis = Span{2, 1};
        break;
    case 19:
        goal.hysteresis = Span{0.5L, 1};
        break;
    case 20:
        goal.supplyMax = 12;
        break;
    case 21:
        goal.tapMax = 0;
        break;
    case 22:
        goal.trips.front().high = std::numeric_limits<Value>::quiet_NaN();
        break;
    default:
        break;
    }
    QCOMPARE(CheckTrips(goal), fault);
    QCOMPARE(DesignTrips(goal, 5).empty(), fault != TripFault::None);
}

void TestTrips::designsForEachStartingPoint_data() {
    QTest::addColumn<int>("startingPoint");
    QTest::addColumn<ESeries>("series");
    for (const auto& [name, which] : {std::pair("feedback", 0), {"window", 1}, {"enable", 2}}) {
        QTest::newRow(qPrintable(QString(name) + " E24")) << which << ESeries::E24;
        QTest::newRow(qPrintable(QString(name) + " E96")) << which << ESeries::E96;
    }
}

// Each design's own figures: its supplies within their windows, its current in range, its
// figures those of its chain, best first.
void TestTrips::designsForEachStartingPoint() {
    QFETCH(int, startingPoint);
    QFETCH(ESeries, series);
    const TripGoal goal = goalFor(startingPoint, series);
    const std::vector<TripDesign> designs = DesignTrips(goal, 10);
    QCOMPARE(designs.size(), std::size_t(10));
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const TripDesign& d = designs[i];
        QCOMPARE(d.chain.R2, Value(0));
        QCOMPARE(d.chain.R4, Value(0));
        QCOMPARE(d.chain.R3 != 0, startingPoint == 1);
        QVERIFY(d.current >= goal.currentMin && d.current <= goal.currentMax);
        Value deviation = 0;
        for (std::size_t t = 0; t < goal.trips.size(); ++t) {
            QVERIFY(d.window[t].low <= d.supply[t] && d.supply[t] <= d.window[t].high);
            QCOMPARE(d.supply[t], *TripSupply(d.chain, goal.trips[t].trip));
            deviation = std::max(deviation, magnitude(d.supply[t] / goal.trips[t].supply - 1));
        }
        QCOMPARE(d.deviation, deviation);
        QVERIFY(d.guaranteed >= d.deviation);
        if (i > 0) {
            const TripDesign& p = designs[i - 1];
            QVERIFY(p.guaranteed < d.guaranteed ||
                    (p.guaranteed == d.guaranteed && p.deviation <= d.deviation));
        }
    }
    // What the best guarantees is what its tolerance and reference allow: a 1 % reference and
    // 1 % parts on either side of the tap hold a supply within 3 %, and the comparator's bias
    // and the fitting of standard values add a little.
    QVERIFY2(designs.front().guaranteed < (series == ESeries::E96 ? 0.035L : 0.06L),
             qPrintable(QString::number(double(designs.front().guaranteed))));
}

// The enable pin's two trips at one tap fix R1 and R5: 485.34k and 62.659k. Offered among their
// neighbours, they are the ones taken.
void TestTrips::theEnablePinMeetsItsExactSolution() {
    TripGoal goal = enable(
        ValueSet::List({47e3L, 56e3L, 62e3L, 62.659e3L, 68e3L, 390e3L, 470e3L, 485.34e3L, 510e3L}));
    goal.conditions.tolerance = 0;
    const TripDesign best = DesignTrips(goal, 1).front();
    QCOMPARE(best.chain.R1, 485.34e3L);
    QCOMPARE(best.chain.R5, 62.659e3L);
    QVERIFY(best.deviation < 1e-5L);
}

// A datasheet's window monitor takes 470k, 11k and 47k, which trip at 10.924 V and 13.481 V for
// 10.8 V and 13.2 V: the first E96 design comes nearer both, and guarantees a narrower window.
void TestTrips::theWindowsFirstDesignBeatsTheDatasheetsPick() {
    const TripGoal goal = goalFor(1, ESeries::E96);
    const auto datasheet = AssessTrips(chain(470e3L, 11e3L, 47e3L), goal);
    QVERIFY(datasheet);
    const TripDesign best = DesignTrips(goal, 1).front();
    for (std::size_t t = 0; t < 2; ++t) {
        const Value wanted = goal.trips[t].supply;
        QVERIFY2(magnitude(best.supply[t] - wanted) < magnitude(datasheet->supply[t] - wanted),
                 qPrintable(QString::number(double(best.supply[t]), 'g', 6)));
    }
    QVERIFY(best.deviation < datasheet->deviation);
    QVERIFY(best.guaranteed < datasheet->guaranteed);
}

void TestTrips::aCurrentAtTheEdgeOfTheSet_data() {
    QTest::addColumn<Value>("supply");
    QTest::addColumn<Value>("currentMin");
    QTest::addColumn<Value>("currentMax");
    QTest::addColumn<bool>("found");
    // 0.44 to 0.49 µA at 5 V wants R1 near 10M, the set's top: found. 43 kV through at most
    // three 10M is 1.4 mA, beyond 100 µA whatever the chain: none, and without a search.
    addRow("the set's top", 5.0L, 0.44e-6L, 0.49e-6L, true);
    addRow("beyond every chain", 43008.0L, 5e-6L, 100e-6L, false);
}

void TestTrips::aCurrentAtTheEdgeOfTheSet() {
    QFETCH(Value, supply);
    QFETCH(Value, currentMin);
    QFETCH(Value, currentMax);
    QFETCH(bool, found);
    TripGoal goal = feedback(ESeries::E24);
    goal.trips.front().supply = supply;
    goal.currentMin = currentMin;
    goal.currentMax = currentMax;
    QCOMPARE(CheckTrips(goal), TripFault::None);
    const std::vector<TripDesign> designs = DesignTrips(goal, 3);
    QCOMPARE(!designs.empty(), found);
    if (found)
        QVERIFY(designs.front().chain.R1 >= 8.2e6L);
}

void TestTrips::bestOfEachStartingPoint_data() {
    QTest::addColumn<int>("startingPoint");
    QTest::addColumn<Value>("R1");
    QTest::addColumn<Value>("R5");
    QTest::addColumn<Value>("supply");
    QTest::addColumn<Value>("low");
    QTest::addColumn<Value>("high");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<Value>("margin"); // in volts
    // E24, 1 % parts and 50 ppm/K from -20 to 70 °C; with the page's limits too.
    addRow("feedback", 0, 110e3L, 15e3L, 5.0028L, 4.8446L, 5.1658L, false, 0.0L);
    addRow("feedback within 4.8-5.2 V", 0, 110e3L, 15e3L, 5.0028L, 4.8446L, 5.1658L, true,
           34.204e-3L);
    addRow("enable", 2, 470e3L, 62e3L, 9.8186L, 9.6035L, 10.039L, false, 0.0L);
    // On by 10.5 V, never off below 7.5 V, at least 1.5 V apart, taps at most 8.4 V at 60 V.
    addRow("enable within its limits", 2, 430e3L, 56e3L, 9.9851L, 9.7665L, 10.209L, true, 283.8e-3L);
}

// The best designs from E24 as README quotes them, to five figures.
void TestTrips::bestOfEachStartingPoint() {
    QFETCH(int, startingPoint);
    QFETCH(Value, R1);
    QFETCH(Value, R5);
    QFETCH(Value, supply);
    QFETCH(Value, low);
    QFETCH(Value, high);
    QFETCH(bool, limited);
    QFETCH(Value, margin);
    TripGoal goal = goalFor(startingPoint, ESeries::E24);
    if (startingPoint == 0) // the page's example: the pin draws up to 50 nA
        goal.trips.front().trip.load4 = pin(0, 50e-9L);
    if (limited && startingPoint == 0) {
        goal.trips.front().low = 4.8L;
        goal.trips.front().high = 5.2L;
    } else if (limited) {
        goal.trips.front().high = 10.5L;
        goal.trips.back().low = 7.5L;
        goal.hysteresis = Span{1.5L, std::numeric_limits<Value>::infinity()};
        goal.supplyMax = 60;
        goal.tapMax = 8.4L;
    }
    goal.conditions.tempco = 50e-6L;
    goal.conditions.temperatureMin = -20;
    goal.conditions.temperatureMax = 70;
    const TripDesign best = DesignTrips(goal, 1).front();
    QCOMPARE(best.chain.R1, R1);
    QCOMPARE(best.chain.R5, R5);
    const auto near = [](Value got, Value hand) { return magnitude(got / hand - 1) < 1e-4L; };
    QVERIFY2(near(best.supply[0], supply),
             qPrintable(QString::number(double(best.supply[0]), 'g', 8)));
    QVERIFY2(near(best.window[0].low, low),
             qPrintable(QString::number(double(best.window[0].low), 'g', 8)));
    QVERIFY2(near(best.window[0].high, high),
             qPrintable(QString::number(double(best.window[0].high), 'g', 8)));
    if (limited)
        QVERIFY2(near(best.margin * goal.trips.front().supply, margin),
                 qPrintable(QString::number(double(best.margin), 'g', 8)));
    // The enable pin's stop, hysteresis and pin at 60 V, as an exhaustive search in exact
    // rationals finds them for that design.
    if (limited && startingPoint == 2) {
        QVERIFY(near(best.supply[1], 8.1759L));
        QVERIFY(near(best.window[1].low, 7.9827L) && near(best.window[1].high, 8.3745L));
        QVERIFY(best.hysteresis && near(best.hysteresis->low, 1.7838L) &&
                near(best.hysteresis->high, 1.8347L));
        QVERIFY(near(best.tapAtMax.high, 7.2949L));
    }
}

void TestTrips::designsToTheirLimits_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<Value>("R1");
    QTest::addColumn<Value>("R5");
    QTest::addColumn<Value>("margin");
    QTest::addColumn<std::vector<Value>>("windows"); // each trip's low and high
    addRow("feedback 3.3 V ±3 %: misses by 13 mV", 0, 68e3L, 15e3L, -0.003979693908784818L,
           std::vector<Value>{3.2334772277227724L, 3.41213298989899L});
    addRow("enable pin, start by, stop not below, hysteresis", 1, 470e3L, 62e3L,
           0.005473338230597253L,
           std::vector<Value>{9.473974717342703L, 10.17292109481916L, 7.554733382305972L,
                              8.209589514499838L});
    addRow("enable pin that no design meets", 2, 51e3L, 18e3L, -0.18886687355607357L,
           std::vector<Value>{4.064068495049505L, 5.027868307744107L, 3.836863495049505L,
                              4.914546307744108L});
    // Without the transient 330k over 39k would come first; its pin reaches 6.3 V.
    addRow("a pin's maximum at a transient", 3, 5.6e6L, 560e3L, 0.027794612794612795L,
           std::vector<Value>{11.637536633663366L, 13.666464646464647L});
}

void TestTrips::designsToTheirLimits() {
    QFETCH(int, which);
    QFETCH(Value, R1);
    QFETCH(Value, R5);
    QFETCH(Value, margin);
    QFETCH(std::vector<Value>, windows);
    const std::vector<TripDesign> designs = DesignTrips(job(which), 10);
    QVERIFY(!designs.empty());
    const TripDesign& first = designs.front();
    QCOMPARE(first.chain.R1, R1);
    QCOMPARE(first.chain.R5, R5);
    const auto near = [](Value got, Value exact) {
        return magnitude(got - exact) <= 1e-12L * magnitude(exact);
    };
    QVERIFY2(near(first.margin, margin), qPrintable(QString::number(double(first.margin), 'g', 17)));
    for (std::size_t i = 0; i < first.window.size(); ++i) {
        QVERIFY(near(first.window[i].low, windows[2 * i]));
        QVERIFY(near(first.window[i].high, windows[2 * i + 1]));
    }
    // A design that misses never comes before one that meets, nor a smaller margin before a
    // larger one.
    for (std::size_t i = 1; i < designs.size(); ++i)
        QVERIFY(designs[i].margin <= designs[i - 1].margin);
}

// The hysteresis takes each resistor at one value for both trips, the tap at the transient every
// corner; both from the exhaustive search, the power from the node equation.
void TestTrips::theLimitsFiguresTakeThePartsJointly() {
    const auto enable = AssessTrips(chain(470e3L, 0, 62e3L), job(1));
    QVERIFY(enable && enable->hysteresis);
    QVERIFY(magnitude(enable->hysteresis->low - 1.58202L) < 1e-15L);
    QVERIFY(magnitude(enable->hysteresis->high / 2.3126831606386444L - 1) < 1e-12L);
    const auto transient = AssessTrips(chain(5.6e6L, 0, 560e3L), job(3));
    QVERIFY(transient);
    QVERIFY(!transient->hysteresis);
    QVERIFY(magnitude(transient->tapAtMax.high / 5.65718496791934L - 1) < 1e-12L);
    // At 60 V with 0.1 µA fed in at U4: (60 − U4) / R1 + 0.1 µA = U4 / R5.
    const Value R1 = 5.6e6L, R5 = 560e3L;
    const Value U4 = (60 / R1 + 0.1e-6L) / (1 / R1 + 1 / R5);
    QVERIFY(magnitude(transient->powerAtMax / ((60 - U4) * (60 - U4) / R1) - 1) < 1e-12L);
}

void TestTrips::theSpreadByCause_data() {
    QTest::addColumn<Value>("tolerance");
    QTest::addColumn<Value>("pinFrom");
    QTest::addColumn<Value>("pinTo");
    addRow("1 % parts, a pin drawing up to 1 µA", 0.01L, 0.0L, 1e-6L);
    addRow("exact parts, a pin fed 1-3 µA", 0.0L, -3e-6L, -1e-6L);
}

// A feedback tap of 100k over 20k at 1.2 V ±2 %: S = V · (1 + R1 / R5) + I · R1, each cause
// alone.
void TestTrips::theSpreadByCause() {
    QFETCH(Value, tolerance);
    QFETCH(Value, pinFrom);
    QFETCH(Value, pinTo);
    const Trip trip{4, within(1.2L, 0.02L), {}, pin(pinFrom, pinTo)};
    Conditions conditions;
    conditions.tolerance = tolerance;
    const auto spread = TripSpreadByCause(chain(100e3L, 0, 20e3L), trip, conditions);
    QVERIFY(spread);
    const Value middle = (pinFrom + pinTo) / 2;
    const auto supply = [](Value V, Value R1, Value R5, Value I) { return V * (1 + R1 / R5) + I * R1; };
    const auto near = [](Value got, Value exact) {
        return magnitude(got - exact) <= 1e-15L * magnitude(exact);
    };
    QVERIFY(near(spread->reference.low, supply(1.176L, 100e3L, 20e3L, middle)));
    QVERIFY(near(spread->reference.high, supply(1.224L, 100e3L, 20e3L, middle)));
    QVERIFY(near(spread->parts.low,
                 supply(1.2L, 100e3L * (1 - tolerance), 20e3L * (1 + tolerance), middle)));
    QVERIFY(near(spread->parts.high,
                 supply(1.2L, 100e3L * (1 + tolerance), 20e3L * (1 - tolerance), middle)));
    QVERIFY(near(spread->pins.low, supply(1.2L, 100e3L, 20e3L, pinFrom)));
    QVERIFY(near(spread->pins.high, supply(1.2L, 100e3L, 20e3L, pinTo)));
}

void TestTrips::aSearchAskedToStopStops() {
    std::stop_source source;
    source.request_stop();
    QVERIFY(DesignTrips(window(ESeries::E192), 10, source.get_token()).empty());
}

// A search tells how far it has got: all the way once it ends, with nothing left out; asked to
// stop before its first candidate, it was cut short and has found nothing.
void TestTrips::aSearchTellsHowFarItHasGot() {
    for (const TripGoal& goal : {feedback(ESeries::E96), window(ESeries::E96)}) {
        Progress done;
        QCOMPARE(DesignTrips(goal, 10, {}, &done).size(), std::size_t(10));
        QCOMPARE(done.fraction(), 1.0);
        QVERIFY(!done.cutShort());
        std::stop_source stopped;
        stopped.request_stop();
        Progress cut;
        QVERIFY(DesignTrips(goal, 10, stopped.get_token(), &cut).empty());
        QVERIFY(cut.cutShort());
        QVERIFY(cut.fraction() < 1);
    }
}

QTEST_APPLESS_MAIN(TestTrips)
#include "tst_trips.moc"
