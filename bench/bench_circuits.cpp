// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design aids' calculators: the best pair of standard values over the whole range, for wanted
// values spread over six decades; and divider designs over the design page's default current
// range (0.1 to 1 mA).
#include "AdcInput.h"
#include "Divider.h"
#include "DividerDesign.h"
#include "Trips.h"
#include "ValueSet.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace circuits;

namespace {

const std::array<Value, 8> Wanted{1.7L,    39058.0L, 10030.0L, 512.3L,
                                  7.77e6L, 2345.6L,  98.1L,    333333.0L};

void BestPairOf(benchmark::State& state, ESeries series) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BestPair(Wanted[i], series));
        i = (i + 1) % Wanted.size();
    }
}

void BestPairE24(benchmark::State& state) {
    BestPairOf(state, ESeries::E24);
}
void BestPairE96(benchmark::State& state) {
    BestPairOf(state, ESeries::E96);
}
void BestPairE192(benchmark::State& state) {
    BestPairOf(state, ESeries::E192);
}

// A shelf of values of the user's own: four figures, spread evenly by ratio from 1 ohm to
// 10 Mohm, of no series.
ValueSet ownValues(int count) {
    std::vector<Value> values;
    for (int i = 0; i < count; ++i) {
        const double v = std::pow(10.0, 7.0 * i / (count - 1));
        const double unit = std::pow(10.0, std::floor(std::log10(v)) - 3);
        values.push_back(Value(std::round(v / unit) * unit));
    }
    return ValueSet::List(values);
}
const ValueSet& thousandValues() {
    static const ValueSet set = ownValues(1000);
    return set;
}

// What the aids do for a proposal: the nearest value and the best pair.
void NearestAndPairThousand(benchmark::State& state) {
    const ValueSet& set = thousandValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nearest(Wanted[i], set));
        benchmark::DoNotOptimize(BestPair(Wanted[i], set));
        i = (i + 1) % Wanted.size();
    }
}

void DividerSpreads(benchmark::State& state) {
    const Chain chain{5, 0, 39000, 1000, 10000, 1000, 10000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TrimmerTravel(chain));
        benchmark::DoNotOptimize(GuaranteedWindow(chain, Conditions{0.01L, 0, 25, 25, 0, {}, {}}));
    }
}

// 12 V to 5 V and 3.3 V, the design page's first example.
DesignGoal twoTaps(const ValueSet& series) {
    return {12, 0, Value(5), Value(3.3L), 1e-4L, 1e-3L, series, {}};
}

void DesignFixed(benchmark::State& state, ESeries series) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(twoTaps(series), 10));
}

// The same with what a built divider meets: 1 % parts, a supply within ±5 %, and at U4 a 100k
// load and a bias current of ±1 µA.
DesignGoal conditioned(const ValueSet& series) {
    DesignGoal goal = twoTaps(series);
    goal.conditions.tolerance = 0.01L;
    goal.conditions.supplyTolerance = 0.05L;
    goal.conditions.load4 = {Value(100000), -1e-6L, 1e-6L};
    return goal;
}

void DesignConditionedE96(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(conditioned(ESeries::E96), 10));
}
void DesignConditionedE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(conditioned(ESeries::E192), 10));
}
void DesignTrimmedConditionedE24(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrimmedDivider(conditioned(ESeries::E24), 0.1L, 10));
}

void DesignFixedE96(benchmark::State& state) {
    DesignFixed(state, ESeries::E96);
}
void DesignFixedE192(benchmark::State& state) {
    DesignFixed(state, ESeries::E192);
}
void DesignFixedE24AndE96(benchmark::State& state) {
    const ValueSet set = ValueSet::Union({ESeries::E24, ESeries::E96});
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(twoTaps(set), 10));
}
void DesignFixedThousand(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(twoTaps(thousandValues()), 10));
}
void DesignTrimmedE24(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrimmedDivider(twoTaps(ESeries::E24), 0.1L, 10));
}

// The harshest conditions the pages offer: 10 % parts, a supply within ±10 %, 200 ppm/K from
// −40 to 125 °C (a spread of 12 %), with the load above.
DesignGoal harsh(const ValueSet& series) {
    DesignGoal goal = conditioned(series);
    goal.conditions.tolerance = 0.1L;
    goal.conditions.supplyTolerance = 0.1L;
    goal.conditions.tempco = 200e-6L;
    goal.conditions.temperatureMin = -40;
    goal.conditions.temperatureMax = 125;
    return goal;
}

// The same parts and supply without the load, over three decades of current, 1 µA to 1 mA.
DesignGoal harshWide(const ValueSet& series) {
    DesignGoal goal = harsh(series);
    goal.conditions.load4 = {};
    goal.currentMin = 1e-6L;
    return goal;
}

void DesignHarshE96(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(harsh(ESeries::E96), 10));
}
void DesignHarshE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(harsh(ESeries::E192), 10));
}
void DesignHarshWideE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(harshWide(ESeries::E192), 10));
}

// Trimmed designs, ±10 % trimmers, in each of the three conditions.
void DesignTrimmed(benchmark::State& state, const DesignGoal& goal) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrimmedDivider(goal, 0.1L, 10));
}
void DesignTrimmedE96(benchmark::State& state) {
    DesignTrimmed(state, twoTaps(ESeries::E96));
}
void DesignTrimmedE192(benchmark::State& state) {
    DesignTrimmed(state, twoTaps(ESeries::E192));
}
void DesignTrimmedConditionedE96(benchmark::State& state) {
    DesignTrimmed(state, conditioned(ESeries::E96));
}
void DesignTrimmedConditionedE192(benchmark::State& state) {
    DesignTrimmed(state, conditioned(ESeries::E192));
}
void DesignTrimmedHarshE96(benchmark::State& state) {
    DesignTrimmed(state, harsh(ESeries::E96));
}
void DesignTrimmedHarshE192(benchmark::State& state) {
    DesignTrimmed(state, harsh(ESeries::E192));
}
void DesignTrimmedHarshWideE192(benchmark::State& state) {
    DesignTrimmed(state, harshWide(ESeries::E192));
}

// An undervoltage/overvoltage window at 10.8 V and 13.2 V on a 1.2 V ±1 % comparator whose
// inputs draw ±0.1 µA, with 1 % parts, 5 to 50 µA.
TripGoal tripWindow(const ValueSet& series) {
    const Load bias{std::nullopt, -0.1e-6L, 0.1e-6L};
    const Reference reference{1.2L, 1.188L, 1.212L};
    TripGoal goal{0, {{{3, reference, bias, bias}, 10.8L}, {{4, reference, bias, bias}, 13.2L}},
                  5e-6L, 50e-6L, series, {}};
    goal.conditions.tolerance = 0.01L;
    return goal;
}
void TripWindowE96(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(tripWindow(ESeries::E96), 10));
}
void TripWindowE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(tripWindow(ESeries::E192), 10));
}
// The same window in the harshest parts the page offers: 10 %, 200 ppm/K from −40 to 125 °C.
TripGoal harshTrips(const ValueSet& series) {
    TripGoal goal = tripWindow(series);
    goal.conditions.tolerance = 0.1L;
    goal.conditions.tempco = 200e-6L;
    goal.conditions.temperatureMin = -40;
    goal.conditions.temperatureMax = 125;
    return goal;
}
void TripWindowHarshE96(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(harshTrips(ESeries::E96), 10));
}
void TripWindowHarshE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(harshTrips(ESeries::E192), 10));
}
// And over three decades of current, 0.1 to 100 µA.
void TripWindowHarshWideE192(benchmark::State& state) {
    TripGoal goal = harshTrips(ESeries::E192);
    goal.currentMin = 1e-7L;
    goal.currentMax = 1e-4L;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
// Limits, which rank by the margin and admit every middle their closed form leaves an R1: the
// window within 10 to 11.6 V and 12.4 to 14 V in harsh parts; an enable pin at 1.21 V rising
// with 1.2 µA fed in and 1.17 V falling with 4.6 µA, on by 10.5 V, never off above 7.5 V, at
// least 1.5 V apart, its tap below 8.4 V at 60 V.
void TripWindowLimitedHarshE192(benchmark::State& state) {
    TripGoal goal = harshTrips(ESeries::E192);
    goal.trips[0].low = 10;
    goal.trips[0].high = 11.6L;
    goal.trips[1].low = 12.4L;
    goal.trips[1].high = 14;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
void EnableLimitedE192(benchmark::State& state) {
    const Load fed{std::nullopt, -1.2e-6L, -1.2e-6L}, falling{std::nullopt, -4.6e-6L, -4.6e-6L};
    TripGoal goal{0,
                  {{{4, {1.21L, 1.21L, 1.21L}, {}, fed}, 10, std::nullopt, 10.5L},
                   {{4, {1.17L, 1.17L, 1.17L}, {}, falling}, 8, 7.5L, std::nullopt}},
                  5e-6L,
                  100e-6L,
                  ESeries::E192,
                  {}};
    goal.conditions.tolerance = 0.01L;
    goal.hysteresis = Span{1.5L, INFINITY};
    goal.supplyMax = 60;
    goal.tapMax = 8.4L;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
// The window whose only limit is a tap maximum so far beyond any tap that every design meets it
// by the same margin: the margin ranks none above another.
void TripWindowFarTapMaxE96(benchmark::State& state) {
    TripGoal goal = tripWindow(ESeries::E96);
    goal.tapMax = 3e54L;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
// The design page's two taps, each within ±2 % in harsh parts, fixed and trimmed.
DesignGoal limitedHarsh(const ValueSet& series) {
    DesignGoal goal = harsh(series);
    goal.U3low = 4.9L;
    goal.U3high = 5.1L;
    goal.U4low = 3.234L;
    goal.U4high = 3.366L;
    return goal;
}
void DesignLimitedHarshE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(limitedHarsh(ESeries::E192), 10));
}
void DesignTrimmedLimitedHarshE192(benchmark::State& state) {
    DesignTrimmed(state, limitedHarsh(ESeries::E192));
}
DesignGoal limitedConditioned(const ValueSet& series) {
    DesignGoal goal = conditioned(series);
    goal.U3low = 4.9L;
    goal.U3high = 5.1L;
    goal.U4low = 3.234L;
    goal.U4high = 3.366L;
    return goal;
}
void DesignLimitedE192(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(limitedConditioned(ESeries::E192), 10));
}
void DesignTrimmedLimitedE192(benchmark::State& state) {
    DesignTrimmed(state, limitedConditioned(ESeries::E192));
}
// A lone limit, U3 at most 5.5 V, over 673 values of one's own and exact parts: it draws the
// designs far from the taps' ratio, toward the smallest parts.
void DesignLoneLimitOwnValues(benchmark::State& state) {
    DesignGoal goal = twoTaps(ownValues(673));
    goal.U3high = 5.5L;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignDivider(goal, 10));
}
void TripWindowLimitedE192(benchmark::State& state) {
    TripGoal goal = tripWindow(ESeries::E192);
    goal.trips[0].low = 10;
    goal.trips[0].high = 11.6L;
    goal.trips[1].low = 12.4L;
    goal.trips[1].high = 14;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
// A regulator's feedback: 0.6 V ±1 % to 5 V, 20 to 200 µA, 1 % parts.
void FeedbackThousand(benchmark::State& state) {
    TripGoal goal{0, {{{4, {0.6L, 0.594L, 0.606L}, {}, {}}, 5}}, 20e-6L, 200e-6L,
                  thousandValues(), {}};
    goal.conditions.tolerance = 0.01L;
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignTrips(goal, 10));
}
// A two-cell battery, 6.0 to 8.4 V, into a 12-bit ADC at 3.3 V ±1 % leaking ±1 µA, 5 pF sampled
// through 1 kΩ for 1.5 µs; 1 % parts at 100 ppm/K from −20 to 70 °C; 5 to 50 µA.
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
void AdcBatteryE96(benchmark::State& state) {
    const AdcGoal goal = battery(ESeries::E96);
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignAdcInput(goal, 10));
}
void AdcBatteryE192(benchmark::State& state) {
    const AdcGoal goal = battery(ESeries::E192);
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignAdcInput(goal, 10));
}
void AdcBatteryThousand(benchmark::State& state) {
    const AdcGoal goal = battery(thousandValues());
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignAdcInput(goal, 10));
}

} // namespace

BENCHMARK(AdcBatteryE96)->Unit(benchmark::kMillisecond);
BENCHMARK(AdcBatteryE192)->Unit(benchmark::kMillisecond);
BENCHMARK(AdcBatteryThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowE96)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowE192)->Unit(benchmark::kMillisecond);
BENCHMARK(FeedbackThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignFixedE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignFixedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignFixedE24AndE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignFixedThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedE24)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignConditionedE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignConditionedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedConditionedE24)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignHarshE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignHarshWideE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedConditionedE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedConditionedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedHarshE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedHarshWideE192)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowHarshE96)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowHarshWideE192)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowLimitedHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(EnableLimitedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignLimitedHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedLimitedHarshE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignLimitedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignTrimmedLimitedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowLimitedE192)->Unit(benchmark::kMillisecond);
BENCHMARK(TripWindowFarTapMaxE96)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignLoneLimitOwnValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BestPairE24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BestPairE96)->Unit(benchmark::kMicrosecond);
BENCHMARK(BestPairE192)->Unit(benchmark::kMicrosecond);
BENCHMARK(NearestAndPairThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK(DividerSpreads)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
