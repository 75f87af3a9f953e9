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
    // E24, 1 % parts and 50 ppm/K from -20 to 70 °C.
    addRow("feedback", 0, 110e3L, 15e3L, 5.0028L, 4.8446L, 5.1658L);
    addRow("enable", 2, 470e3L, 62e3L, 9.8186L, 9.6035L, 10.039L);
}

// The best designs from E24 as README quotes them, to five figures.
void TestTrips::bestOfEachStartingPoint() {
    QFETCH(int, startingPoint);
    QFETCH(Value, R1);
    QFETCH(Value, R5);
    QFETCH(Value, supply);
    QFETCH(Value, low);
    QFETCH(Value, high);
    TripGoal goal = goalFor(startingPoint, ESeries::E24);
    if (startingPoint == 0) // the page's example: the pin draws up to 50 nA
        goal.trips.front().trip.load4 = pin(0, 50e-9L);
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
