// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdcInput.h"
#include "TestRows.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

using namespace circuits;
using valuetext::magnitude;
using valuetext::Value;

Q_DECLARE_METATYPE(circuits::AdcFault)

// The ADC input divider: its figures for a board's resistors, the faults of a goal, and the
// designs the search gives for the goals a page starts from.
class TestAdc : public QObject {
    Q_OBJECT

private slots:
    void workedCase_data();
    void workedCase();
    void faults_data();
    void faults();
    void designsForEachStartingPoint_data();
    void designsForEachStartingPoint();
    void aSearchAskedToStopStops();
    void aSearchTellsHowFarItHasGot();
};

namespace {

// A two-cell battery, 6.0–8.4 V, into a 12-bit ADC at 3.3 V ±1 % leaking ±1 µA, 5 pF sampled
// through 1 kΩ for 1.5 µs; 1 % parts at 100 ppm/K from −20 to 70 °C; 5–50 µA.
AdcGoal battery(const ValueSet& series) {
    AdcGoal goal{6.0L,  8.4L,   {{3.3L, 3.267L, 3.333L}, 12, {std::nullopt, -1e-6L, 1e-6L}},
                 5e-6L, 50e-6L, series,
                 {}};
    goal.adc.sampleCapacitance = 5e-12L;
    goal.adc.switchResistance = 1e3L;
    goal.adc.sampleTime = 1.5e-6L;
    goal.conditions.tolerance = 0.01L;
    goal.conditions.tempco = 100e-6L;
    goal.conditions.temperatureMin = -20;
    goal.conditions.temperatureMax = 70;
    return goal;
}

// The same battery with 100 nF from the pin to ground.
AdcGoal filteredBattery(const ValueSet& series) {
    AdcGoal goal = battery(series);
    goal.adc.filterCapacitance = 100e-9L;
    return goal;
}

// A 0–30 V supply monitor on a 10-bit ADC's internal 1.1 V reference (1.0–1.2 V), leaking
// ±1 µA, 14 pF sampled through 10 kΩ for 13 µs; the battery's parts; 10 µA to 1 mA.
AdcGoal monitor(const ValueSet& series) {
    AdcGoal goal = battery(series);
    goal.inputMin = 0;
    goal.inputMax = 30;
    goal.adc.fullScale = {1.1L, 1.0L, 1.2L};
    goal.adc.bits = 10;
    goal.adc.sampleCapacitance = 14e-12L;
    goal.adc.switchResistance = 10e3L;
    goal.adc.sampleTime = 13e-6L;
    goal.currentMin = 10e-6L;
    goal.currentMax = 1e-3L;
    return goal;
}

// A 24 V industrial input, read up to 32 V, into a 12-bit ADC at 3.3 V ±0.5 % with a 10 µF
// filter capacitor and a pin of 1 Mohm leaking ±0.5 µA; 1 % parts at 50 ppm/K from −40 to 85 °C;
// 50–500 µA.
AdcGoal industrial(const ValueSet& series) {
    AdcGoal goal{0,      32,      {{3.3L, 3.2835L, 3.3165L}, 12, {1e6L, -0.5e-6L, 0.5e-6L}},
                 50e-6L, 500e-6L, series,
                 {}};
    goal.adc.sampleCapacitance = 10e-12L;
    goal.adc.switchResistance = 2e3L;
    goal.adc.sampleTime = 1e-6L;
    goal.adc.filterCapacitance = 10e-6L;
    goal.conditions.tolerance = 0.01L;
    goal.conditions.tempco = 50e-6L;
    goal.conditions.temperatureMin = -40;
    goal.conditions.temperatureMax = 85;
    return goal;
}

AdcGoal goalFor(int which, const ValueSet& series) {
    switch (which) {
    case 0:
        return battery(series);
    case 1:
        return filteredBattery(series);
    case 2:
        return monitor(series);
    default:
        return industrial(series);
    }
}

// Whether a figure rounds to a hand value as written (in units of unit): within half a unit of
// its last digit. An empty hand value was not worked out.
bool roundsTo(Value got, const QByteArray& text, Value unit = 1) {
    if (text.isEmpty())
        return true;
    const qsizetype point = text.indexOf('.');
    const int places = point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
    // A double holds far more digits than any hand value.
    const double figure = static_cast<double>(got / unit);
    const bool ok = std::fabs(figure - text.toDouble()) <= 0.5000001 * std::pow(10.0, -places);
    if (!ok)
        qWarning("%.9g rounds to no %s", figure, text.constData());
    return ok;
}

// The class of designs that differ by a common factor.
std::pair<long long, long long> ratioOf(const Chain& chain) {
    const auto R1 = std::llround(static_cast<double>(chain.R1 * 1000));
    const auto R5 = std::llround(static_cast<double>(chain.R5 * 1000));
    const long long divisor = std::gcd(R1, R5);
    return {R1 / divisor, R5 / divisor};
}

bool feasible(const AdcDesign& design, const AdcGoal& goal) {
    const bool settled = goal.adc.filterCapacitance > 0 ? design.kick <= 0.5L
                                                        : design.settling <= goal.adc.sampleTime;
    return design.current >= goal.currentMin && design.current <= goal.currentMax &&
           design.headroom > 0 && settled;
}

} // namespace

void TestAdc::workedCase_data() {
    QTest::addColumn<int>("goal");
    QTest::addColumn<Value>("R1");
    QTest::addColumn<Value>("R5");
    QTest::addColumn<QByteArray>("gain");
    QTest::addColumn<QByteArray>("scale"); // mV per count
    QTest::addColumn<unsigned>("multiplier");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QByteArray>("use"); // %
    QTest::addColumn<QByteArray>("tapLow");
    QTest::addColumn<QByteArray>("tapHigh");
    QTest::addColumn<QByteArray>("headroom"); // mV
    QTest::addColumn<QByteArray>("errorLow");
    QTest::addColumn<QByteArray>("errorHigh");
    QTest::addColumn<QByteArray>("source");   // kΩ
    QTest::addColumn<QByteArray>("settling"); // ms
    QTest::addColumn<QByteArray>("kick");
    QTest::addColumn<QByteArray>("current"); // µA
    QTest::addColumn<int>("isDesign");       // 1, 0, or -1 where the hand did not say
    addRow("battery 100k over 33k", 0, 100e3L, 33e3L, QByteArray("0.24812"), QByteArray("3.2471"),
           851200u, 18, QByteArray("63.16"), QByteArray("2.0145"), QByteArray("2.1550"),
           QByteArray("1112.0"), QByteArray("-0.3615"), QByteArray("0.3729"), QByteArray("24.81"),
           QByteArray("0.001163"), QByteArray(), QByteArray("63.16"), 0);
    addRow("battery 130k over 39k", 0, 130e3L, 39e3L, QByteArray(), QByteArray(), 0u, -1,
           QByteArray("58.74"), QByteArray(), QByteArray(), QByteArray(), QByteArray(),
           QByteArray(), QByteArray("30"), QByteArray("0.00140"), QByteArray(), QByteArray(), 1);
    addRow("filtered battery 220k over 130k", 1, 220e3L, 130e3L, QByteArray(), QByteArray(), 0u, -1,
           QByteArray("94.55"), QByteArray(), QByteArray(), QByteArray("7.9"), QByteArray(),
           QByteArray(), QByteArray(), QByteArray("73.6"), QByteArray("0.205"), QByteArray(), 1);
    addRow("monitor 30k over 1k", 2, 30e3L, 1e3L, QByteArray(), QByteArray(), 0u, -1, QByteArray(),
           QByteArray(), QByteArray(), QByteArray(), QByteArray("-3.29"), QByteArray("3.97"),
           QByteArray(), QByteArray(), QByteArray(), QByteArray(), -1);
}

void TestAdc::workedCase() {
    QFETCH(int, goal);
    QFETCH(Value, R1);
    QFETCH(Value, R5);
    QFETCH(unsigned, multiplier);
    QFETCH(int, shift);
    const AdcGoal wanted = goalFor(goal, ESeries::E24);
    const auto design = AssessAdcInput({0, 0, R1, 0, 0, 0, R5}, wanted);
    QVERIFY(design);
    QFETCH(QByteArray, gain);
    QFETCH(QByteArray, scale);
    QFETCH(QByteArray, use);
    QFETCH(QByteArray, tapLow);
    QFETCH(QByteArray, tapHigh);
    QFETCH(QByteArray, headroom);
    QFETCH(QByteArray, errorLow);
    QFETCH(QByteArray, errorHigh);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, settling);
    QFETCH(QByteArray, kick);
    QFETCH(QByteArray, current);
    QVERIFY(roundsTo(design->gain, gain));
    QVERIFY(roundsTo(design->scale, scale, 1e-3L));
    if (shift >= 0) {
        QCOMPARE(design->multiplier, multiplier);
        QCOMPARE(design->shift, shift);
    }
    QVERIFY(roundsTo(design->use, use, 1e-2L));
    QVERIFY(roundsTo(design->tap.low, tapLow));
    QVERIFY(roundsTo(design->tap.high, tapHigh));
    QVERIFY(roundsTo(design->headroom, headroom, 1e-3L));
    QVERIFY(roundsTo(design->error.low, errorLow));
    QVERIFY(roundsTo(design->error.high, errorHigh));
    QVERIFY(roundsTo(design->source, source, 1e3L));
    QVERIFY(roundsTo(design->settling, settling, 1e-3L));
    QVERIFY(roundsTo(design->kick, kick));
    QVERIFY(roundsTo(design->current, current, 1e-6L));
    QFETCH(int, isDesign);
    if (isDesign >= 0)
        QCOMPARE(feasible(*design, wanted), isDesign == 1);
    // The rules a board's own pair is told it misses are what keep it from the designs.
    QCOMPARE(MissedRules(*design, wanted).any(), !feasible(*design, wanted));
    // What firmware computes from the largest count fits in 32 bits, and the next shift would not.
    using valuetext::timesPowerOfTwo;
    const Value largest = timesPowerOfTwo(1, wanted.adc.bits) - 1;
    const Value limit = timesPowerOfTwo(1, 32);
    QVERIFY(largest * design->multiplier < limit);
    if (design->shift < 31) {
        const Value next = timesPowerOfTwo(design->scale * 1000, design->shift + 1) + 0.5L;
        QVERIFY(!(next < limit) || largest * Value(static_cast<std::uint64_t>(next)) >= limit);
    }
}

void TestAdc::faults_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<AdcFault>("fault");
    addRow("the battery", 0, AdcFault::None);
    addRow("an input range upside down", 1, AdcFault::NoRange);
    addRow("a negative input", 2, AdcFault::NoRange);
    addRow("a full scale of 0", 3, AdcFault::NoFullScale);
    addRow("a full scale whose low end lies above it", 4, AdcFault::NoFullScale);
    addRow("5 bits", 5, AdcFault::NoBits);
    addRow("25 bits", 6, AdcFault::NoBits);
    addRow("no current", 7, AdcFault::NoCurrentRange);
    addRow("a current range upside down", 8, AdcFault::NoCurrentRange);
    addRow("parts of 100 %", 9, AdcFault::NoGuarantee);
    addRow("an input below the full scale", 10, AdcFault::FitsWithoutDivider);
    addRow("a leakage as large as the current", 11, AdcFault::LoadTooHeavy);
    addRow("a pin resistance of 0", 12, AdcFault::LoadTooHeavy);
    addRow("a switch too slow for the sample", 13, AdcFault::NoSettling);
    addRow("a filter too small for the sample capacitor", 14, AdcFault::NoSettling);
    addRow("a negative sample time", 15, AdcFault::NoSettling);
    addRow("a current too small for any part", 16, AdcFault::BeyondParts);
    addRow("an input of infinity", 17, AdcFault::NoNumber);
    addRow("a leakage that is no number", 18, AdcFault::NoNumber);
}

void TestAdc::faults() {
    QFETCH(int, change);
    QFETCH(AdcFault, fault);
    AdcGoal goal = battery(ESeries::E24);
    Adc& adc = goal.adc;
    switch (change) {
    case 1:
        goal.inputMin = 9;
        break;
    case 2:
        goal.inputMin = -1;
        break;
    case 3:
        adc.fullScale = {0, 0, 0};
        break;
    case 4:
        adc.fullScale.low = 3.4L;
        break;
    case 5:
        adc.bits = 5;
        break;
    case 6:
        adc.bits = 25;
        break;
    case 7:
        goal.currentMin = 0;
        break;
    case 8:
        goal.currentMin = 60e-6L;
        break;
    case 9:
        goal.conditions.tolerance = 1;
        break;
    case 10:
        goal.inputMin = 0;
        goal.inputMax = 3.2L;
        break;
    case 11:
        adc.pin.currentMax = 50e-6L;
        break;
    case 12:
        adc.pin.resistance = 0;
        break;
    case 13:
        adc.sampleTime = 40e-9L;
        break; // 1 kΩ · 5 pF · ln 2^13 is 45 ns
    case 14:
        adc.filterCapacitance = 1e-9L;
        break; // 5 pF of 1 nF kicks 20 counts
    case 15:
        adc.sampleTime = -1;
        break;
    case 16: // 8.4 Tohm
        adc.pin = {};
        goal.currentMin = goal.currentMax = 1e-12L;
        break;
    case 17:
        goal.inputMax = std::numeric_limits<Value>::infinity();
        break;
    case 18:
        adc.pin.currentMin = std::numeric_limits<Value>::quiet_NaN();
        break;
    default:
        break;
    }
    QCOMPARE(CheckAdcInput(goal), fault);
    if (fault != AdcFault::None)
        QVERIFY(DesignAdcInput(goal, 5).empty());
}

void TestAdc::designsForEachStartingPoint_data() {
    QTest::addColumn<int>("goal");
    QTest::addColumn<Value>("R1");
    QTest::addColumn<Value>("R5");
    // The best designs the hand worked out; 0 where it left the best to the exhaustive search.
    addRow("battery", 0, 130e3L, 39e3L);
    addRow("filtered battery", 1, 220e3L, 130e3L);
    addRow("supply monitor", 2, 0.0L, 0.0L);
    addRow("industrial input", 3, 0.0L, 0.0L);
}

// Every pair of the series, assessed one by one, against the search: its designs are feasible,
// in order, and no feasible pair ranks above its last one without its class among them.
void TestAdc::designsForEachStartingPoint() {
    QFETCH(int, goal);
    QFETCH(Value, R1);
    QFETCH(Value, R5);
    const ValueSet series = ESeries::E12;
    const AdcGoal wanted = goalFor(goal, series);
    QCOMPARE(CheckAdcInput(wanted), AdcFault::None);
    const std::vector<AdcDesign> designs = DesignAdcInput(wanted, 10);
    QCOMPARE(designs.size(), std::size_t(10));
    if (R1 > 0) {
        const std::vector<AdcDesign> e24 = DesignAdcInput(goalFor(goal, ESeries::E24), 1);
        QCOMPARE(e24.size(), std::size_t(1));
        QCOMPARE(e24.front().chain.R1, R1);
        QCOMPARE(e24.front().chain.R5, R5);
    }
    const auto errorOf = [](const AdcDesign& d) {
        return std::max(magnitude(d.error.low), magnitude(d.error.high));
    };
    for (std::size_t i = 0; i < designs.size(); ++i) {
        QVERIFY(feasible(designs[i], wanted));
        if (i > 0) {
            const AdcDesign& a = designs[i - 1];
            const AdcDesign& b = designs[i];
            QVERIFY(a.use > b.use || (a.use == b.use && errorOf(a) <= errorOf(b)));
        }
    }
    const Value last = designs.back().use;
    for (const SeriesValue& top : series.entries()) {
        for (const SeriesValue& bottom : series.entries()) {
            const auto design = AssessAdcInput({0, 0, top.ohms, 0, 0, 0, bottom.ohms}, wanted);
            // A pair whose counts no 32-bit scaling takes is none.
            if (!design)
                continue;
            if (!feasible(*design, wanted) || !(design->use > last))
                continue;
            const auto found = std::ranges::any_of(designs, [&](const AdcDesign& d) {
                return ratioOf(d.chain) == ratioOf(design->chain);
            });
            QVERIFY2(found, qPrintable(QStringLiteral("%1 over %2 is missing")
                                           .arg(static_cast<double>(top.ohms))
                                           .arg(static_cast<double>(bottom.ohms))));
        }
    }
}

void TestAdc::aSearchAskedToStopStops() {
    std::stop_source source;
    source.request_stop();
    Progress progress;
    QVERIFY(DesignAdcInput(battery(ESeries::E192), 10, source.get_token(), &progress).empty());
    QVERIFY(progress.cutShort());
}

// A search that ends has got all the way, with nothing left out.
void TestAdc::aSearchTellsHowFarItHasGot() {
    for (const AdcGoal& goal : {battery(ESeries::E96), industrial(ESeries::E96)}) {
        Progress done;
        QCOMPARE(DesignAdcInput(goal, 10, {}, &done).size(), std::size_t(10));
        QCOMPARE(done.fraction(), 1.0);
        QVERIFY(!done.cutShort());
    }
}

QTEST_APPLESS_MAIN(TestAdc)
#include "tst_adc.moc"
