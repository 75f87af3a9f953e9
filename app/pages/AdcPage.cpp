// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdcPage.h"

#include "Accessibility.h"
#include "ChoiceBinder.h"
#include "Choices.h"
#include "ConditionsBox.h"
#include "DesignAids.h"
#include "FieldAccess.h"
#include "KeepDesign.h"
#include "PageDesk.h"
#include "Spoken.h"
#include "Workbook.h"
#include "ui_AdcPage.h"

#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using circuits::AdcDesign;
using circuits::AdcFault;
using circuits::AdcGoal;
using circuits::AdcMisses;
using valuetext::NumberSettings;
using valuetext::Value;

namespace {

constexpr std::size_t DesignCount = 10;

std::u16string plain(Value v, const NumberSettings& settings) {
    return valuetext::isFinite(v) ? valuetext::PlainForm(v, settings) : std::u16string(aids::Dash);
}

std::u16string span(const circuits::Span& s, const NumberSettings& settings) {
    return plain(s.low, settings) + u"\u2013" + plain(s.high, settings);
}

// The figures a row shows, each from the design and the goal it was found for.
using Cell = std::u16string (*)(const AdcDesign&, const AdcGoal&, const NumberSettings&);

std::u16string R1Shown(const AdcDesign& d, const AdcGoal&, const NumberSettings&) {
    return valuetext::resistorCode(d.chain.R1);
}
std::u16string R5Shown(const AdcDesign& d, const AdcGoal&, const NumberSettings&) {
    return valuetext::resistorCode(d.chain.R5);
}
// The counts a reading at the range's end reaches, and what they are worth in bits: a design
// that uses half the counts reads as if its ADC had a bit fewer.
std::u16string useShown(const AdcDesign& d, const AdcGoal& goal, const NumberSettings& settings) {
    // One decimal of it is shown: a double's logarithm is more than enough.
    const double bits = goal.adc.bits + std::log2(static_cast<double>(d.use));
    return valuetext::FixedForm(d.use * 100, 1, settings) + u" % (" +
           valuetext::FixedForm(bits, 1, settings) + u"\u00a0bits)";
}
std::u16string useCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.use * 100, settings);
}
std::u16string tapShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return aids::windowText(d.tap, std::nullopt, settings);
}
std::u16string tapCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return span(d.tap, settings);
}
std::u16string headroomShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(d.headroom, u"V", settings);
}
std::u16string headroomCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.headroom, settings);
}
// The larger end of the error, and that over the input's span: what a reading is worth before any
// calibration. The copy keeps both ends.
Value worstError(const AdcDesign& d) {
    return std::max(valuetext::magnitude(d.error.low), valuetext::magnitude(d.error.high));
}
std::u16string errorShown(const AdcDesign& d, const AdcGoal& goal, const NumberSettings& settings) {
    return std::u16string(u"\u00b1") + valuetext::QuantityForm(worstError(d), u"V", settings) +
           u", " +
           valuetext::FixedForm(worstError(d) / (goal.inputMax - goal.inputMin) * 100, 2,
                                settings) +
           u" %";
}
std::u16string errorCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return span(d.error, settings);
}
std::u16string scaleShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(d.scale, u"V", settings);
}
std::u16string scaleCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.scale, settings);
}
std::u16string integerShown(const AdcDesign& d, const AdcGoal&, const NumberSettings&) {
    return u"(count \u00d7 " + QString::number(d.multiplier).toStdU16String() + u") >> " +
           QString::number(d.shift).toStdU16String();
}
std::u16string multiplierCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings&) {
    return QString::number(d.multiplier).toStdU16String();
}
std::u16string shiftCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings&) {
    return QString::number(d.shift).toStdU16String();
}
std::u16string sourceShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(d.source, u"\u03a9", settings);
}
std::u16string sourceCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.source / 1000, settings);
}
bool filtered(const AdcGoal& goal) {
    return goal.adc.filterCapacitance > 0;
}
// Without a filter, the sampling capacitor's; with one, the filter's own answer to a step of the
// input, which no sample time bounds.
std::u16string settlingShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(d.settling, u"s", settings);
}
std::u16string settlingCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.settling * 1e6L, settings);
}
std::u16string kickShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::FixedForm(d.kick, 3, settings);
}
std::u16string kickCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.kick, settings);
}
std::u16string currentShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(d.current, u"A", settings);
}
std::u16string currentCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(d.current * 1000, settings);
}
Value largestPower(const AdcDesign& d) {
    return *std::ranges::max_element(d.power);
}
std::u16string powerShown(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return valuetext::QuantityForm(largestPower(d), u"W", settings);
}
std::u16string powerCopied(const AdcDesign& d, const AdcGoal&, const NumberSettings& settings) {
    return plain(largestPower(d) * 1000, settings);
}

bool always(const AdcGoal&) {
    return true;
}
bool unfiltered(const AdcGoal& goal) {
    return !filtered(goal);
}

// The designs' table, defined once by its columns: the header, which goals need the column, the
// cell as shown (and, with its header, as spoken) and as copied with its header in units. A column
// without a shown cell is the copy's alone, one without a copied cell the view's alone. Where a
// board's own resistors can miss what every design the search gives keeps, the test and its words.
struct AdcColumn {
    const char* header;
    const char* copiedHeader;
    bool (*needed)(const AdcGoal&);
    Cell shown;
    Cell copied;
    bool AdcMisses::*warned = nullptr;
    const char* warning = ""; // what a marked cell misses by, in words
};

const AdcColumn AdcColumns[] = {
    {"R1", "R1", always, R1Shown, R1Shown},
    {"R5", "R5", always, R5Shown, R5Shown},
    {"Counts used", "Counts used (%)", always, useShown, useCopied},
    {"Tap at end", "Tap at end (V)", always, tapShown, tapCopied},
    {"Headroom", "Headroom (V)", always, headroomShown, headroomCopied, &AdcMisses::clips, "clips"},
    {"Error", "Error (V)", always, errorShown, errorCopied},
    {"Scale per count", "Scale (V per count)", always, scaleShown, scaleCopied},
    {"mV =", "", always, integerShown, nullptr},
    {"", "Multiplier", always, nullptr, multiplierCopied},
    {"", "Shift", always, nullptr, shiftCopied},
    {"Source", "Source (k\u03a9)", always, sourceShown, sourceCopied},
    {"Settling", "Settling (\u00b5s)", unfiltered, settlingShown, settlingCopied,
     &AdcMisses::settlesLate, "too slow for the sample"},
    {"Kick (counts)", "Kick (counts)", filtered, kickShown, kickCopied, &AdcMisses::kicksTooFar,
     "over half a count"},
    {"Filter settles", "Filter settles (\u00b5s)", filtered, settlingShown, settlingCopied},
    {"Current", "Current (mA)", always, currentShown, currentCopied, &AdcMisses::currentOutside,
     "outside the range"},
    {"Largest power", "Largest power (mW)", always, powerShown, powerCopied},
};

// Firmware's constants for a design, ready for its source whatever the user's decimal mark.
QString firmwareLines(const AdcDesign& d) {
    return QStringLiteral("#define ADC_SCALE_V_PER_COUNT %1\n#define ADC_MV_MULTIPLIER %2u\n"
                          "#define ADC_MV_SHIFT %3\n")
        .arg(QString::number(static_cast<double>(d.scale), 'g', 5))
        .arg(d.multiplier)
        .arg(d.shift);
}

QString why(AdcFault fault) {
    switch (fault) {
    case AdcFault::NoRange:
        return QStringLiteral("The input must run from 0 or above up to more than its start");
    case AdcFault::NoFullScale:
        return QStringLiteral("The full scale must lie above 0, its lowest no higher than its "
                              "nominal and its highest no lower");
    case AdcFault::NoBits:
        return QStringLiteral("An ADC has from 6 to 24 bits");
    case AdcFault::NoCurrentRange:
        return QStringLiteral("The current must run from above 0 up to at least its start");
    case AdcFault::NoGuarantee:
        return QStringLiteral("With a spread of 100 % or more nothing is guaranteed");
    case AdcFault::FitsWithoutDivider:
        return QStringLiteral("The whole input lies below the full scale's lowest: it needs no "
                              "divider");
    case AdcFault::LoadTooHeavy:
        return QStringLiteral("The pin's leakage takes all of the current, or its resistance is "
                              "0: no divider can hold the pin");
    case AdcFault::NoSettling:
        return QStringLiteral("The sampling capacitor cannot settle through the switch in the "
                              "sample time, or a capacitance, the switch or the sample time is "
                              "negative");
    case AdcFault::BeyondParts:
        return QStringLiteral("No resistors from 1 mΩ to 1 TΩ carry this current");
    case AdcFault::NoNumber:
        return QStringLiteral("A figure or a condition is no number");
    case AdcFault::None:
        break;
    }
    return {};
}

} // namespace

AdcPage::AdcPage(PageDesk& desk)
    : WindowPage(Page::Adc), sheet_(new QWidget), ui(std::make_unique<Ui::AdcPage>()), desk_(desk),
      settings_(desk.numberSettings()), choices_(desk.choices()), binder_(desk.binder()) {
    sheet_->setObjectName(QStringLiteral("TabSheet6"));
    auto* const layout = new QVBoxLayout(sheet_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    connect(this, &AdcPage::summary, this,
            [&desk](const QString& text) { desk.say(Page::Adc, text); });
}

AdcPage::~AdcPage() = default;

void AdcPage::make() {
    Choices& choices = choices_;
    ui->setupUi(this);
    // Named before anything else asks for their interfaces: a list is heard with its value.
    nameListWithItsValue(ui->AdcStartingPoint, QStringLiteral("Start from"));
    nameListWithItsValue(ui->AdcSeries, QStringLiteral("Values"));
    search_ = std::make_unique<Search>(
        Search::Controls{this, ui->AdcMessage, ui->AdcTable, ui->AdcUse, ui->AdcKeep,
                         QStringLiteral("AdcProgress")},
        Search::Kind{[this] { return goal(); }, &AdcPage::search,
                     [this](const Found& found) { return columns(found); },
                     [](const AdcDesign& design) {
                         return QString::fromStdU16String(aids::partsText(design.chain));
                     },
                     [this](const AdcGoal&) {
                         return QStringLiteral("No design keeps the current between %1 and %2 "
                                               "mA, leaves headroom and settles")
                             .arg(ui->AdcCurrentMin->text(), ui->AdcCurrentMax->text());
                     },
                     [this](const AdcGoal& goal, const std::vector<AdcDesign>& designs) {
                         return spokenSummary(goal, designs);
                     },
                     [](int) {}, [this](const AdcDesign& design) { emit designChosen(design); },
                     [this](int row) { keepDesign(desk_, *this, this, row); },
                     [this](const QString& text) { say(text); },
                     [this](const QString& text) { emit summary(text); },
                     [](const AdcDesign& design) { return firmwareLines(design); }});
    binder_.bindList(ui->AdcSeries, Choices::Kind::Series);
    binder_.bindSetCaption(ui->AdcSeriesCaption, ui->AdcSeries);
    ui->AdcConditions->bind(binder_, ConditionsBox::Scope::Parts, QStringLiteral("Adc"));
    connect(&choices, &Choices::changed, this, &AdcPage::inputsChange);
    connect(&choices, &Choices::textChanged, this, [this](Choices::Text which) {
        if (Choices::isCondition(which))
            inputsChange();
    });
    using Text = Choices::Text;
    for (const auto& [field, which] : std::initializer_list<std::pair<QLineEdit*, Text>>{
             {ui->AdcInputMin, Text::AdcInputMin},
             {ui->AdcInputMax, Text::AdcInputMax},
             {ui->AdcCurrentMin, Text::AdcCurrentMin},
             {ui->AdcCurrentMax, Text::AdcCurrentMax},
             {ui->AdcFullScale, Text::AdcFullScale},
             {ui->AdcFullScaleTolerance, Text::AdcFullScaleTolerance},
             {ui->AdcFullScaleLow, Text::AdcFullScaleLow},
             {ui->AdcFullScaleHigh, Text::AdcFullScaleHigh},
             {ui->AdcBits, Text::AdcBits},
             {ui->AdcLeakageMin, Text::AdcLeakageMin},
             {ui->AdcLeakageMax, Text::AdcLeakageMax},
             {ui->AdcInputResistance, Text::AdcInputResistance},
             {ui->AdcFilter, Text::AdcFilter},
             {ui->AdcSampleCapacitance, Text::AdcSampleCapacitance},
             {ui->AdcSwitchResistance, Text::AdcSwitchResistance},
             {ui->AdcSampleTime, Text::AdcSampleTime}}) {
        binder_.bindField(field, which);
        connect(field, &QLineEdit::textChanged, this, &AdcPage::inputsChange);
    }
    binder_.bindItem(ui->AdcStartingPoint, Text::AdcStart);
    connect(ui->AdcStartingPoint, &QComboBox::activated, this,
            [this](int index) { startFrom(static_cast<StartingPoint>(index)); });
    for (QLineEdit* const field : {ui->AdcOwnR1, ui->AdcOwnR5})
        connect(field, &QLineEdit::textChanged, this, [this] {
            checkOwn();
            // What the user's own resistors give is the news of their change.
            if (!ownSaid_.isEmpty())
                emit summary(ownSaid_);
        });
    // Heard with Tab after the page's own controls, while a screen reader runs and it holds
    // figures. Qt passes over a label that takes no focus, as this one does until then.
    {
        const Qt::FocusPolicy plain = ui->AdcOwnResult->focusPolicy();
        ui->AdcOwnResult->setFocusPolicy(Qt::TabFocus);
        setTabOrder(ui->AdcUse, ui->AdcKeep);
        setTabOrder(ui->AdcKeep, ui->AdcOwnResult);
        ui->AdcOwnResult->setFocusPolicy(plain);
    }
    search_->restart();
}

void AdcPage::save(Workbook& work) const {
    if (isBuilt())
        work.adcResistors = {ui->AdcOwnR1->text(), ui->AdcOwnR5->text()};
}

void AdcPage::load(const Workbook& work) {
    build();
    ui->AdcOwnR1->setText(work.adcResistors[0]);
    ui->AdcOwnR5->setText(work.adcResistors[1]);
}

void AdcPage::startFrom(StartingPoint point) {
    using Text = Choices::Text;
    // Each gives designs under any of the parts' conditions the box offers, from 25 °C alone to
    // −40 to 85 °C: a two-cell battery into a 12-bit ADC at 3.3 V ±1 % leaking ±1 µA, 5 pF
    // sampled through 1 kΩ for 1.5 µs; a 0–30 V supply on a 10-bit ADC's internal 1.1 V
    // reference (1.0–1.2 V), 14 pF through 10 kΩ for 13 µs; a 24 V input read up to 32 V into a
    // 1 MΩ pin at 3.3 V ±0.5 %, with 10 µF at the pin.
    static const std::initializer_list<std::pair<Text, const char*>> examples[] = {
        {{Text::AdcInputMin, "6"},
         {Text::AdcInputMax, "8.4"},
         {Text::AdcFullScale, "3.3"},
         {Text::AdcFullScaleTolerance, "1"},
         {Text::AdcFullScaleLow, ""},
         {Text::AdcFullScaleHigh, ""},
         {Text::AdcBits, "12"},
         {Text::AdcLeakageMin, "-1"},
         {Text::AdcLeakageMax, "1"},
         {Text::AdcInputResistance, ""},
         {Text::AdcSampleCapacitance, "5"},
         {Text::AdcSwitchResistance, "1"},
         {Text::AdcSampleTime, "1.5"},
         {Text::AdcFilter, ""},
         {Text::AdcCurrentMin, "0.005"},
         {Text::AdcCurrentMax, "0.05"}},
        {{Text::AdcInputMin, "0"},
         {Text::AdcInputMax, "30"},
         {Text::AdcFullScale, "1.1"},
         {Text::AdcFullScaleTolerance, ""},
         {Text::AdcFullScaleLow, "1"},
         {Text::AdcFullScaleHigh, "1.2"},
         {Text::AdcBits, "10"},
         {Text::AdcLeakageMin, "-1"},
         {Text::AdcLeakageMax, "1"},
         {Text::AdcInputResistance, ""},
         {Text::AdcSampleCapacitance, "14"},
         {Text::AdcSwitchResistance, "10"},
         {Text::AdcSampleTime, "13"},
         {Text::AdcFilter, ""},
         {Text::AdcCurrentMin, "0.01"},
         {Text::AdcCurrentMax, "1"}},
        {{Text::AdcInputMin, "0"},
         {Text::AdcInputMax, "32"},
         {Text::AdcFullScale, "3.3"},
         {Text::AdcFullScaleTolerance, "0.5"},
         {Text::AdcFullScaleLow, ""},
         {Text::AdcFullScaleHigh, ""},
         {Text::AdcBits, "12"},
         {Text::AdcLeakageMin, "-0.5"},
         {Text::AdcLeakageMax, "0.5"},
         {Text::AdcInputResistance, "1000"},
         {Text::AdcSampleCapacitance, "10"},
         {Text::AdcSwitchResistance, "2"},
         {Text::AdcSampleTime, "1"},
         {Text::AdcFilter, "10000"},
         {Text::AdcCurrentMin, "0.05"},
         {Text::AdcCurrentMax, "0.5"}},
    };
    // Written as the user would type them, each remembered; the search runs for the last.
    for (const auto& [which, text] : examples[static_cast<int>(point)])
        choices_.setText(which, *text == 0 ? QString()
                                           : QString::fromStdU16String(valuetext::PlainForm(
                                                 *valuetext::ReadTypedNumber(
                                                     QString::fromLatin1(text).toStdU16String()),
                                                 settings_)));
    ui->AdcStartingPoint->setCurrentIndex(static_cast<int>(point));
    search_->restart();
}

void AdcPage::inputsChange() {
    search_->restart();
    checkOwn();
}

std::variant<AdcGoal, QString> AdcPage::goal(const ChoiceBinder::TextOf& typed,
                                             const Workbook& texts) const {
    // A field's number in its unit; empty gives none, a field needed says so.
    const auto read = [&typed](const QLineEdit* field,
                               Value unit) -> std::variant<std::optional<Value>, QString> {
        auto got = typedNumber(typed(field), field->accessibleName());
        if (auto* v = std::get_if<std::optional<Value>>(&got); v && *v)
            **v *= unit;
        return got;
    };
    const auto needed = [&read](const QLineEdit* field,
                                Value unit) -> std::variant<Value, QString> {
        const auto got = read(field, unit);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        if (const auto& v = std::get<std::optional<Value>>(got))
            return *v;
        return QStringLiteral("Enter %1").arg(field->accessibleName());
    };
    AdcGoal goal{0, 0, {{0, 0, 0}, 0, {}}, 0, 0, choices_.valueSet(), {}};
    circuits::Adc& adc = goal.adc;
    Value bits = 0;
    for (const auto& [field, unit, value] :
         std::initializer_list<std::tuple<QLineEdit*, Value, Value*>>{
             {ui->AdcInputMin, 1, &goal.inputMin},
             {ui->AdcInputMax, 1, &goal.inputMax},
             {ui->AdcFullScale, 1, &adc.fullScale.nominal},
             {ui->AdcBits, 1, &bits},
             {ui->AdcLeakageMin, 1e-6L, &adc.pin.currentMin},
             {ui->AdcLeakageMax, 1e-6L, &adc.pin.currentMax},
             {ui->AdcSampleCapacitance, 1e-12L, &adc.sampleCapacitance},
             {ui->AdcSwitchResistance, 1e3L, &adc.switchResistance},
             {ui->AdcSampleTime, 1e-6L, &adc.sampleTime},
             {ui->AdcCurrentMin, 1e-3L, &goal.currentMin},
             {ui->AdcCurrentMax, 1e-3L, &goal.currentMax}}) {
        const auto got = needed(field, unit);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        *value = std::get<Value>(got);
    }
    const double whole = std::floor(static_cast<double>(bits));
    if (Value(whole) != bits)
        return QStringLiteral("An ADC's bits are a whole number");
    // Beyond an int's reach is as far outside the bits an ADC has as 25.
    adc.bits = bits >= 0 && bits <= 64 ? static_cast<int>(whole) : 0;
    if (adc.pin.currentMin > adc.pin.currentMax)
        std::swap(adc.pin.currentMin, adc.pin.currentMax);
    std::optional<Value> optional[5];
    const std::pair<const QLineEdit*, Value> optionalFields[] = {{ui->AdcFullScaleTolerance, 0.01L},
                                                                 {ui->AdcFullScaleLow, 1},
                                                                 {ui->AdcFullScaleHigh, 1},
                                                                 {ui->AdcInputResistance, 1e3L},
                                                                 {ui->AdcFilter, 1e-9L}};
    for (std::size_t i = 0; i < std::size(optional); ++i) {
        const auto got = read(optionalFields[i].first, optionalFields[i].second);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        optional[i] = std::get<std::optional<Value>>(got);
    }
    const auto& [tolerance, low, high, resistance, filter] = optional;
    circuits::Reference& fullScale = adc.fullScale;
    if (low || high) {
        if (tolerance)
            return QStringLiteral("Give the full scale's ± % or its lowest and highest, not both");
        if (!low || !high)
            return QStringLiteral("Enter both the full scale's lowest and its highest");
        fullScale.low = *low;
        fullScale.high = *high;
    } else {
        // A tolerance is a spread either side: a negative one is a typing slip, not ±1 %.
        if (tolerance.value_or(0) < 0)
            return QStringLiteral("The full scale's tolerance must lie from 0 to below 100 %");
        fullScale.low = fullScale.nominal * (1 - tolerance.value_or(0));
        fullScale.high = fullScale.nominal * (1 + tolerance.value_or(0));
    }
    adc.pin.resistance = resistance;
    adc.filterCapacitance = filter.value_or(0);
    // The input is the supply, and the pin is the ADC's: of the conditions, only the parts' count
    // here.
    const auto conditions = choices_.partConditions(texts);
    if (const auto* wrong = std::get_if<Choices::Text>(&conditions))
        return ConditionsBox::fault(*wrong);
    goal.conditions = std::get<circuits::Conditions>(conditions);
    if (const AdcFault fault = circuits::CheckAdcInput(goal); fault != AdcFault::None)
        return why(fault);
    return goal;
}

std::vector<AdcDesign> AdcPage::search(const AdcGoal& goal, std::stop_token stop,
                                       circuits::Progress& progress) {
    return circuits::DesignAdcInput(goal, DesignCount, stop, &progress);
}

std::variant<KeptFigures, QString> AdcPage::opened(const Workbook& inputs, int row) const {
    const auto found = search_->resultAt(goal(binder_.textsIn(inputs), inputs), row);
    if (const auto* message = std::get_if<QString>(&found))
        return *message;
    const auto& [kept, design] = std::get<0>(found);
    const Found alone = std::make_shared<const std::pair<AdcGoal, std::vector<AdcDesign>>>(
        kept, std::vector<AdcDesign>{design});
    return KeptFigures{design.chain,
                       design.power,
                       false,
                       QStringLiteral("Tap at end ") +
                           QString::fromStdU16String(tapShown(design, kept, settings_)),
                       shownRow(columns(alone), 0),
                       QString::fromStdU16String(aids::conditionsText(kept.conditions, settings_))};
}

void AdcPage::showKept(int row) {
    search_->showOnceSearched(row);
}

std::vector<ResultColumn> AdcPage::columns(const Found& found) const {
    std::vector<ResultColumn> columns;
    for (const AdcColumn& column : AdcColumns) {
        if (!column.needed(found->first))
            continue;
        const auto cell = [found, this](Cell text) -> std::function<QString(int)> {
            if (!text)
                return {};
            return [found, text, this](int row) {
                return QString::fromStdU16String(
                    text(found->second[static_cast<std::size_t>(row)], found->first, settings_));
            };
        };
        columns.push_back({QString::fromUtf8(column.header), QString::fromUtf8(column.copiedHeader),
                           cell(column.shown), cell(column.copied)});
    }
    return columns;
}

// What the user hears of the search: the best design, the counts it uses and its headroom, and
// what a reading is worth. "10 designs, best 150k, 39k: counts used 56.3 percent (11.2 bits);
// headroom 1.3491 volts; error plus or minus 388.46 millivolts, 12.95 percent of the range"
QString AdcPage::spokenSummary(const AdcGoal& goal, const std::vector<AdcDesign>& designs) const {
    const AdcDesign& best = designs.front();
    const auto words = [&](Cell text) {
        return spoken::words(QString::fromStdU16String(text(best, goal, settings_)));
    };
    return (designs.size() == 1 ? QStringLiteral("1 design, ")
                                : QStringLiteral("%1 designs, best ").arg(designs.size())) +
           QString::fromStdU16String(aids::partsText(best.chain)) +
           QStringLiteral(": counts used %1; headroom %2; error %3 of the range")
               .arg(words(useShown), words(headroomShown), words(errorShown));
}

void AdcPage::say(const QString& text) {
    said_ = text;
    emit summary(text);
}

void AdcPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the turn itself, which the window says first.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !said_.isEmpty())
            emit summary(said_);
    });
}

// The figures for the eye, and with their caption in words for a screen reader.
void AdcPage::showOwn(const QString& figures, const QString& said) {
    ui->AdcOwnResult->setValue(figures);
    const QString caption = ui->AdcOwnCaption->text();
    ownSaid_ = figures.isEmpty()
                   ? QString()
                   : caption + u' ' + (said.isEmpty() ? spoken::words(figures) : said);
    renameForScreenReaders(ui->AdcOwnResult, figures.isEmpty() ? caption.chopped(1) : ownSaid_);
}

// The figures of the resistors the user typed, under the goal as it stands.
void AdcPage::checkOwn() {
    const std::array fields{ui->AdcOwnR1, ui->AdcOwnR5};
    std::array<Value, 2> R{};
    bool given = false;
    for (std::size_t i = 0; i < R.size(); ++i) {
        const std::u16string text = valuetext::CleanValueText(fields[i]->text().toStdU16String());
        if (text.empty())
            continue;
        if (!valuetext::ReadsAsResistor(text)) {
            showOwn(QStringLiteral("%1 is no resistance").arg(fields[i]->accessibleName()));
            return;
        }
        R[i] = valuetext::GetR(text);
        given = true;
    }
    const auto wanted = goal();
    const auto* goal = std::get_if<AdcGoal>(&wanted);
    if (!given || !goal) {
        showOwn({});
        return;
    }
    // An empty field is no 0 Ω: the figures would be of another divider.
    for (QLineEdit* const field : fields) {
        if (valuetext::CleanValueText(field->text().toStdU16String()).empty()) {
            showOwn(QStringLiteral("%1 is empty").arg(field->accessibleName()));
            return;
        }
    }
    const auto design = circuits::AssessAdcInput({goal->inputMax, 0, R[0], 0, 0, 0, R[1]}, *goal);
    if (!design) {
        showOwn(QStringLiteral("These resistors give no reading firmware can scale in 32 bits"));
        return;
    }
    // Every figure a design's row shows, by its column's header, with what it misses by said.
    const AdcMisses missed = circuits::MissedRules(*design, *goal);
    QStringList shown, said;
    for (const AdcColumn& column : AdcColumns) {
        const QString header = QString::fromUtf8(column.header);
        if (!column.shown || !column.needed(*goal) || header.size() == 2)
            continue; // copied only, not this goal's, or the user's own resistors
        QString text = QString::fromStdU16String(column.shown(*design, *goal, settings_));
        if (column.warned && missed.*column.warned)
            text += QStringLiteral(" (%1)").arg(QString::fromUtf8(column.warning));
        shown << header + u' ' + text;
        said << spoken::words(header).toLower() + u' ' + spoken::words(text);
    }
    showOwn(shown.join(QStringLiteral("; ")), said.join(QStringLiteral("; ")));
}
