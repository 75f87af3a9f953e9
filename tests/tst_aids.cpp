// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Choices.h"
#include "DesignAids.h"
#include "Patience.h"
#include "Spoken.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QTest>

using valuetext::Value;

Q_DECLARE_METATYPE(valuetext::Value)

// The design aids beside the divider and the parallel page's R1 mode: standard values to buy,
// what they give, the spreads and the powers; remembered choices; nothing of the described
// window changes.
class TestAids : public QObject {
    Q_OBJECT

private slots:
    void spokenWords_data();
    void spokenWords();
    void resultsAreSpokenOnceTypingPauses();
    void aidTables_data();
    void aidTables();
    void aTrimmerSettingReadsAlikeOnBothPages_data();
    void aTrimmerSettingReadsAlikeOnBothPages();
    void emptyUntilTheFirstResult();
    void workedExample_data();
    void workedExample();
    void choicesAreRememberedAcrossRuns();
    void anUnreadableChoiceGivesTheDefault();
    void aChangedChoiceReachesEveryListThatShowsIt();
    void clickOnANearestValuePutsItIntoTheField_data();
    void clickOnANearestValuePutsItIntoTheField();
    void aDashWhileAnInputIsEmpty();
    void aPairAboveTenMegohms();
    void theAidsAimAtTheChainNotAtItsRounding_data();
    void theAidsAimAtTheChainNotAtItsRounding();
    void theAidsAimAtTheWantedTapNotAtTheProposalsDecimals_data();
    void theAidsAimAtTheWantedTapNotAtTheProposalsDecimals();
    void onlyValuesWithinReach();
    void valuesCanBeSelectedAndCopied();
    void parallelR1Mode();
    void newControlsComeAfterTheDescribedOnesInTheTabOrder();
};

namespace {

const char* const DividerAids[] = {
    "AidR1Nearest",     "AidR1Tap",           "AidR1Deviation", "AidR1Pair",
    "AidR1PairTap",     "AidR1PairDeviation", "AidR5Nearest",   "AidR5Tap",
    "AidR5Deviation",   "AidR5Pair",          "AidR5PairTap",   "AidR5PairDeviation",
    "AidTravelCurrent", "AidTravelU3",        "AidTravelU4",    "AidGuaranteedCurrent", "AidGuaranteedU3",
    "AidGuaranteedU4",      "AidPowerR1",         "AidPowerR2",     "AidPowerR3",
    "AidPowerR4",       "AidPowerR5"};

QString shown(const WindowFixture& f, const char* name) {
    const QWidget* widget = f.find<QWidget>(name);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return qobject_cast<const QAbstractButton*>(widget)->text();
}

// R1 mode's R2 alone beside a total, and Go.
void enterParallel(WindowFixture& f, const QString& R2, const QString& total) {
    f.retype("edRp2", R2);
    f.retype("edRp3", "");
    f.retype("edRp4", "");
    f.retype("edResult", total);
    f.click("BuSumme");
}

} // namespace

void TestAids::aidTables_data() {
    QTest::addColumn<QChar>("decimalMark");
    QTest::addColumn<QStringList>("expected");
    addRow("decimal point", QChar('.'),
           QStringList{"39k", "1.6949 V", "+0.29 %", "82k || 75k (39.172k)", "1.69 V", "0.00 %",
                       "10k", "847.46 mV", "-0.30 %", "10k + 36 (10.036k)",
                       QString::fromUtf8("U3 1.6726 V … 1.7174 V"),
                       QString::fromUtf8("R1 280.09 µW")});
    addRow("decimal comma", QChar(','),
           QStringList{"39k", "1,6949 V", "+0,29 %", "82k || 75k (39,172k)", "1,69 V", "0,00 %",
                       "10k", "847,46 mV", "-0,30 %", "10k + 36 (10,036k)",
                       QString::fromUtf8("U3 1,6726 V … 1,7174 V"),
                       QString::fromUtf8("R1 280,09 µW")});
}

void TestAids::aidTables() {
    // The divider's worked example, its taps typed back as wanted and its proposals as shown.
    QFETCH(QChar, decimalMark);
    QFETCH(QStringList, expected);
    const aids::DividerInputs inputs{
        {5, 0, 39000, 0, 10000, 0, 10000}, 1.69L, 0.85L, 39171.6L, 10036.1L, std::nullopt, std::nullopt};
    const valuetext::NumberSettings settings{decimalMark.unicode(),
                                             decimalMark == u'.' ? u',' : u'.'};
    circuits::Conditions conditions;
    conditions.tolerance = 0.01L;
    const aids::DividerAids shown =
        aids::dividerAids(inputs, circuits::ESeries::E24, conditions, false, settings);
    QStringList got;
    for (const std::u16string* text :
         {&shown.R1.nearest, &shown.R1.tap, &shown.R1.deviation, &shown.R1.pair, &shown.R1.pairTap,
          &shown.R1.pairDeviation, &shown.R5.nearest, &shown.R5.tap, &shown.R5.deviation,
          &shown.R5.pair, &shown.guaranteedU3, &shown.power[0]})
        got << QString::fromStdU16String(*text);
    QCOMPARE(got, expected);
    // Every aid is a dash while an input has no answer.
    const aids::DividerAids none = aids::dividerAids(
        {{5, 5, 0, 0, 0, 0, 0}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        circuits::ESeries::E24, conditions, false, settings);
    QCOMPARE(QString::fromStdU16String(none.R1.nearest), QString::fromUtf8("–"));
    QCOMPARE(QString::fromStdU16String(none.power[2]), QString::fromUtf8("–"));
}

void TestAids::aTrimmerSettingReadsAlikeOnBothPages_data() {
    // A setting as the design search finds it, the trimmer's value, the text the divider's R2
    // field is given for it (six digits), and the share both pages show: that of the setting as
    // shown, 1000.1 / 2000 = 50.005 % rounded half away from zero, not the 50.004975 % of the
    // unrounded one.
    QTest::addColumn<Value>("found");
    QTest::addColumn<Value>("trimmer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    addRow("1.0001k of 2k", 1000.0995L, 2000.0L, "1000.1", "1.0001k (50.01 %)");
    addRow("1.2345k of 2k", 1234.4951L, 2000.0L, "1234.5", "1.2345k (61.73 %)");
}

void TestAids::aTrimmerSettingReadsAlikeOnBothPages() {
    QFETCH(Value, found);
    QFETCH(Value, trimmer);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    const valuetext::NumberSettings english{u'.', u','};
    const circuits::Chain built{24, 0, 4020, trimmer, 7500, 0, 1500};
    circuits::Design design{built, 10, 2.5L, 1e-3L, 0, {}, 0, {}, std::nullopt};
    design.trimming = circuits::Trimming{found, 0, {}};
    const circuits::DesignGoal goal{24, 0, 10, 2.5L, 5e-4L, 2e-3L, circuits::ESeries::E24, {}};
    QCOMPARE(QString::fromStdU16String(aids::designRow(design, goal, english).settings),
             "R2 " + shown);
    circuits::Chain set = built;
    set.R2 = valuetext::GetR(field.toStdU16String());
    const aids::DividerAids divider = aids::dividerAids(
        {set, std::nullopt, std::nullopt, std::nullopt, std::nullopt, trimmer, std::nullopt},
        circuits::ESeries::E24, {}, false, english);
    QCOMPARE(QString::fromStdU16String(divider.trimmerR2), "R2 " + shown.replace(" (", " of 2k ("));
}

void TestAids::emptyUntilTheFirstResult() {
    WindowFixture f;
    for (const char* page : {"parallel", "divider", "info"})
        f.showPage(page);
    for (const char* name : DividerAids)
        QCOMPARE(shown(f, name), "");
    QCOMPARE(shown(f, "AidRyNearest"), "");
    f.retype("edRp2", "47"); // a handler of the other page
    QCOMPARE(shown(f, "AidR1Nearest"), "");
    f.recalculateDivider();
    QCOMPARE(shown(f, "AidR1Nearest"), "39k");
    QCOMPARE(shown(f, "AidRyNearest"), ""); // until Go in R1 mode
}

void TestAids::workedExample_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("trimmers");
    QTest::addColumn<QStringList>("expected"); // name=text
    const QLocale en = WindowFixture::english();
    addRow("proposals", en, QStringList{"0", "0"},
           QStringList{"AidR1Nearest=39k", "AidR1Tap=1.6949 V", "AidR1Deviation=0.00 %",
                       // A pair that comes no nearer than the exact 39k is no advice.
                       "AidR1Pair=nearest alone", QString::fromUtf8("AidR1PairTap=–"),
                       QString::fromUtf8("AidR1PairDeviation=–"), "AidR5Nearest=10k",
                       "AidR5Tap=847.46 mV", "AidR5Deviation=0.00 %", "AidR5Pair=nearest alone"});
    addRow("tolerance and power", en, QStringList{"0", "0"},
           QStringList{QString::fromUtf8("AidGuaranteedU3=U3 1.6726 V … 1.7174 V"),
                       QString::fromUtf8("AidGuaranteedU4=U4 833.47 mV … 861.63 mV"),
                       QString::fromUtf8("AidPowerR1=R1 280.09 µW"), "AidPowerR2=R2 0 W",
                       QString::fromUtf8("AidPowerR3=R3 71.818 µW")});
    addRow("trimmer travel", en, QStringList{"1000", "1000"},
           QStringList{QString::fromUtf8("AidTravelCurrent=I 81.967 µA … 84.746 µA"),
                       QString::fromUtf8("AidTravelU3=U3 1.6667 V … 1.75 V"),
                       QString::fromUtf8("AidTravelU4=U4 833.33 mV … 916.67 mV")});
    addRow("decimal comma", WindowFixture::german(), QStringList{"0", "0"},
           QStringList{"AidR1Pair=nearest alone", "AidR1Tap=1,6949 V",
                       "AidR1Deviation=0,00 %"});
}

void TestAids::workedExample() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, trimmers);
    QFETCH(QStringList, expected);
    WindowFixture f(locale);
    f.recalculateDivider();
    f.retype("EdR2", trimmers[0]);
    f.retype("EdR4", trimmers[1]);
    for (const QString& item : expected)
        QCOMPARE(item.section('=', 0, 0) + '=' + shown(f, item.section('=', 0, 0).toLatin1()),
                 item);
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestAids::choicesAreRememberedAcrossRuns() {
    WindowFixture f;
    f.showPage("divider");
    QCOMPARE(f.find<QComboBox>("AidSeries")->currentText(), "E24");
    QCOMPARE(f.find<QComboBox>("AidTolerance")->currentText(), "1 %");
    f.recalculateDivider();
    f.find<QComboBox>("AidSeries")->setCurrentText("E96");
    QCOMPARE(shown(f, "AidR1Nearest"), "39.2k");
    f.find<QComboBox>("AidTolerance")->setCurrentText("5 %");
    f.restart();
    f.showPage("divider");
    QCOMPARE(f.find<QComboBox>("AidSeries")->currentText(), "E96");
    QCOMPARE(f.find<QComboBox>("AidTolerance")->currentText(), "5 %");
    QCOMPARE(shown(f, "AidR1Nearest"), ""); // restored, not calculated
}

void TestAids::anUnreadableChoiceGivesTheDefault() {
    WindowFixture f;
    f.showPage("divider");
    f.showPage("design");
    f.find<QComboBox>("AidSeries")->setCurrentText("E96");
    f.find<QComboBox>("AidTolerance")->setCurrentText("5 %");
    f.find<QComboBox>("DesignTrimmers")->setCurrentIndex(2);
    // Every stored choice changed by hand into something that is none of its options.
    QSettings settings = userSettings();
    QCOMPARE(settings.allKeys().size(), 3);
    for (const QString& key : settings.allKeys())
        settings.setValue(key, key.endsWith("tolerance") ? QVariant(QVariantList{1, 2}) : "E7");
    settings.sync();
    f.restart();
    f.showPage("divider");
    f.showPage("design");
    QCOMPARE(f.find<QComboBox>("AidSeries")->currentText(), "E24");
    QCOMPARE(f.find<QComboBox>("AidTolerance")->currentText(), "1 %");
    QCOMPARE(f.find<QComboBox>("DesignSeries")->currentText(), "E24");
    QCOMPARE(f.find<QComboBox>("DesignTrimmers")->currentText(), "none");
}

void TestAids::aChangedChoiceReachesEveryListThatShowsIt() {
    WindowFixture f;
    f.showPage("parallel");
    f.click("RaBuR1");
    f.retype("edResult", "20");
    f.click("BuSumme"); // R1 = 50 beside three times 100
    QCOMPARE(shown(f, "AidRyNearest"), "51 gives 20.1581");
    f.showPage("divider");
    f.showPage("design");
    f.recalculateDivider();
    auto* const aidSeries = f.find<QComboBox>("AidSeries");
    auto* const designSeries = f.find<QComboBox>("DesignSeries");
    designSeries->setCurrentText("E96");
    QCOMPARE(aidSeries->currentText(), "E96");
    QCOMPARE(shown(f, "AidR1Nearest"), "39.2k"); // of 39171.6 (the typed tap is the wanted one)
    QCOMPARE(shown(f, "AidRyNearest"), "49.9 gives 19.984");
    aidSeries->setCurrentText("E12");
    QCOMPARE(designSeries->currentText(), "E12");
    QCOMPARE(shown(f, "AidRyNearest"), "47 gives 19.5021");
    QTRY_VERIFY_WITH_TIMEOUT(!f.find<QLabel>("DesignMessage")->text().isEmpty(), Patience);
    f.restart();
    f.showPage("design");
    QCOMPARE(f.find<QComboBox>("DesignSeries")->currentText(), "E12");
}

void TestAids::clickOnANearestValuePutsItIntoTheField_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("current");
    addRow("R1", WindowFixture::english(), "AidR1Nearest", "EdR1", "39.2k", "8.44595E-5");
    addRow("R1 German", WindowFixture::german(), "AidR1Nearest", "EdR1", "39,2k", "8,44595E-5");
    addRow("R5", WindowFixture::english(), "AidR5Nearest", "EdR5", "10k", "8.47458E-5");
}

void TestAids::clickOnANearestValuePutsItIntoTheField() {
    QFETCH(QLocale, locale);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, current);
    WindowFixture f(locale);
    f.recalculateDivider();
    f.find<QComboBox>("AidSeries")->setCurrentText("E96");
    f.click(button.toLatin1());
    QCOMPARE(f.text(field.toLatin1()), text);
    QCOMPARE(QApplication::focusWidget(), f.find(field.toLatin1()));
    QCOMPARE(f.text("EdIquerMin"), current);
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestAids::aDashWhileAnInputIsEmpty() {
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdR3", "");
    const QString dash = QString::fromUtf8("–");
    for (const char* name : DividerAids)
        QCOMPARE(shown(f, name), dash);
    QVERIFY(!f.find<QWidget>("AidR1Nearest")->isEnabled());
    f.retype("EdR3", "10k");
    QCOMPARE(shown(f, "AidR1Nearest"), "39k");
    // A chain the trimmers can short has no travel, but its proposals stand.
    f.retype("EdR1", "0");
    f.retype("EdR3", "0");
    f.retype("EdR5", "0");
    f.retype("EdR2", "1k");
    QCOMPARE(shown(f, "AidTravelCurrent"), dash);
}

void TestAids::aPairAboveTenMegohms() {
    // Two values of up to 10 Mohm reach 20 Mohm in series.
    WindowFixture f;
    f.recalculateDivider();
    f.retype("EdU3", "0.006");
    QCOMPARE(f.text("edR1Helper"), "1.66467E007");
    QCOMPARE(shown(f, "AidR1Pair"), "9.1M + 7.5M (16.6M)");
}

void TestAids::theAidsAimAtTheChainNotAtItsRounding_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("zero");
    addRow("decimal point", WindowFixture::english(), "0.00 %");
    addRow("decimal comma", WindowFixture::german(), "0,00 %");
}

void TestAids::theAidsAimAtTheChainNotAtItsRounding() {
    // 5 V across 47k, 10k, 10k: U4 shows 0.75 of 0.746 V. The chain's own parts are the answer.
    QFETCH(QLocale, locale);
    QFETCH(QString, zero);
    WindowFixture f(locale);
    f.recalculateDivider();
    f.retype("EdR1", "47k");
    QCOMPARE(f.text("EdU4").replace(',', '.'), "0.75");
    const QStringList aimed{shown(f, "AidR1Nearest"), shown(f, "AidR1Deviation"),
                            shown(f, "AidR5Nearest"), shown(f, "AidR5Deviation")};
    QCOMPARE(aimed, QStringList({"47k", zero, "10k", zero}));
    // A tap the user types is what they want.
    f.retype("EdU4", locale == WindowFixture::english() ? "0.8" : "0,8");
    QVERIFY(shown(f, "AidR5Nearest") != "10k");
    QVERIFY(shown(f, "AidR5Deviation") != zero);
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestAids::theAidsAimAtTheWantedTapNotAtTheProposalsDecimals_data() {
    // 3.3 V across 68, 4R7, 22, 10, 47, E192 values, figures in exact fractions. For U3 1.9 V,
    // R1 = 1.4 V / (1.9 V / 79) - 4.7 = 10167/190 = 53.5105263 ohms, shown as 53.511: 32k || 53.6
    // = 53.5103701 lies 2.9e-6 below it by ratio and gives 1.9000022 V, where 32.4k || 53.6 =
    // 53.5114748, the pair nearest to 53.511, lies 1.8e-5 above it. For U4 0.6 V, R5 = 0.6 V /
    // (2.7 V / 94.7) - 10 = 497/45 = 11.0444444, shown as 11.044: 2.21k || 11.1 = 11.0445275 lies
    // 7.5e-6 above it, 101 || 12.4 = 11.0440917, nearest to 11.044, 3.2e-5 below.
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QStringList>("expected"); // nearest, its tap and deviation, pair, its tap and
                                               // deviation
    addRow("R1 for U3", "EdU3", "1.9", "53.511",
           QStringList{"53.6", "1.8988 V", "-0.07 %", "32k || 53.6 (53.5104)", "1.9 V", "0.00 %"});
    addRow(
        "R5 for U4", "EdU4", "0.6", "11.044",
        QStringList{"11", "598.96 mV", "-0.17 %", "2.21k || 11.1 (11.0445)", "600 mV", "0.00 %"});
}

void TestAids::theAidsAimAtTheWantedTapNotAtTheProposalsDecimals() {
    QFETCH(QString, tap);
    QFETCH(QString, wanted);
    QFETCH(QString, proposal);
    QFETCH(QStringList, expected);
    WindowFixture f;
    f.showPage("divider");
    f.find<QComboBox>("AidSeries")->setCurrentText("E192");
    const char* const inputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
    const QStringList chain{"3.3", "0", "68", "4R7", "22", "10", "47"};
    for (int i = 0; i < chain.size(); ++i)
        f.retype(inputs[i], chain[i]);
    f.retype(tap.toLatin1(), wanted);
    const char resistor = tap == "EdU3" ? '1' : '5';
    QCOMPARE(f.text(QByteArray("edR") + resistor + "Helper"), proposal);
    QStringList got;
    for (const char* aid : {"Nearest", "Tap", "Deviation", "Pair", "PairTap", "PairDeviation"})
        got << shown(f, QByteArray("AidR") + resistor + aid);
    QCOMPARE(got, expected);
    // A proposal typed over is the value wanted, once the aids next follow the page.
    f.find(QByteArray("edR") + resistor + "Helper")->setText("47");
    f.find<QComboBox>("AidTolerance")->setCurrentText("5 %");
    QCOMPARE(shown(f, QByteArray("AidR") + resistor + "Nearest"), "47");
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestAids::onlyValuesWithinReach() {
    const QString dash = QString::fromUtf8("–");
    WindowFixture f;
    // An R1 of about 1 Gohm: no part, no pair.
    f.showPage("parallel");
    f.click("RaBuR1");
    enterParallel(f, "100", "99.99999");
    QCOMPARE(f.text("edRy"), "999,999,900.00");
    QCOMPARE(shown(f, "AidRyNearest"), dash);
    QCOMPARE(shown(f, "AidRyPair"), dash);
    // A wanted tap that needs 100 Mohm above it.
    f.recalculateDivider();
    f.retype("EdU3", "0.001");
    QCOMPARE(f.text("edR1Helper"), "9.998E007");
    QCOMPARE(shown(f, "AidR1Nearest"), dash);
    QCOMPARE(shown(f, "AidR1Pair"), dash);
    QCOMPARE(shown(f, "AidR5Nearest"), "10k");
    // A supply far beyond anything real shows its exponent, never its thousands of digits.
    f.retype("EdU1", "1e4000");
    for (const char* name : DividerAids)
        QVERIFY2(shown(f, name).size() < 40, qPrintable(shown(f, name)));
    QCOMPARE(shown(f, "AidTravelU4"), QString::fromUtf8("U4 1.6949E3999 V … 1.6949E3999 V"));
    // And taps far below anything real, loaded: every row in exponent form, none rounded to 0 V.
    f.showPage("design");
    f.retype("ConditionLoad4", "100k");
    f.showPage("divider");
    f.retype("EdU1", "5");
    f.retype("EdR1", QStringLiteral("1") + QString(50, u'0'));
    for (const char* name : {"AidTravelU3", "AidGuaranteedU3", "AidGuaranteedU4", "AidPowerR3",
                             "AidLoadedU3", "AidLoadedU4"})
        QVERIFY2(shown(f, name).contains("E-") && !shown(f, name).contains(" 0 V"),
                 qPrintable(shown(f, name)));
    f.takeFaults();
}

void TestAids::valuesCanBeSelectedAndCopied() {
    WindowFixture f;
    f.recalculateDivider();
    auto* const value = f.find<QLabel>("AidR1Tap");
    value->setSelection(0, 3);
    QVERIFY(!value->hasSelectedText()); // plain until the pointer comes
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), value->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(value, &enter);
    value->setSelection(0, 3);
    QCOMPARE(value->selectedText(), "1.6");
}

void TestAids::parallelR1Mode() {
    WindowFixture f;
    f.showPage("parallel");
    f.click("RaBuR1");
    f.retype("edResult", "25");
    f.click("BuSumme");
    QCOMPARE(f.text("edRy"), "100.00");
    QCOMPARE(shown(f, "AidRyNearest"), "100 gives 25");
    QCOMPARE(shown(f, "AidRyPair"), "nearest alone"); // 100 is exact
    f.retype("edResult", "26");
    f.click("BuSumme");
    QCOMPARE(f.text("edRy"), "118.18");
    QCOMPARE(shown(f, "AidRyNearest"), "120 gives 26.087");
    QCOMPARE(shown(f, "AidRyPair"), "1.3k || 130 gives 26"); // exact, as a search in rationals finds
    // Heard with the units the eye takes from the page.
    QCOMPARE(f.find<QLabel>("AidRyPair")->accessibleName().section(": ", 1),
             "1.3 kilohms in parallel with 130 ohms gives 26 ohms");
    f.retype("edResult", "25");
    f.click("BuSumme");
    f.retype("edResult", "500");
    f.click("BuSumme");
    QCOMPARE(f.status(), "Error Rresult to big !");
    QCOMPARE(shown(f, "AidRyNearest"), QString::fromUtf8("–"));
    QCOMPARE(f.takeFaults(), QStringList());
}

void TestAids::newControlsComeAfterTheDescribedOnesInTheTabOrder() {
    WindowFixture f;
    f.recalculateDivider();
    f.find("edR5Helper")->setFocus();
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"SpeedButton1", "SpeedButton2", "DividerKeep", "AidSeries",
                                   "AidTolerance", "AidConditionsChange", "AidR1Nearest",
                                   "AidR5Nearest", "AidTrimmerR2Value", "AidTrimmerR4Value"}));
}

void TestAids::spokenWords_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    addRow("a prefix and a unit", QString::fromUtf8("400.67 µA"), "400.67 microamperes");
    addRow("kilohms", QString::fromUtf8("18.7 kΩ"), "18.7 kilohms");
    addRow("megohms", QString::fromUtf8("2.2 MΩ"), "2.2 megohms");
    addRow("the exponent form", "4.00668E-4", "4.00668 times ten to the minus 4");
    addRow("a positive exponent", "1.6949E3999 V", "1.6949 times ten to the 3999 volts");
    addRow("a window", QString::fromUtf8("4.953–5.047 V, ±0.94 %"),
           "4.953 to 5.047 volts, plus or minus 0.94 percent");
    addRow("signs", "-0.35 % and +0.23 %", "minus 0.35 percent and plus 0.23 percent");
    addRow("a dash for no value", QString::fromUtf8("–"), "none");
    addRow("no unit", "9k1", "9k1");
    addRow("seconds and farads", QString::fromUtf8("1.3967 µs, 100 nF"),
           "1.3967 microseconds, 100 nanofarads");
    addRow("an integer scaling", QString::fromUtf8("mV = (count × 851200) >> 18"),
           "millivolts = (count times 851200) shifted right by 18");
}

void TestAids::spokenWords() {
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(spoken::words(shown), spoken);
}

void TestAids::resultsAreSpokenOnceTypingPauses() {
    WindowFixture f;
    f.showPage("divider");
    auto* const announcer = f.window().findChild<Announcer*>();
    QVERIFY(announcer);
    // Before any result a result field says so, with its unit.
    const auto described = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(f.find(name))->text(QAccessible::Description);
    };
    QCOMPARE(described("EdIquerMin"), "no result yet, amperes");
    f.retype("EdR1", "");
    QTest::keyClicks(f.find("EdR1"), "47k");
    // Not per keystroke: the summary waits for the pause, then tells what the change gave.
    QVERIFY(announcer->message().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(announcer->message(),
                              "Cross current 74.627 microamperes, U3 1.4925 volts, "
                              "U4 746.27 millivolts",
                              Patience);
    QVERIFY(announcer->isVisibleTo(&f.window()));
    QCOMPARE(announcer->size(), QSize(0, 0)); // nothing for the eye
    // The field shows the exact exponent form; the words come in its description.
    QCOMPARE(f.text("EdIquerMin"), "7.46269E-5");
    QCOMPARE(described("EdIquerMin"), "7.46269 times ten to the minus 5, amperes");
    QCOMPARE(described("EdU3"), "volts; type a wanted one for a proposed R1");
    // A list changed by Up or Down says its new value, where Orca would stay silent.
    QWidget* const series = f.find<QWidget>("AidSeries");
    series->setFocus();
    QTest::keyClick(series, Qt::Key_Down);
    QCOMPARE(announcer->message(), "E48");
    QTest::keyClick(series, Qt::Key_Up);
    QCOMPARE(announcer->message(), "E24");
    // Go on the parallel page: 100 || 100 || 100 || 100.
    f.showPage("parallel");
    f.click("BuSumme");
    QTRY_COMPARE_WITH_TIMEOUT(announcer->message(), "Rresult 25 ohms", Patience);
    // A design put into the divider says where the user is and what the taps are now.
    f.showPage("design");
    QTRY_VERIFY_WITH_TIMEOUT(f.find<QAbstractButton>("DesignUse")->isEnabled(), Patience);
    f.click("DesignUse");
    QTRY_VERIFY_WITH_TIMEOUT(
        announcer->message().startsWith(
            "Voltage divider page, 10k, 2k4, 4k7 put in. Cross current 701.75 microamperes, U3 "
            "4.9825 volts, U4 3.2982 volts"),
        Patience);
}

QTEST_MAIN(TestAids)
#include "tst_aids.moc"
