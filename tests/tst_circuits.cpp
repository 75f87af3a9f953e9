// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BillOfValues.h"
#include "CheckedSets.h"
#include "Divider.h"
#include "FloatingPointError.h"
#include "Parallel.h"
#include "TestRows.h"
#include "ValueSet.h"
#include "ValueText.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>

using namespace circuits;

Q_DECLARE_METATYPE(circuits::ESeries)
Q_DECLARE_METATYPE(circuits::Value)
Q_DECLARE_METATYPE(circuits::Chain)
Q_DECLARE_METATYPE(circuits::Conditions)

// The standard series, the values and pairs nearest to a wanted resistance, the divider's
// spreads and powers, and a board's bill of values.
class TestCircuits : public QObject {
    Q_OBJECT

private slots:
    void seriesAreTheStandardTables_data();
    void seriesAreTheStandardTables();
    void seriesNestInEachOther();
    void nearest_data();
    void nearest();
    void bestPair_data();
    void bestPair();
    void bestPairIsTheTrueOptimum_data();
    void bestPairIsTheTrueOptimum();
    void setsAgreeWithAnExhaustiveSearch_data();
    void setsAgreeWithAnExhaustiveSearch();
    void divider_data();
    void divider();
    void proposalsGiveTheWantedTap();
    void proposalsWithoutAnAnswer_data();
    void proposalsWithoutAnAnswer();
    void dividerWithoutAnAnswer_data();
    void dividerWithoutAnAnswer();
    void everySeriesValueReadsBackFromItsCode();
    void loadedTaps_data();
    void loadedTaps();
    void trimmerTravelWithLoads_data();
    void trimmerTravelWithLoads();
    void guaranteedWindow_data();
    void guaranteedWindow();
    void theWindowHoldsEveryPointOfItsBox();
    void parallel_data();
    void parallel();
    void billOfValues_data();
    void billOfValues();
};

namespace {

const Value Infinity = std::numeric_limits<Value>::infinity();
const Value NotANumber = std::numeric_limits<Value>::quiet_NaN();

// The values that n steps per decade of a geometric series round to.
QList<int> formula(int n) {
    QList<int> values;
    for (int i = 0; i < n; ++i)
        values << int(std::lround(100 * std::pow(10.0, double(i) / n)));
    return values;
}

QList<int> tableOf(ESeries series) {
    const std::span<const int> values = DecadeValues(series);
    return QList<int>(values.begin(), values.end());
}

// Agrees to the digits a worked example gives: relative 5e-6, or 1e-12 absolute near zero.
bool near(Value actual, double expected) {
    return std::fabs(double(actual) - expected) <= 5e-6 * std::fabs(expected) + 1e-12;
}

} // namespace

void TestCircuits::seriesAreTheStandardTables_data() {
    QTest::addColumn<ESeries>("series");
    QTest::addColumn<QList<int>>("expected");
    addRow("E3", ESeries::E3, QList<int>{100, 220, 470});
    addRow("E6", ESeries::E6, QList<int>{100, 150, 220, 330, 470, 680});
    addRow("E12", ESeries::E12,
           QList<int>{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820});
    addRow("E24", ESeries::E24,
           QList<int>{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                      330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910});
    // The fine series are the rounded geometric steps, but for one value of E192.
    addRow("E48", ESeries::E48, formula(48));
    addRow("E96", ESeries::E96, formula(96));
    QList<int> e192 = formula(192);
    QCOMPARE(e192[185], 919);
    e192[185] = 920;
    addRow("E192", ESeries::E192, e192);
}

void TestCircuits::seriesAreTheStandardTables() {
    QFETCH(ESeries, series);
    QFETCH(QList<int>, expected);
    QCOMPARE(tableOf(series), expected);
}

void TestCircuits::seriesNestInEachOther() {
    const auto contains = [](ESeries wide, ESeries narrow) {
        const QList<int> all = tableOf(wide);
        const QList<int> some = tableOf(narrow);
        return std::all_of(some.begin(), some.end(), [&](int v) { return all.contains(v); });
    };
    QVERIFY(contains(ESeries::E6, ESeries::E3));
    QVERIFY(contains(ESeries::E12, ESeries::E6));
    QVERIFY(contains(ESeries::E24, ESeries::E12));
    QVERIFY(contains(ESeries::E96, ESeries::E48));
    QVERIFY(contains(ESeries::E192, ESeries::E96));
}

void TestCircuits::nearest_data() {
    QTest::addColumn<Value>("r");
    QTest::addColumn<ESeries>("series");
    QTest::addColumn<Value>("nearest");
    addRow("proposed R1, E24", 39058.0L, ESeries::E24, 39000.0L);
    addRow("proposed R1, E96", 39058.0L, ESeries::E96, 39200.0L);
    addRow("a series value itself", 47000.0L, ESeries::E12, 47000.0L);
    // By ratio, not by difference: 104.9 lies above the geometric mean of 100 and 110.
    addRow("104.9 by ratio", 104.9L, ESeries::E24, 110.0L);
    addRow("104.8 by ratio", 104.8L, ESeries::E24, 100.0L);
    addRow("up into the next decade", 9.6L, ESeries::E24, 10.0L);
    addRow("down into the decade below", 0.98L, ESeries::E24, 1.0L);
    addRow("below one ohm", 0.0471L, ESeries::E12, 0.047L);
    addRow("megohms", 4.6e6L, ESeries::E12, 4.7e6L);
    addRow("E192's own 920", 919.4L, ESeries::E192, 920.0L);
    addRow("zero", 0.0L, ESeries::E24, 0.0L);
    addRow("negative", -4700.0L, ESeries::E24, 0.0L);
    addRow("infinite", Infinity, ESeries::E24, 0.0L);
    addRow("not a number", NotANumber, ESeries::E24, 0.0L);
}

void TestCircuits::nearest() {
    QFETCH(Value, r);
    QFETCH(ESeries, series);
    QFETCH(Value, nearest);
    QCOMPARE(Nearest(r, series), nearest);
}

void TestCircuits::bestPair_data() {
    QTest::addColumn<Value>("r");
    QTest::addColumn<ESeries>("series");
    QTest::addColumn<Value>("first");
    QTest::addColumn<Value>("second");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<Value>("total");
    addRow("proposed R1", 39058.0L, ESeries::E24, 39000.0L, 56.0L, false, 39056.0L);
    // 100 + 100 and 180 + 20 both make 200 exactly: the larger first value leads.
    addRow("exact ties", 200.0L, ESeries::E24, 180.0L, 20.0L, false, 200.0L);
    addRow("only in parallel", 500000.0L, ESeries::E6, 1e6L, 1e6L, true, 500000.0L);
    addRow("one ohm", 1.0L, ESeries::E3, 1e7L, 1.0L, true, 1e7L / (1e7L + 1));
    addRow("ten megohms", 1e7L, ESeries::E24, 8.2e6L, 1.8e6L, false, 1e7L);
    addRow("above ten megohms", 1.68e7L, ESeries::E24, 1e7L, 6.8e6L, false, 1.68e7L);
    addRow("twenty megohms", 2e7L, ESeries::E24, 1e7L, 1e7L, false, 2e7L);
    addRow("below one ohm", 0.6L, ESeries::E24, 1.5L, 1.0L, true, 0.6L);
    addRow("half an ohm", 0.5L, ESeries::E6, 1.0L, 1.0L, true, 0.5L);
    addRow("zero", 0.0L, ESeries::E24, 0.0L, 0.0L, false, 0.0L);
    addRow("not a number", NotANumber, ESeries::E24, 0.0L, 0.0L, false, 0.0L);
}

void TestCircuits::bestPair() {
    QFETCH(Value, r);
    QFETCH(ESeries, series);
    const Combination pair = BestPair(r, series);
    QTEST(pair.first, "first");
    QTEST(pair.second, "second");
    QTEST(pair.parallel, "parallel");
    QTEST(pair.total, "total");
}

void TestCircuits::bestPairIsTheTrueOptimum_data() {
    QTest::addColumn<ESeries>("series");
    addRow("E3", ESeries::E3);
    addRow("E12", ESeries::E12);
    addRow("E24", ESeries::E24);
}

void TestCircuits::bestPairIsTheTrueOptimum() {
    // Against every pair of the series' values from 1 ohm to 10 Mohm, for wanted values across
    // the whole range the pairs reach and at its ends.
    QFETCH(ESeries, series);
    std::vector<Value> values;
    for (int exponent = -2; exponent <= 4; ++exponent) {
        for (const int v : DecadeValues(series))
            values.push_back(v * std::pow(10.0L, exponent));
    }
    values.push_back(1e7L);
    const auto distance = [](Value total, Value r) { return std::max(total / r, r / total); };
    std::vector<Value> wanted{0.5L, 1, 1.5L, 2, 1e7L, 1.68e7L, 2e7L};
    for (Value r = 0.5L; r <= 2e7L; r *= 1.093L)
        wanted.push_back(r);
    for (const Value r : wanted) {
        Value best = Infinity;
        for (const Value a : values) {
            for (const Value b : values)
                best = std::min({best, distance(a + b, r), distance(a * b / (a + b), r)});
        }
        const Combination pair = BestPair(r, series);
        QVERIFY2(distance(pair.total, r) <= best * (1 + 1e-15L),
                 qPrintable(QString::number(double(r))));
    }
}

void TestCircuits::setsAgreeWithAnExhaustiveSearch_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("size");
    addRow("own list of 21", QString("own list"), 21);
    // E24 and E96 share 6 values of their 24 and 96 a decade (1, 1.1, 1.3, 1.5, 2, 7.5); 7
    // decades and 10 Mohm; less 3.
    addRow("E24 + E96 less three", QString("union"), (24 + 96 - 6) * 7 + 1 - 3);
}

void TestCircuits::setsAgreeWithAnExhaustiveSearch() {
    QFETCH(QString, set);
    QFETCH(int, size);
    const ValueSet values = set == "own list" ? OwnList() : UnionLessThree();
    const std::vector<Value>& all = values.values();
    QCOMPARE(int(all.size()), size);
    QVERIFY(std::ranges::is_sorted(all) && std::ranges::adjacent_find(all) == all.end());
    for (const Value excluded : {4700.0L, 10000.0L, 1.5L}) {
        if (set == "union")
            QVERIFY(!std::ranges::binary_search(all, Value(excluded)));
    }
    const auto distance = [](Value total, Value r) { return std::max(total / r, r / total); };
    // Every pair's total, in series and in parallel, made once: the nearest total to a wanted
    // value lies beside it in their order (an emulated arm64 needs minutes to pair them anew for
    // each wanted value).
    std::vector<Value> totals;
    totals.reserve(2 * all.size() * all.size());
    for (const Value a : all) {
        for (const Value b : all) {
            totals.push_back(a + b);
            totals.push_back(a * b / (a + b));
        }
    }
    std::ranges::sort(totals);
    for (Value r = all.front() / 3; r <= all.back() * 3; r *= 1.13L) {
        Value nearest = 0;
        for (const Value v : all) {
            if (nearest == 0 || distance(v, r) < distance(nearest, r) ||
                (distance(v, r) == distance(nearest, r) && v > nearest))
                nearest = v;
        }
        QCOMPARE(Nearest(r, values), nearest);
        const auto above = std::ranges::lower_bound(totals, r);
        Value best = Infinity;
        if (above != totals.end())
            best = distance(*above, r);
        if (above != totals.begin())
            best = std::min(best, distance(*std::prev(above), r));
        const Combination pair = BestPair(r, values);
        QVERIFY2(std::ranges::binary_search(all, pair.first) &&
                     std::ranges::binary_search(all, pair.second),
                 qPrintable(QString::number(double(r))));
        QVERIFY2(distance(pair.total, r) <= best * (1 + 1e-15L),
                 qPrintable(QString::number(double(r))));
    }
}

void TestCircuits::divider_data() {
    // The page's worked chain: 5 V across 39k, R2, 10k, R4, 10k.
    QTest::addColumn<Value>("R2");
    QTest::addColumn<Value>("R4");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QList<double>>("expected");
    addRow("trimmer travel: current", 1000.0L, 1000.0L, "travel current",
           QList<double>{81.967213e-6, 84.745763e-6});
    addRow("trimmer travel: U3", 1000.0L, 1000.0L, "travel U3", QList<double>{5.0 / 3, 1.75});
    addRow("trimmer travel: U4", 1000.0L, 1000.0L, "travel U4", QList<double>{5.0 / 6, 11.0 / 12});
    addRow("1 %: U3", 0.0L, 0.0L, "tolerance U3", QList<double>{1.672577, 1.717395});
    addRow("1 %: U4", 0.0L, 0.0L, "tolerance U4", QList<double>{0.8334741, 0.8616283});
    addRow("powers", 0.0L, 0.0L, "powers",
           QList<double>{280.09193e-6, 0, 71.818443e-6, 0, 71.818443e-6});
    // R2's own power peaks inside its travel, where it equals the rest of the chain (59k).
    addRow("peak powers", 100000.0L, 0.0L, "peak powers",
           QList<double>{280.09193e-6, 105.93220e-6, 71.818443e-6, 0, 71.818443e-6});
}

void TestCircuits::divider() {
    QFETCH(Value, R2);
    QFETCH(Value, R4);
    QFETCH(QString, what);
    QFETCH(QList<double>, expected);
    const Chain chain{5, 0, 39000, R2, 10000, R4, 10000};
    QList<Value> actual;
    const auto span = [&](const std::optional<Window>& spread, Span Window::*member) {
        QVERIFY(spread);
        actual << (*spread.*member).low << (*spread.*member).high;
    };
    const auto tolerance = [](const Chain& c) {
        Conditions conditions;
        conditions.tolerance = 0.01L;
        return GuaranteedWindow(c, conditions);
    };
    const auto list = [&](const std::optional<std::array<Value, 5>>& values) {
        QVERIFY(values);
        actual = QList<Value>(values->begin(), values->end());
    };
    const auto travel = TrimmerTravel(chain);
    const auto window = travel ? std::optional(travel->window) : std::nullopt;
    if (what == "travel current")
        span(window, &Window::current);
    else if (what == "travel U3")
        span(window, &Window::U3);
    else if (what == "travel U4")
        span(window, &Window::U4);
    else if (what == "tolerance U3")
        span(tolerance(chain), &Window::U3);
    else if (what == "tolerance U4")
        span(tolerance(chain), &Window::U4);
    else if (what == "powers")
        list(Powers(chain));
    else
        list(travel ? travel->peak : std::nullopt);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(
            near(actual[i], expected[i]),
            qPrintable(QString("%1: %2, not %3").arg(i).arg(double(actual[i])).arg(expected[i])));
}

void TestCircuits::dividerWithoutAnAnswer_data() {
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<bool>("travel");
    QTest::addColumn<bool>("tolerance");
    QTest::addColumn<bool>("powers");
    addRow("all resistors 0", Chain{5, 0, 0, 0, 0, 0, 0}, false, false, false);
    addRow("trimmers can short the chain", Chain{5, 0, 0, 1000, 0, 1000, 0}, false, true, true);
    addRow("total crosses 0 over the travel", Chain{5, 0, -1000, 2000, 0, 0, 0}, false, true, true);
    addRow("current beyond the range", Chain{1e4932L, -1e4932L, 1e-10L, 0, 0, 0, 0}, false, false,
           false);
    addRow("no voltage at all", Chain{5, 5, 39000, 0, 10000, 0, 10000}, true, true, true);
}

void TestCircuits::dividerWithoutAnAnswer() {
    QFETCH(Chain, chain);
    QTEST(TrimmerTravel(chain).has_value(), "travel");
    Conditions tolerance;
    tolerance.tolerance = 0.01L;
    QTEST(GuaranteedWindow(chain, tolerance).has_value(), "tolerance");
    QTEST(Powers(chain).has_value(), "powers");
}

void TestCircuits::proposalsGiveTheWantedTap() {
    // Chains of every make (trimmers set, split and negative supplies, ohms to megohms) and wanted
    // taps anywhere between the supplies: the chain built with a proposal gives the wanted tap, to
    // the rounding of a few operations, and proposes the same value again.
    std::mt19937_64 random(19);
    const auto resistor = [&random] {
        return Value(std::pow(10.0L, std::uniform_real_distribution<long double>(0, 7)(random)));
    };
    const auto fraction = [&random] {
        return Value(std::uniform_real_distribution<long double>(0.01L, 0.99L)(random));
    };
    for (int i = 0; i < 2000; ++i) {
        const Value U1 = std::uniform_real_distribution<long double>(-50, 50)(random);
        const Value U2 = i % 3 == 0 ? Value(0) : Value(U1 - 100 * fraction());
        const Value R2 = i % 2 ? resistor() : Value(0);
        const Value R4 = i % 4 < 2 ? resistor() : Value(0);
        const Chain chain{U1, U2, resistor(), R2, resistor(), R4, resistor()};
        const Value supply = U1 - U2;
        // Only what lies above the tap can be chosen: a wanted U3 needs more than R3 + R4 + R5
        // would take with R2 alone above them, a wanted U4 less than R4 alone gives.
        const Value maxU3 = supply * (chain.R3 + R4 + chain.R5) / (R2 + chain.R3 + R4 + chain.R5);
        const Value minU4 = supply * R4 / (chain.R1 + R2 + chain.R3 + R4);
        const Value U3 = maxU3 * fraction();
        const Value U4 = minU4 + (supply - minU4) * fraction();
        const auto agrees = [](Value got, Value wanted) {
            return valuetext::magnitude(got - wanted) <= 1e-15L * valuetext::magnitude(wanted);
        };

        Chain withR1 = chain;
        withR1.R1 = *ProposedR1(chain, U3);
        QVERIFY2(withR1.R1 >= 0, qPrintable(QString::number(i)));
        QVERIFY2(agrees(Evaluate(withR1).U3, U3), qPrintable(QString::number(i)));
        QVERIFY(agrees(*ProposedR1(withR1, U3), withR1.R1));

        Chain withR5 = chain;
        withR5.R5 = *ProposedR5(chain, U4);
        QVERIFY2(withR5.R5 >= 0, qPrintable(QString::number(i)));
        QVERIFY2(agrees(Evaluate(withR5).U4, U4), qPrintable(QString::number(i)));
        QVERIFY(agrees(*ProposedR5(withR5, U4), withR5.R5));
    }
}

void TestCircuits::proposalsWithoutAnAnswer_data() {
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<Value>("U3");
    QTest::addColumn<Value>("U4");
    QTest::addColumn<bool>("R1");
    QTest::addColumn<bool>("R5");
    const Chain worked{5, 0, 39000, 0, 10000, 0, 10000};
    addRow("the worked chain", worked, 1.69L, 0.85L, true, true);
    addRow("wanted 0", worked, 0.0L, 0.0L, false, true);
    addRow("U4 all of the supply", worked, 1.0L, 5.0L, true, false);
    addRow("U3 all of the supply", worked, 5.0L, 1.0L, false, true);
    addRow("nothing below U3", Chain{5, 0, 39000, 0, 0, 0, 0}, 1.0L, 1.0L, false, true);
    addRow("nothing above U4", Chain{5, 0, 0, 0, 0, 0, 10000}, 1.0L, 1.0L, true, false);
    addRow("split supply, U4 all of it", Chain{12, -12, 1, 0, 1, 0, 1}, 1.0L, 24.0L, true, false);
    // No resistor is negative: a tap at or beyond the supply, or beyond U2, has no proposal.
    const Chain trimmed{24, 0, 47000, 5000, 2200, 1000, 4700};
    addRow("U3 beyond the supply", trimmed, 30.0L, 30.0L, false, false);
    addRow("U3 at the supply, a trimmer above", trimmed, 24.0L, 1.0L, false, true);
    addRow("taps beyond U2", trimmed, -1.0L, -1.0L, false, false);
    addRow("negative supply, taps on its side", Chain{-5, 0, 39000, 0, 10000, 0, 10000}, -1.0L,
           -1.0L, true, true);
}

void TestCircuits::proposalsWithoutAnAnswer() {
    QFETCH(Chain, chain);
    QFETCH(Value, U3);
    QFETCH(Value, U4);
    QTEST(ProposedR1(chain, U3).has_value(), "R1");
    QTEST(ProposedR5(chain, U4).has_value(), "R5");
}

void TestCircuits::parallel_data() {
    QTest::addColumn<QList<double>>("values"); // R1 R2 R3 Rx Rresult; 0 stands for an empty field
    QTest::addColumn<QString>("total");        // "none", "fault" or the value
    QTest::addColumn<QString>("R1");           // "no total", "too big", "fault" or the value
    addRow("four", QList<double>{100, 100, 100, 100, 20}, "25", "50");
    addRow("three", QList<double>{60, 30, 20, 0, 10}, "10", "60");
    addRow("two", QList<double>{100, 100, 0, 0, 50}, "50", "100");
    addRow("R1 alone", QList<double>{47, 0, 0, 0, 47}, "47", "47");
    addRow("no R1", QList<double>{0, 100, 100, 0, 0}, "50", "no total");
    addRow("gaps do not end the list", QList<double>{60, 0, 30, 20, 10}, "10", "60");
    addRow("Rx alone besides the total", QList<double>{0, 0, 0, 100, 50}, "100", "100");
    addRow("nothing given", QList<double>{0, 0, 0, 0, 0}, "none", "no total");
    // A resistor in parallel only lowers a total: none reaches the others' own parallel value.
    addRow("total above the others in parallel", QList<double>{0, 100, 100, 0, 60}, "50",
           "too big");
    addRow("total equal to the others in parallel", QList<double>{0, 100, 100, 0, 50}, "50",
           "too big");
    addRow("total below the others in parallel", QList<double>{0, 100, 100, 0, 40}, "50", "200");
    addRow("cancelling", QList<double>{100, -100, 0, 0, 0}, "fault", "no total");
}

void TestCircuits::parallel() {
    QFETCH(QList<double>, values);
    QFETCH(QString, total);
    QFETCH(QString, R1);
    const Parallel p{values[0],      values[1],      values[2],      values[3],
                     values[4],      values[0] != 0, values[1] != 0, values[2] != 0,
                     values[3] != 0, values[4] != 0};
    const auto text = [](Value v) { return QString::number(double(v), 'g', 18); };
    try {
        const std::optional<Value> got = ParallelTotal(p);
        QCOMPARE(got ? text(*got) : QString("none"), total);
    } catch (const valuetext::FloatingPointError&) {
        QCOMPARE(QString("fault"), total);
    }
    try {
        const auto got = MissingR1(p);
        if (const auto* fault = std::get_if<MissingR1Fault>(&got))
            QCOMPARE(*fault == MissingR1Fault::NoTotal ? QString("no total") : QString("too big"),
                     R1);
        else
            QCOMPARE(text(std::get<Value>(got)), R1);
    } catch (const valuetext::FloatingPointError&) {
        QCOMPARE(QString("fault"), R1);
    }
}

// Each design: R1..R5, then the power in each, then 1 where R2 and R4 are trimmers. Each line:
// the value, "trimmer" where it is one, the count and the largest power.
void TestCircuits::billOfValues_data() {
    QTest::addColumn<QList<QList<double>>>("designs");
    QTest::addColumn<QStringList>("lines");
    using Designs = QList<QList<double>>;
    addRow("values shared by designs, each with its largest power",
           Designs{{1000, 0, 2200, 0, 1000, 0.1, 0, 0.2, 0, 0.3, 0},
                   {1000, 0, 0, 0, 2200, 0.25, 0, 0, 0, 0.05, 0}},
           QStringList{"1000 x3 0.3", "2200 x2 0.2"});
    addRow("a part of 0 ohm is none", Designs{{0, 0, 0, 0, 470, 0, 0, 0, 0, 0.01, 0}},
           QStringList{"470 x1 0.01"});
    addRow("an untrimmed R2 is a resistor", Designs{{100, 100, 0, 0, 0, 0.1, 0.2, 0, 0, 0, 0}},
           QStringList{"100 x2 0.2"});
    addRow("trimmers on lines of their own, after the resistors",
           Designs{{1000, 1000, 1000, 1000, 1000, 0.1, 0.2, 0.3, 0.4, 0.5, 1}},
           QStringList{"1000 x3 0.5", "1000 trimmer x2 0.4"});
    addRow("nothing kept", Designs{}, QStringList{});
}

void TestCircuits::billOfValues() {
    QFETCH(QList<QList<double>>, designs);
    QFETCH(QStringList, lines);
    std::vector<BuiltDesign> built;
    for (const QList<double>& d : designs)
        built.push_back(
            {{12, 0, d[0], d[1], d[2], d[3], d[4]}, {d[5], d[6], d[7], d[8], d[9]}, d[10] != 0});
    QStringList got;
    for (const BillLine& line : BillOfValues(built))
        got << QStringLiteral("%1%2 x%3 %4")
                   .arg(double(line.resistance))
                   .arg(line.trimmer ? " trimmer" : "")
                   .arg(line.count)
                   .arg(double(line.largestPower));
    QCOMPARE(got, lines);
}

void TestCircuits::everySeriesValueReadsBackFromItsCode() {
    for (const ESeries series : {ESeries::E3, ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48,
                                 ESeries::E96, ESeries::E192}) {
        for (const SeriesValue& value : SeriesValues(series)) {
            const std::u16string code = valuetext::resistorCode(value.ohms);
            QVERIFY2(valuetext::GetR(code) == value.ohms,
                     qPrintable(QString::fromStdU16String(code)));
        }
    }
}

void TestCircuits::loadedTaps_data() {
    // A chain, a load at each tap (resistance, 0 for none, and the current drawn out of it), and
    // what the chain then gives, worked out by hand as exact fractions.
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<QList<double>>("loads"); // RL3 I3 RL4 I4
    QTest::addColumn<Value>("current");
    QTest::addColumn<Value>("U3");
    QTest::addColumn<Value>("U4");
    const Chain halves{10, 0, 10000, 0, 10000, 0, 0};
    // 10k || 100k = 100k/11 below the tap: 10 V * (100/11) / (10 + 100/11) = 100/21 V.
    addRow("100k on the tap of 10k over 10k", halves, QList<double>{100000, 0, 0, 0},
           10.0L / 21000 * 11 / 10, 100.0L / 21, 0.0L);
    // 1.8 V open, less 1 uA through 850k || 150k = 127.5k.
    const Chain feedback{12, 0, 850000, 0, 150000, 0, 0};
    addRow("1 uA out of 850k over 150k", feedback, QList<double>{0, 1e-6, 0, 0},
           (12 - 1.6725L) / 850000, 1.6725L, 0.0L);
    addRow("1 uA into it", feedback, QList<double>{0, -1e-6, 0, 0}, (12 - 1.9275L) / 850000,
           1.9275L, 0.0L);
    // 10k || 10k = 5k below U4: 10 V across 25k.
    const Chain thirds{10, 0, 10000, 0, 10000, 0, 10000};
    addRow("10k on U4 of three times 10k", thirds, QList<double>{0, 0, 10000, 0}, 0.0004L, 6.0L,
           2.0L);
    // Split supply, the loads to U2: the same chain 12 V higher.
    addRow("split supply", Chain{12, -12, 10000, 0, 10000, 0, 10000}, QList<double>{0, 0, 10000, 0},
           0.00096L, 14.4L, 4.8L);
    addRow("a short on U4", thirds, QList<double>{0, 0, 1e-300, 0}, 0.0005L, 5.0L, 0.0L);
    // 10k || 10k || 10k below the one tap.
    addRow("no R3: one tap, both loads on it", Chain{10, 0, 10000, 0, 0, 0, 10000},
           QList<double>{10000, 0, 10000, 0}, 0.00075L, 2.5L, 2.5L);
    // 1e50 ohms above 210000/11 ohms: femtovolts, each to its own last digits (5 V less 5 V
    // would leave rounding noise of 1e-19 V).
    const Value down = 210000.0L / 11;
    addRow("a tap far below the supply", Chain{5, 0, 1e50L, 0, 10000, 0, 10000},
           QList<double>{0, 0, 100000, 0}, 5 / (1e50L + down), 5 * down / (1e50L + down),
           5 * down / (1e50L + down) * 10 / 21);
}

void TestCircuits::loadedTaps() {
    QFETCH(Chain, chain);
    QFETCH(QList<double>, loads);
    const auto load = [](double R, double I) {
        return Load{R > 0 ? std::optional<Value>(R) : std::nullopt, Value(I), Value(I)};
    };
    const Operating got = LoadedTaps(chain, load(loads[0], loads[1]), load(loads[2], loads[3]));
    const auto near = [](Value got, Value wanted) {
        const Value scale = wanted == 0 ? Value(1) : valuetext::magnitude(wanted);
        return valuetext::magnitude(got - wanted) <= 1e-15L * scale;
    };
    QFETCH(Value, U3);
    QFETCH(Value, U4);
    QFETCH(Value, current);
    QVERIFY2(near(got.U3, U3), qPrintable(QString::number(double(got.U3), 'g', 17)));
    QVERIFY2(near(got.U4, U4), qPrintable(QString::number(double(got.U4), 'g', 17)));
    QVERIFY2(near(got.current, current), qPrintable(QString::number(double(got.current), 'g', 17)));
}

void TestCircuits::trimmerTravelWithLoads_data() {
    // The worked chain with 1k trimmers, 5 V across 39k, 1k, 10k, 1k, 10k, and a load at a tap: the
    // current, U3 and U4 at their least and most over the travel, then the largest power in R1..R5,
    // from the node equations in exact fractions over a grid of settings.
    QTest::addColumn<QList<double>>("loads"); // RL3 I3 RL4 I4
    QTest::addColumn<QList<double>>("expected");
    addRow("100k at U4", QList<double>{0, 0, 100000, 0},
           QList<double>{111.0 / 1330000, 11.0 / 127800, 21.0 / 13, 850.0 / 503, 10.0 / 13,
                         5500.0 / 6539, 1573.0 / 5444280, 121.0 / 16900000, 121.0 / 1633284,
                         250.0 / 42758521, 25.0 / 408321});
    addRow("10 uA out of U3", QList<double>{0, 10e-6, 0, 0},
           QList<double>{521.0 / 6100000, 13.0 / 147500, 23.0 / 15, 3227.0 / 2000, 23.0 / 30,
                         5071.0 / 6000, 6591.0 / 21756250, 169.0 / 22500000, 212521.0 / 3481000000,
                         212521.0 / 36000000000, 212521.0 / 3481000000});
}

void TestCircuits::trimmerTravelWithLoads() {
    QFETCH(QList<double>, loads);
    QFETCH(QList<double>, expected);
    const auto load = [](double R, double I) {
        return Load{R > 0 ? std::optional<Value>(R) : std::nullopt, Value(I), Value(I)};
    };
    const auto travel = TrimmerTravel(Chain{5, 0, 39000, 1000, 10000, 1000, 10000},
                                      load(loads[0], loads[1]), load(loads[2], loads[3]));
    QVERIFY(travel && travel->peak);
    const Window& w = travel->window;
    QList<Value> actual{w.current.low, w.current.high, w.U3.low, w.U3.high, w.U4.low, w.U4.high};
    actual.append(QList<Value>(travel->peak->begin(), travel->peak->end()));
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(
            near(actual[i], expected[i]),
            qPrintable(QString("%1: %2, not %3").arg(i).arg(double(actual[i])).arg(expected[i])));
}

void TestCircuits::guaranteedWindow_data() {
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QList<double>>("U3"); // low, high
    const Chain halves{10, 0, 10000, 0, 10000, 0, 0};
    // Parts, tempco over the temperatures' larger distance from 25 °C, supply, bias current.
    const auto conditions = [](Value tolerance, Value tempco, Value from, Value to, Value supply,
                               Value bias) {
        Conditions c;
        c.tolerance = tolerance;
        c.tempco = tempco;
        c.temperatureMin = from;
        c.temperatureMax = to;
        c.supplyTolerance = supply;
        c.load3.currentMax = bias;
        return c;
    };
    // 1 %: the tap's two resistors at opposite ends, 10 * 9.9 / 20 and 10 * 10.1 / 20.
    addRow("1 % parts", halves, conditions(0.01L, 0, 25, 25, 0, 0), QList<double>{4.95, 5.05});
    // 100 ppm/K 50 K away from 25 °C is 0.5 % more.
    addRow("tempco", halves, conditions(0.01L, 1e-4L, -25, 40, 0, 0), QList<double>{4.925, 5.075});
    addRow("supply 5 %", halves, conditions(0.01L, 0, 25, 25, 0.05L, 0),
           QList<double>{4.7025, 5.3025});
    // A bias current of 0 to 2 uA out of 5k: 0 to 10 mV lower.
    addRow("bias current", halves, conditions(0, 0, 25, 25, 0, 2e-6L), QList<double>{4.99, 5.0});
}

void TestCircuits::guaranteedWindow() {
    QFETCH(Chain, chain);
    QFETCH(Conditions, conditions);
    QFETCH(QList<double>, U3);
    const std::optional<Window> window = GuaranteedWindow(chain, conditions);
    QVERIFY(window);
    QVERIFY2(valuetext::magnitude(window->U3.low - U3[0]) < 1e-12L,
             qPrintable(QString::number(double(window->U3.low), 'g', 17)));
    QVERIFY2(valuetext::magnitude(window->U3.high - U3[1]) < 1e-12L,
             qPrintable(QString::number(double(window->U3.high), 'g', 17)));
    // A chain that its tolerance can take to 0 ohms has no window.
    Conditions all = conditions;
    all.tolerance = 1;
    QVERIFY(!GuaranteedWindow(chain, all));
}

void TestCircuits::theWindowHoldsEveryPointOfItsBox() {
    // Random chains under random conditions: every point inside the box of parts, supply and load
    // currents lies inside the window, and so do the nominal taps.
    std::mt19937_64 random(30);
    const auto uniform = [&random](long double low, long double high) {
        return std::uniform_real_distribution<long double>(low, high)(random);
    };
    const auto resistor = [&] { return Value(std::pow(10.0L, uniform(1, 6))); };
    for (int i = 0; i < 300; ++i) {
        const Chain chain{uniform(1, 30), uniform(-5, 0),
                          resistor(),     i % 2 ? resistor() : Value(0),
                          resistor(),     i % 3 ? resistor() : Value(0),
                          resistor()};
        const long double tolerance = uniform(0, 0.1L), tempco = uniform(0, 2e-4L);
        const long double from = uniform(-40, 25), to = uniform(25, 125);
        const long double supply = uniform(0, 0.1L);
        const long double I3[] = {uniform(-1e-6L, 0), uniform(0, 1e-6L)};
        const long double I4low = uniform(-1e-6L, 1e-6L);
        const long double I4[] = {I4low, I4low + uniform(0, 1e-6L)};
        Conditions c;
        c.tolerance = tolerance;
        c.tempco = tempco;
        c.temperatureMin = from;
        c.temperatureMax = to;
        c.supplyTolerance = supply;
        if (i % 2)
            c.load3.resistance = resistor();
        if (i % 5)
            c.load4.resistance = resistor();
        c.load3.currentMin = I3[0];
        c.load3.currentMax = I3[1];
        c.load4.currentMin = I4[0];
        c.load4.currentMax = I4[1];
        const std::optional<Window> window = GuaranteedWindow(chain, c);
        QVERIFY(window);
        const long double spread = tolerance + tempco * std::max(25 - from, to - 25);
        const auto inside = [](Value v, const Span& s) {
            const Value slack =
                1e-15L * (1 + valuetext::magnitude(s.low) + valuetext::magnitude(s.high));
            return v >= s.low - slack && v <= s.high + slack;
        };
        for (int j = 0; j < 20; ++j) {
            Chain at = chain;
            for (Value* R : {&at.R1, &at.R2, &at.R3, &at.R4, &at.R5})
                *R *= Value(1 + uniform(-1, 1) * spread);
            at.U1 = chain.U2 + (chain.U1 - chain.U2) * Value(1 + uniform(-1, 1) * supply);
            Load load3 = c.load3, load4 = c.load4;
            load3.currentMin = load3.currentMax = uniform(I3[0], I3[1]);
            load4.currentMin = load4.currentMax = uniform(I4[0], I4[1]);
            const Operating point = LoadedTaps(at, load3, load4);
            QVERIFY2(inside(point.U3, window->U3) && inside(point.U4, window->U4) &&
                         inside(point.current, window->current),
                     qPrintable(QString::number(i)));
        }
        const Operating nominal = LoadedTaps(chain, c.load3, c.load4);
        QVERIFY(inside(nominal.U3, window->U3) && inside(nominal.U4, window->U4));
    }
}

QTEST_APPLESS_MAIN(TestCircuits)
#include "tst_circuits.moc"
