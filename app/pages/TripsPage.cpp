// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TripsPage.h"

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
#include "ui_TripsPage.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using circuits::TripDesign;
using circuits::TripFault;
using circuits::TripGoal;
using valuetext::Value;

namespace {

// Searches for resistor chains that trip at the wanted supplies and lists them with their
// guarantees. The typed texts are bound to the shared choices; a change leads to start(), which
// restarts search_. That asks goal() for a checked TripGoal or a message, runs search() and builds
// its table through columns(). TripColumns defines the table once, and checkOwn() uses it too, to
// assess the user's own resistors under the same goal. What is to be heard leaves through the
// summary signal, and say() keeps its last text for showEvent().
constexpr std::size_t DesignCount = 10;

// What a goal uses, which decides the columns its designs need.
struct Asked {
    // A trip at tap 3 calls for the R3 column and one at tap 4 for the R5 column; trips at both
    // taps call for both.
    bool R3, R5, twoTrips;
    bool limited;   // any limit: the designs have a margin
    bool shared;    // two trips at one tap: a hysteresis
    bool atMax;     // a highest supply or what the taps may reach there
    bool supplyMax; // a highest supply of its own
};

// A highest supply alone is no limit here. The limits are optionals, so one that holds 0 still
// counts as given.
bool hasLimits(const TripGoal& goal) {
    bool limited = goal.hysteresis || goal.tapMax;
    for (const circuits::WantedTrip& wanted : goal.trips)
        limited = limited || wanted.low || wanted.high;
    return limited;
}

Asked asked(const TripGoal& goal) {
    bool at3 = false, at4 = false;
    // The conditional picks the flag to set; whatever is not tap 3 is taken as tap 4.
    for (const circuits::WantedTrip& wanted : goal.trips)
        (wanted.trip.tap == 3 ? at3 : at4) = true;
    const bool two = goal.trips.size() == 2;
    // The values go by position and must follow the order of the fields in Asked. The test of two
    // stands before trips[1] is read, since a goal with one trip has no such element.
    return {at3,
            at4,
            two,
            hasLimits(goal),
            two && goal.trips[0].trip.tap == goal.trips[1].trip.tap,
            goal.supplyMax || goal.tapMax,
            goal.supplyMax.has_value()};
}

// Margins are told over the first trip's wanted supply.
Value scaleOf(const TripGoal& goal) {
    // The sign is dropped, so that a negative supply does not turn a kept limit into a missed one.
    // The goal needs at least one trip, as front() of an empty list is undefined; goal() puts one
    // in without condition.
    return valuetext::magnitude(goal.trips.front().supply);
}

// A tap's reading scaled to the supply: the unloaded chain's total over what lies below the
// first trip's tap, for firmware that measures the tap.
Value ratioOf(const TripDesign& d, const TripGoal& goal) {
    // Only the first trip's tap counts, even where the second trip sits at the other one. With R1
    // 110k, R5 15k and the rest 0, a trip at tap 4 gives 125k / 15k = 8.3333.
    const circuits::Chain& c = d.chain;
    const Value below = goal.trips.front().trip.tap == 3 ? c.R3 + c.R4 + c.R5 : c.R4 + c.R5;
    return (c.R1 + c.R2 + c.R3 + c.R4 + c.R5) / below;
}

// The designs' table, defined once by its columns: the header, which goals need the column, the
// cell as shown (and, with its header, as spoken) and as copied.
struct TripColumn {
    // The header also serves as a key: copiedHeader() finds the unit by it, and columns() and
    // checkOwn() read a trip's number from its sixth character. Renaming a column means looking at
    // all three.
    const char* header;
    // Decided from the goal alone, so the columns are the same for every design in a table.
    bool (*needed)(const Asked&);
    std::u16string (*shown)(const TripDesign&, const TripGoal&, const valuetext::NumberSettings&);
    // A bare number without its unit, which copiedHeader() puts into the header instead; the
    // resistors are copied as their codes.
    std::u16string (*copied)(const TripDesign&, const TripGoal&, const valuetext::NumberSettings&);
    // Stays null for a column that never warns, and columns() then hands on an empty function.
    bool (*warned)(const TripDesign&) = nullptr;
};

// A value that is not finite has no digits to copy and becomes an en dash.
std::u16string plain(Value v, const valuetext::NumberSettings& settings) {
    return valuetext::isFinite(v) ? valuetext::PlainForm(v, settings) : std::u16string(u"\u2013");
}

// The supply reached, with its deviation from the wanted one in brackets: 5.0028 V where 5 V is
// wanted lies 0.056 % above. The index must be valid in the design and in the goal alike.
std::u16string supplyText(const TripDesign& d, const TripGoal& goal, std::size_t trip,
                          const valuetext::NumberSettings& settings) {
    return valuetext::QuantityForm(d.supply[trip], u"V", settings) + u" (" +
           aids::deviationText(d.supply[trip], goal.trips[trip].supply, settings) + u")";
}

// The trip is a template argument because the table holds plain function pointers, which cannot
// carry an index along. The instances for trip 2 may run only for a goal with two trips, which
// twoTrips() in the table sees to.
template <std::size_t Trip>
std::u16string supplyShown(const TripDesign& d, const TripGoal& goal,
                           const valuetext::NumberSettings& settings) {
    return supplyText(d, goal, Trip, settings);
}
template <std::size_t Trip>
std::u16string supplyCopied(const TripDesign& d, const TripGoal&,
                            const valuetext::NumberSettings& settings) {
    return plain(d.supply[Trip], settings);
}
// The wanted supply goes along as the value the window is told against. The hysteresis and the
// taps at the highest supply have no such value and pass nullopt.
template <std::size_t Trip>
std::u16string windowShown(const TripDesign& d, const TripGoal& goal,
                           const valuetext::NumberSettings& settings) {
    return aids::windowText(d.window[Trip], goal.trips[Trip].supply, settings);
}
template <std::size_t Trip>
std::u16string windowCopied(const TripDesign& d, const TripGoal&,
                            const valuetext::NumberSettings& settings) {
    return plain(d.window[Trip].low, settings) + u"\u2013" + plain(d.window[Trip].high, settings);
}
// The resistor is chosen by a pointer to member, so one function covers R1, R3 and R5. The table
// uses it for the shown and for the copied cell.
template <Value circuits::Chain::*R>
std::u16string resistorShown(const TripDesign& d, const TripGoal&,
                             const valuetext::NumberSettings&) {
    return valuetext::resistorCode(d.chain.*R);
}
std::u16string ratioShown(const TripDesign& d, const TripGoal& goal,
                          const valuetext::NumberSettings& settings) {
    return valuetext::FixedForm(ratioOf(d, goal), 5, settings);
}
std::u16string ratioCopied(const TripDesign& d, const TripGoal& goal,
                           const valuetext::NumberSettings& settings) {
    // Not held to the fixed form of the shown cell, so that a ratio pasted elsewhere is not cut to
    // what the table has room for.
    return plain(ratioOf(d, goal), settings);
}
std::u16string currentShown(const TripDesign& d, const TripGoal&,
                            const valuetext::NumberSettings& settings) {
    return valuetext::QuantityForm(d.current, u"A", settings);
}
std::u16string currentCopied(const TripDesign& d, const TripGoal&,
                             const valuetext::NumberSettings& settings) {
    // The design holds amperes and the copy's header says mA: 0.00004 A is copied as 0.04.
    return plain(d.current * 1000, settings);
}
std::u16string powerShown(const TripDesign& d, const TripGoal&,
                          const valuetext::NumberSettings& settings) {
    // The largest entry of the design's powers stands for them all. Dereferencing the result needs
    // at least one entry.
    return valuetext::QuantityForm(*std::ranges::max_element(d.power), u"W", settings);
}
std::u16string powerCopied(const TripDesign& d, const TripGoal&,
                           const valuetext::NumberSettings& settings) {
    // From watts to the mW of the copy's header: 0.002 W is copied as 2.
    return plain(*std::ranges::max_element(d.power) * 1000, settings);
}

std::u16string marginShown(const TripDesign& d, const TripGoal& goal,
                           const valuetext::NumberSettings& settings) {
    return aids::marginText(d.margin, scaleOf(goal), settings);
}
std::u16string marginCopied(const TripDesign& d, const TripGoal& goal,
                            const valuetext::NumberSettings& settings) {
    // The margin is a fraction of the first trip's wanted supply, so the product is in volts, as
    // the copy's header says: 0.02 at 12 V is 0.24 V.
    return plain(d.margin * scaleOf(goal), settings);
}
// Marks the margin's cell through the table's warned entry. A margin of exactly 0 still meets the
// limits and is not marked.
bool misses(const TripDesign& d) {
    return d.margin < 0;
}
std::u16string hysteresisShown(const TripDesign& d, const TripGoal&,
                               const valuetext::NumberSettings& settings) {
    // A design without a hysteresis shows a dash here, while its copied cell is left empty.
    return d.hysteresis ? aids::windowText(*d.hysteresis, std::nullopt, settings)
                        : std::u16string(aids::Dash);
}
std::u16string hysteresisCopied(const TripDesign& d, const TripGoal&,
                                const valuetext::NumberSettings& settings) {
    return d.hysteresis ? plain(d.hysteresis->low, settings) + u"\u2013" +
                              plain(d.hysteresis->high, settings)
                        : std::u16string();
}
std::u16string tapAtMaxShown(const TripDesign& d, const TripGoal&,
                             const valuetext::NumberSettings& settings) {
    return aids::windowText(d.tapAtMax, std::nullopt, settings);
}
std::u16string tapAtMaxCopied(const TripDesign& d, const TripGoal&,
                              const valuetext::NumberSettings& settings) {
    return plain(d.tapAtMax.low, settings) + u"\u2013" + plain(d.tapAtMax.high, settings);
}
std::u16string powerAtMaxShown(const TripDesign& d, const TripGoal&,
                               const valuetext::NumberSettings& settings) {
    return valuetext::QuantityForm(d.powerAtMax, u"W", settings);
}
std::u16string powerAtMaxCopied(const TripDesign& d, const TripGoal&,
                                const valuetext::NumberSettings& settings) {
    // Watts to mW again, to agree with copiedHeader().
    return plain(d.powerAtMax * 1000, settings);
}

// These small tests fill the needed entries of the table. Apart from this one each reads a single
// flag, which leaves the deciding to asked().
bool always(const Asked&) {
    return true;
}
bool limited(const Asked& a) {
    return a.limited;
}
bool shared(const Asked& a) {
    return a.shared;
}
bool atMax(const Asked& a) {
    return a.atMax;
}
bool supplyMax(const Asked& a) {
    return a.supplyMax;
}
bool usesR3(const Asked& a) {
    return a.R3;
}
bool usesR5(const Asked& a) {
    return a.R5;
}
bool twoTrips(const Asked& a) {
    return a.twoTrips;
}

// The order here is the order of the columns in the table and of the figures checkOwn() lists. One
// trip at tap 4 without limits or a highest supply gets seven of them: R1, R5, Trip 1, Trip 1
// guaranteed, Ratio, Current and Largest power.
const TripColumn TripColumns[] = {
    {"R1", always, resistorShown<&circuits::Chain::R1>, resistorShown<&circuits::Chain::R1>},
    {"R3", usesR3, resistorShown<&circuits::Chain::R3>, resistorShown<&circuits::Chain::R3>},
    {"R5", usesR5, resistorShown<&circuits::Chain::R5>, resistorShown<&circuits::Chain::R5>},
    // How a design meets its limits first, beside its parts.
    {"Margin", limited, marginShown, marginCopied, misses},
    {"Trip 1", always, supplyShown<0>, supplyCopied<0>},
    {"Trip 1 guaranteed", always, windowShown<0>, windowCopied<0>},
    {"Trip 2", twoTrips, supplyShown<1>, supplyCopied<1>},
    {"Trip 2 guaranteed", twoTrips, windowShown<1>, windowCopied<1>},
    {"Ratio", always, ratioShown, ratioCopied},
    {"Current", always, currentShown, currentCopied},
    {"Largest power", always, powerShown, powerCopied},
    {"Hysteresis", shared, hysteresisShown, hysteresisCopied},
    {"Taps at max supply", atMax, tapAtMaxShown, tapAtMaxCopied},
    {"Power at max supply", supplyMax, powerAtMaxShown, powerAtMaxCopied},
};

// The copy's header says the units its plain numbers are in.
QString copiedHeader(const TripColumn& column) {
    const QString header = QString::fromUtf8(column.header);
    // The common start "Trip" covers the two trips' supplies and their guaranteed windows, four
    // columns in one test.
    if (header.startsWith(QStringLiteral("Trip")) || header == QStringLiteral("Hysteresis") ||
        header == QStringLiteral("Taps at max supply") || header == QStringLiteral("Margin"))
        return header + QStringLiteral(" (V)");
    if (header == QStringLiteral("Power at max supply"))
        return header + QStringLiteral(" (mW)");
    if (header == QStringLiteral("Current"))
        return header + QStringLiteral(" (mA)");
    if (header == QStringLiteral("Largest power"))
        return header + QStringLiteral(" (mW)");
    // Left without a unit are the ratio, which has none, and the resistors, whose codes such as
    // 110k tell their size themselves.
    return header;
}

// The pointers lead into TripColumns, which lasts as long as the program, so callers may hold on
// to them.
std::vector<const TripColumn*> columnsFor(const TripGoal& goal) {
    std::vector<const TripColumn*> columns;
    for (const TripColumn& column : TripColumns) {
        if (column.needed(asked(goal)))
            columns.push_back(&column);
    }
    return columns;
}

// What a starting point's trips are for, where they are for something: a window's guard against
// under- and overvoltage, an enable pin's start and stop the part; a feedback divider's one trip
// is the supply itself.
QString roleOf(TripsPage::StartingPoint point, std::size_t trip) {
    // One row for each starting point, by its number, and in it one word for each trip. A row of
    // empty words stands for a starting point whose trip has no role.
    static const char* const roles[][2] = {
        {"", ""}, {"undervoltage", "overvoltage"}, {"start", "stop"}};
    // With nothing chosen the list's index is -1, which turns into a number far beyond the rows
    // here; the test below then gives an empty role instead of reading outside the array.
    const auto index = static_cast<std::size_t>(point);
    return index < std::size(roles) && trip < 2 ? QString::fromLatin1(roles[index][trip])
                                                : QString();
}

QString why(TripFault fault) {
    // There is no default label, so a compiler that checks enum switches can point out a fault
    // added without a message.
    switch (fault) {
    case TripFault::NoTrip:
        return QStringLiteral("Enter one trip or two");
    case TripFault::NoTap:
        return QStringLiteral("A trip's tap is U3 or U4");
    case TripFault::NoCurrentRange:
        return QStringLiteral("The current must run from above 0 up to at least its start");
    case TripFault::NoReference:
        return QStringLiteral("A reference must differ from 0, its tolerance below 50 %");
    case TripFault::SupplyAtReference:
        return QStringLiteral("Each wanted supply must lie beyond its reference");
    case TripFault::TripsCrossed:
        return QStringLiteral("No pair of resistors gives these two trips at one tap: the trip "
                              "with more pin current fed in must be the lower supply");
    case TripFault::TapsCrossed:
        return QStringLiteral("U3 lies above U4: its trip must come at the lower supply per volt "
                              "of reference");
    case TripFault::NoGuarantee:
        return QStringLiteral("With a spread of 100 % or more nothing is guaranteed");
    case TripFault::LoadTooHeavy:
        return QStringLiteral("A pin current reaches the current's end, or a pin resistance is 0 "
                              "or takes more than the current's end: no divider can hold the tap");
    case TripFault::BeyondParts:
        return QStringLiteral("No resistors from 1 mΩ to 1 TΩ give these supplies with this "
                              "current");
    case TripFault::NoNumber:
        return QStringLiteral("A figure or a condition is no number");
    case TripFault::LimitsCrossed:
        return QStringLiteral("A lowest limit lies above its highest");
    case TripFault::OutsideLimits:
        return QStringLiteral("A wanted supply must lie within its own limits");
    case TripFault::NoHysteresis:
        return QStringLiteral("A hysteresis needs two trips at one tap");
    case TripFault::SupplyMaxBelow:
        return QStringLiteral("The highest supply must reach every wanted supply");
    case TripFault::NoTapMax:
        return QStringLiteral("A tap's absolute maximum must lie above 0");
    // No fault, no message: this falls out of the switch to the empty string.
    case TripFault::None:
        break;
    }
    return {};
}

} // namespace

TripsPage::TripsPage(PageDesk& desk)
    : WindowPage(Page::Trips), sheet_(new QWidget), ui(std::make_unique<Ui::TripsPage>()),
      desk_(desk), settings_(desk.numberSettings()), choices_(desk.choices()),
      binder_(desk.binder()) {
    // The layout makes the sheet the parent of this page, so the page is deleted together with its
    // sheet.
    sheet_->setObjectName(QStringLiteral("TabSheet5"));
    auto* const layout = new QVBoxLayout(sheet_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // Whatever is emitted as summary reaches the desk under this page's name. The lambda holds the
    // desk by reference, so the desk must outlive the page.
    connect(this, &TripsPage::summary, this,
            [&desk](const QString& text) { desk.say(Page::Trips, text); });
}

void TripsPage::make() {
    Choices& choices = choices_;
    ui->setupUi(this);
    // Named before anything else asks for their interfaces: a list is heard with its value.
    for (const auto& [list, caption] :
         {std::pair(ui->TripsStartingPoint, "Start from"), std::pair(ui->Trip1Tap, "Trip 1 tap"),
          std::pair(ui->Trip2Tap, "Trip 2 tap"), std::pair(ui->TripsSeries, "Values")})
        nameListWithItsValue(list, QString::fromUtf8(caption));
    binder_.bindList(ui->TripsSeries, Choices::Kind::Series);
    binder_.bindSetCaption(ui->TripsSeriesCaption, ui->TripsSeries);
    ui->TripsConditions->bind(binder_, ConditionsBox::Scope::Parts, QStringLiteral("Trips"));
    // A new choice of values changes what can be found, so the search starts over. Of the texts
    // only the conditions are heeded here; the page's own fields report through inputsChange().
    connect(&choices, &Choices::changed, this, &TripsPage::start);
    connect(&choices, &Choices::textChanged, this, [this](Choices::Text which) {
        if (Choices::isCondition(which))
            start();
    });
    using Text = Choices::Text;
    // These keys are the ones startFrom() writes its example texts under, so a field added to the
    // page needs its key in both places.
    for (const auto& [field, which] : std::initializer_list<std::pair<QLineEdit*, Text>>{
             {ui->Trip1Supply, Text::Trip1Supply},
             {ui->Trip1Reference, Text::Trip1Reference},
             {ui->Trip1ReferenceTolerance, Text::Trip1Tolerance},
             {ui->Trip1Pin3Min, Text::Trip1Pin3Min},
             {ui->Trip1Pin3Max, Text::Trip1Pin3Max},
             {ui->Trip1Pin4Min, Text::Trip1Pin4Min},
             {ui->Trip1Pin4Max, Text::Trip1Pin4Max},
             {ui->Trip2Supply, Text::Trip2Supply},
             {ui->Trip2Reference, Text::Trip2Reference},
             {ui->Trip2ReferenceTolerance, Text::Trip2Tolerance},
             {ui->Trip2Pin3Min, Text::Trip2Pin3Min},
             {ui->Trip2Pin3Max, Text::Trip2Pin3Max},
             {ui->Trip2Pin4Min, Text::Trip2Pin4Min},
             {ui->Trip2Pin4Max, Text::Trip2Pin4Max},
             {ui->TripsPin3Resistance, Text::TripsPin3},
             {ui->TripsPin4Resistance, Text::TripsPin4},
             {ui->TripsCurrentMin, Text::TripsCurrentMin},
             {ui->TripsCurrentMax, Text::TripsCurrentMax},
             {ui->Trip1Low, Text::Trip1Low},
             {ui->Trip1High, Text::Trip1High},
             {ui->Trip2Low, Text::Trip2Low},
             {ui->Trip2High, Text::Trip2High},
             {ui->TripsHysteresisMin, Text::TripsHysteresisMin},
             {ui->TripsHysteresisMax, Text::TripsHysteresisMax},
             {ui->TripsSupplyMax, Text::TripsSupplyMax},
             {ui->TripsTapMax, Text::TripsTapMax}})
        binder_.bindField(field, which);
    binder_.bindItem(ui->Trip1Tap, Text::Trip1Tap);
    binder_.bindItem(ui->Trip2Tap, Text::Trip2Tap);
    binder_.bindTick(ui->Trip2Wanted, Text::Trip2Wanted);
    binder_.bindItem(ui->TripsStartingPoint, Text::TripsStart);
    // activated comes only from the user's own choice, not from setCurrentIndex(). startFrom() can
    // therefore set the list itself without being called again.
    connect(ui->TripsStartingPoint, &QComboBox::activated, this,
            [this](int index) { startFrom(static_cast<StartingPoint>(index)); });
    // Each trip's fields are named for their trip, as the form names them ("Trip 1 reference in
    // volts"), and for what the trip is for where the starting point says it.
    for (std::size_t trip = 0; trip < tripFields_.size(); ++trip) {
        const QString prefix = QStringLiteral("Trip %1 ").arg(trip + 1);
        for (QLineEdit* const field : findChildren<QLineEdit*>()) {
            // What follows the prefix is kept apart, "reference in volts" for "Trip 1 reference in
            // volts". This must happen before the first nameTrips(), which replaces the accessible
            // names that are read here.
            if (field->accessibleName().startsWith(prefix))
                tripFields_[trip].emplace_back(field, field->accessibleName().mid(prefix.size()));
        }
    }
    // Unlike activated, this signal also comes when code sets the index, so the names follow
    // startFrom() as well.
    connect(ui->TripsStartingPoint, &QComboBox::currentIndexChanged, this, &TripsPage::nameTrips);
    nameTrips();
    for (QLineEdit* const field : findChildren<QLineEdit*>()) {
        // The user's own resistors are no part of the goal, so their change only assesses them
        // again. Every other field changes the goal and goes through inputsChange(), which
        // restarts the search too.
        if (field->objectName().startsWith(QStringLiteral("TripsOwn")))
            connect(field, &QLineEdit::textChanged, this, [this] {
                checkOwn();
                // What the user's own resistors give is the news of their change.
                if (!ownSaid_.isEmpty())
                    emit summary(ownSaid_);
            });
        else
            connect(field, &QLineEdit::textChanged, this, &TripsPage::inputsChange);
    }
    // Heard with Tab after the page's own controls, while a screen reader runs and it holds
    // figures. Qt passes over a label that takes no focus, as this one does until then.
    {
        const Qt::FocusPolicy plain = ui->TripsOwnResult->focusPolicy();
        ui->TripsOwnResult->setFocusPolicy(Qt::TabFocus);
        setTabOrder(ui->TripsUse, ui->TripsKeep);
        setTabOrder(ui->TripsKeep, ui->TripsOwnResult);
        ui->TripsOwnResult->setFocusPolicy(plain);
    }
    for (QComboBox* const tap : {ui->Trip1Tap, ui->Trip2Tap})
        connect(tap, &QComboBox::currentIndexChanged, this, &TripsPage::inputsChange);
    connect(ui->Trip2Wanted, &QCheckBox::toggled, this, [this](bool wanted) {
        // The second trip's fields are switched first, then search and own figures follow the new
        // tick.
        showSecondTrip(wanted);
        inputsChange();
    });
    // start() dereferences search_, so none of the connections above may fire before this point.
    // Of the last two callbacks one goes through say(), which remembers its text for the next time
    // the page is shown, while the other is emitted and forgotten.
    search_ = std::make_unique<Search>(
        Search::Controls{this, ui->TripsMessage, ui->TripsTable, ui->TripsUse, ui->TripsKeep,
                         QStringLiteral("TripsProgress")},
        Search::Kind{[this] { return goal(); }, &TripsPage::search,
                     [this](const Found& found) { return columns(found); },
                     [](const TripDesign& design) {
                         return QString::fromStdU16String(aids::partsText(design.chain));
                     },
                     [this](const TripGoal&) {
                         // Composed only when asked for, from the limits as they stand in the
                         // fields at that moment.
                         return QStringLiteral("No design keeps the current between %1 and %2 mA")
                             .arg(ui->TripsCurrentMin->text(), ui->TripsCurrentMax->text());
                     },
                     [this](const TripGoal& goal, const std::vector<TripDesign>& designs) {
                         return spokenSummary(goal, designs);
                     },
                     [this](int row) { showSpread(row); },
                     [this](const TripDesign& design) { emit designChosen(design); },
                     [this](int row) { keepDesign(desk_, *this, this, row); },
                     [this](const QString& text) { say(text); },
                     [this](const QString& text) { emit summary(text); }});
    // toggled reports changes only, so the fields are matched once by hand to the tick as it
    // stands.
    showSecondTrip(ui->Trip2Wanted->isChecked());
    start();
}

TripsPage::~TripsPage() = default;

void TripsPage::save(Workbook& work) const {
    // Only the own resistors are saved here, being the number fields that make() ties to no key of
    // the choices. A page not built leaves work as it is.
    if (isBuilt())
        work.ownResistors = {ui->TripsOwnR1->text(), ui->TripsOwnR3->text(),
                             ui->TripsOwnR5->text()};
}

void TripsPage::load(const Workbook& work) {
    // Builds the form before its fields are touched. The array below must keep the order in which
    // save() writes the texts.
    build();
    const std::array fields{ui->TripsOwnR1, ui->TripsOwnR3, ui->TripsOwnR5};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(work.ownResistors[i]);
}

// "Trip 1", and what it is for: "Trip 1, start"; followed by what of it is meant: "Trip 1 tap",
// "Trip 1, start, tap".
QString TripsPage::ofTrip(std::size_t trip, const QString& what) const {
    // Without a chosen starting point the index is -1, for which roleOf() gives no role, and the
    // plain form of the name is used.
    const QString role =
        roleOf(static_cast<StartingPoint>(ui->TripsStartingPoint->currentIndex()), trip);
    const QString name = QStringLiteral("Trip %1").arg(trip + 1);
    if (role.isEmpty())
        return what.isEmpty() ? name : name + u' ' + what;
    return name + QStringLiteral(", ") + role +
           (what.isEmpty() ? QString() : QStringLiteral(", ") + what);
}

void TripsPage::nameTrips() {
    for (std::size_t trip = 0; trip < tripFields_.size(); ++trip) {
        // The name is put together from the kept rest each time, never from the current name, so a
        // role chosen earlier does not pile up in it.
        for (const auto& [field, what] : tripFields_[trip])
            renameForScreenReaders(field, ofTrip(trip, what));
    }
    setListCaption(ui->Trip1Tap, ofTrip(0, QStringLiteral("tap")));
    setListCaption(ui->Trip2Tap, ofTrip(1, QStringLiteral("tap")));
    // The box says its trip by its text where there is nothing more to say.
    const QString second = ofTrip(1, {});
    // ofTrip() puts a comma in only where there is a role, so the comma tells "Trip 2, stop" from
    // a bare "Trip 2". In the second case the empty name takes back one given earlier.
    renameForScreenReaders(ui->Trip2Wanted, second.contains(u',') ? second : QString());
}

void TripsPage::startFrom(StartingPoint point) {
    struct Row {
        int tap; // 0: U3, 1: U4
        // Supply and reference are in volts, the tolerance in percent and the pin currents in µA,
        // negative for a current fed in: "-1.2" is 1.2 µA out of the pin. goal() converts them.
        const char *supply, *reference, *tolerance, *pin3Min, *pin3Max, *pin4Min, *pin4Max;
    };
    // Each with limits that its best design meets: the trips' limits ("" for none), the
    // hysteresis, the highest supply and what the taps may reach there.
    struct Limits {
        // In each pair the lowest value comes first, then the highest.
        const char *first[2], *second[2], *hysteresis[2], *supplyMax, *tapMax;
    };
    struct Example {
        Row first;
        std::optional<Row> second;
        // In mA, as the page's fields take them.
        const char *currentMin, *currentMax;
        Limits limits;
    };
    // A regulator's feedback pin at 0.6 V ±1 % drawing up to 50 nA, for 5 V ±4 %; a comparator's
    // window at 1.2 V ±1 % with inputs of ±0.1 µA, under 10.8 V and over 13.2 V, each within
    // what E24 can hold (10 to 11.6 V, 12.4 to 14 V); an enable pin at 1.21 V rising with 1.2 µA fed in and 1.17 V falling with 4.6 µA,
    // on by 10.5 V, never off above 7.5 V, at least 1.5 V apart, the pin below its 8.4 V at a
    // 60 V transient.
    static const Example examples[] = {
        {{1, "5", "0.6", "1", "0", "0", "0", "0.05"},
         std::nullopt,
         "0.02",
         "0.2",
         {{"4.8", "5.2"}, {"", ""}, {"", ""}, "", ""}},
        {{0, "10.8", "1.2", "1", "-0.1", "0.1", "-0.1", "0.1"},
         Row{1, "13.2", "1.2", "1", "-0.1", "0.1", "-0.1", "0.1"},
         "0.005",
         "0.05",
         {{"10", "11.6"}, {"12.4", "14"}, {"", ""}, "", ""}},
        {{1, "10", "1.21", "0", "0", "0", "-1.2", "-1.2"},
         Row{1, "8", "1.17", "0", "0", "0", "-4.6", "-4.6"},
         "0.005",
         "0.1",
         {{"", "10.5"}, {"7.5", ""}, {"1.5", ""}, "60", "8.4"}},
    };
    // The number of the list's item is used as the index without a check, so the list,
    // StartingPoint, these examples and the rows in roleOf() must keep the same order.
    const Example& example = examples[static_cast<int>(point)];
    // Written as the user would type them, each remembered; the runner searches for the last.
    const auto number = [this](const char* text) {
        // An empty text stays empty, which goal() reads as no limit.
        if (*text == 0)
            return QString();
        // The example is read as a number and written again in the user's own number settings. The
        // result of reading is dereferenced unchecked, so each text in the table above must be a
        // valid number.
        return QString::fromStdU16String(valuetext::PlainForm(
            *valuetext::ReadTypedNumber(QString::fromLatin1(text).toStdU16String()), settings_));
    };
    using Text = Choices::Text;
    // The texts go to the choices rather than straight into the widgets. The tap is stored as the
    // text that goal() compares with "U4".
    const auto fill = [&](const Row& row, Text tap,
                          std::initializer_list<std::pair<Text, const char*>> texts) {
        choices_.setText(tap, row.tap == 0 ? QStringLiteral("U3") : QStringLiteral("U4"));
        for (const auto& [which, text] : texts)
            choices_.setText(which, number(text));
    };
    const Row& a = example.first;
    // The current's range belongs to the whole design; it is merely filled in along with the first
    // trip.
    fill(a, Text::Trip1Tap,
         {{Text::Trip1Supply, a.supply},
          {Text::Trip1Reference, a.reference},
          {Text::Trip1Tolerance, a.tolerance},
          {Text::Trip1Pin3Min, a.pin3Min},
          {Text::Trip1Pin3Max, a.pin3Max},
          {Text::Trip1Pin4Min, a.pin4Min},
          {Text::Trip1Pin4Max, a.pin4Max},
          {Text::TripsCurrentMin, example.currentMin},
          {Text::TripsCurrentMax, example.currentMax}});
    // An example with one trip fills the second trip's fields with the first one's figures, so
    // they hold valid numbers if the user ticks that trip later. value_or() returns a copy, which
    // the reference keeps alive.
    const Row& b = example.second.value_or(a);
    fill(b, Text::Trip2Tap,
         {{Text::Trip2Supply, b.supply},
          {Text::Trip2Reference, b.reference},
          {Text::Trip2Tolerance, b.tolerance},
          {Text::Trip2Pin3Min, b.pin3Min},
          {Text::Trip2Pin3Max, b.pin3Max},
          {Text::Trip2Pin4Min, b.pin4Min},
          {Text::Trip2Pin4Max, b.pin4Max}});
    const Limits& limits = example.limits;
    // All eight are written, the empty ones too, so that no limit of an earlier example stays
    // behind: going from the enable pin to the window clears the 60 and the 8.4.
    for (const auto& [which, text] : {std::pair(Text::Trip1Low, limits.first[0]),
                                      std::pair(Text::Trip1High, limits.first[1]),
                                      std::pair(Text::Trip2Low, limits.second[0]),
                                      std::pair(Text::Trip2High, limits.second[1]),
                                      std::pair(Text::TripsHysteresisMin, limits.hysteresis[0]),
                                      std::pair(Text::TripsHysteresisMax, limits.hysteresis[1]),
                                      std::pair(Text::TripsSupplyMax, limits.supplyMax),
                                      std::pair(Text::TripsTapMax, limits.tapMax)})
        choices_.setText(which, number(text));
    // None of the examples has a pin resistance, so what was typed there before is cleared.
    choices_.setText(Text::TripsPin3, {});
    choices_.setText(Text::TripsPin4, {});
    // "1" stands for a set tick and an empty text for none, which is also how goal() tests it.
    choices_.setText(Text::Trip2Wanted, example.second ? QStringLiteral("1") : QString());
    ui->TripsStartingPoint->setCurrentIndex(static_cast<int>(point));
    // Called outright, so that a search runs even if none of the texts above differed from what
    // was there.
    start();
}

// The hysteresis goes with the second trip, since it takes two. The disabled fields keep their
// texts, and goal() looks at the tick, not at whether a field is enabled.
void TripsPage::showSecondTrip(bool wanted) {
    for (QWidget* const field : std::initializer_list<QWidget*>{
             ui->Trip2Tap, ui->Trip2Supply, ui->Trip2Reference, ui->Trip2ReferenceTolerance,
             ui->Trip2Pin3Min, ui->Trip2Pin3Max, ui->Trip2Pin4Min, ui->Trip2Pin4Max,
             ui->Trip2Low, ui->Trip2High, ui->TripsHysteresisMin, ui->TripsHysteresisMax})
        field->setEnabled(wanted);
}

// The own resistors are judged under the goal, so their figures have to follow each change of it
// as well.
void TripsPage::inputsChange() {
    start();
    checkOwn();
}

// Gives either a goal that passed every check or the first message to show. The texts come through
// typed and not from the widgets directly, so that the same code reads the fields as they stand
// and the inputs of a saved Workbook in opened().
std::variant<TripGoal, QString> TripsPage::goal(const ChoiceBinder::TextOf& typed,
                                                const Workbook& texts) const {
    TripGoal goal{0, {}, 0, 0, choices_.valueSet(), {}};
    const auto value = [&typed](const QLineEdit* field,
                                bool needed) -> std::variant<Value, QString> {
        const auto got = typedNumber(typed(field), field->accessibleName());
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        const auto& v = std::get<std::optional<Value>>(got);
        // An empty field is an error only where a value is needed; elsewhere it counts as 0, such
        // as a pin current nobody typed.
        if (!v && needed)
            return QStringLiteral("Enter %1").arg(field->accessibleName());
        return v.value_or(0);
    };
    std::optional<Value> pin3, pin4;
    for (const auto& [field, resistance] :
         {std::pair(ui->TripsPin3Resistance, &pin3), std::pair(ui->TripsPin4Resistance, &pin4)}) {
        // The number is multiplied by 1000 to give ohms: 47 becomes 47000. An empty field leaves
        // the optional unset, which is not the same as a resistance of 0.
        const auto got = typedNumber(typed(field), field->accessibleName());
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        if (const auto& v = std::get<std::optional<Value>>(got))
            *resistance = *v * 1000;
    }
    // A limit left empty is none.
    const auto limit =
        [&typed](const QLineEdit* field) -> std::variant<std::optional<Value>, QString> {
        // The optional is handed on as it is, so a typed 0 remains a limit, while value() would
        // turn an empty field into 0.
        return typedNumber(typed(field), field->accessibleName());
    };
    struct Fields {
        QComboBox* tap;
        QLineEdit *supply, *reference, *tolerance, *pin3Min, *pin3Max, *pin4Min, *pin4Max;
        QLineEdit *low, *high;
    };
    std::vector<Fields> rows{{ui->Trip1Tap, ui->Trip1Supply, ui->Trip1Reference,
                              ui->Trip1ReferenceTolerance, ui->Trip1Pin3Min, ui->Trip1Pin3Max,
                              ui->Trip1Pin4Min, ui->Trip1Pin4Max, ui->Trip1Low, ui->Trip1High}};
    // Without the tick the second trip's fields are not read at all, so a wrong text left in one
    // of them causes no message.
    if (!typed(ui->Trip2Wanted).isEmpty())
        rows.push_back({ui->Trip2Tap, ui->Trip2Supply, ui->Trip2Reference,
                        ui->Trip2ReferenceTolerance, ui->Trip2Pin3Min, ui->Trip2Pin3Max,
                        ui->Trip2Pin4Min, ui->Trip2Pin4Max, ui->Trip2Low, ui->Trip2High});
    for (const Fields& row : rows) {
        std::array<Value, 7> v{};
        // The positions matter below: 0 is the supply, 1 the reference, 2 the tolerance, 3 and 4
        // the currents at U3, 5 and 6 those at U4.
        const QLineEdit* fields[] = {row.supply,  row.reference, row.tolerance, row.pin3Min,
                                     row.pin3Max, row.pin4Min,   row.pin4Max};
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Supply and reference must be there; the tolerance and the pin currents may be left
            // empty and are then 0.
            const auto got = value(fields[i], i < 2);
            if (const auto* message = std::get_if<QString>(&got))
                return *message;
            v[i] = std::get<Value>(got);
        }
        // A tolerance is a spread either side: a negative one is a typing slip, not ±1 %.
        if (v[2] < 0)
            return QStringLiteral("A reference's tolerance must lie from 0 to below 50 %");
        // Percent to a fraction: 1 gives 0.01, and a reference of 1.2 V then runs from 1.188 to
        // 1.212 V.
        const Value spread = v[2] / 100;
        const Value nominal = v[1];
        const Value low = nominal * (1 - spread), high = nominal * (1 + spread);
        // The ends are sorted because a negative reference turns them round: for -1.2 V at 1 % the
        // first product is -1.188 and the second -1.212. The currents go from µA to A, so 0.05
        // becomes 0.00000005. Every tap text other than "U4" means tap 3.
        circuits::WantedTrip wanted{{typed(row.tap) == u"U4" ? 4 : 3,
                                     {nominal, std::min(low, high), std::max(low, high)},
                                     {pin3, v[3] / 1000000, v[4] / 1000000},
                                     {pin4, v[5] / 1000000, v[6] / 1000000}},
                                    v[0]};
        // A lowest and a highest current typed the wrong way round are exchanged without a
        // message: 0.1 and -0.1 become -0.1 to 0.1. Crossed limits are not exchanged.
        for (circuits::Load* load : {&wanted.trip.load3, &wanted.trip.load4}) {
            if (load->currentMin > load->currentMax)
                std::swap(load->currentMin, load->currentMax);
        }
        for (const auto& [field, end] : {std::pair(row.low, &wanted.low),
                                         std::pair(row.high, &wanted.high)}) {
            const auto got = limit(field);
            if (const auto* message = std::get_if<QString>(&got))
                return *message;
            *end = std::get<std::optional<Value>>(got);
        }
        goal.trips.push_back(wanted);
    }
    std::array<std::optional<Value>, 4> extras;
    // By position: the hysteresis' lowest and highest, the highest supply, and what the taps may
    // reach.
    const QLineEdit* const extraFields[] = {ui->TripsHysteresisMin, ui->TripsHysteresisMax,
                                            ui->TripsSupplyMax, ui->TripsTapMax};
    for (std::size_t i = 0; i < extras.size(); ++i) {
        // The hysteresis is that of the second trip: none without it.
        if (i < 2 && typed(ui->Trip2Wanted).isEmpty())
            continue;
        const auto got = limit(extraFields[i]);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        extras[i] = std::get<std::optional<Value>>(got);
    }
    // With only one end typed the other is open: a lowest of 1.5 gives 1.5 to infinity. With both
    // empty there is no hysteresis limit at all, which hasLimits() relies on.
    if (extras[0] || extras[1])
        goal.hysteresis = circuits::Span{extras[0].value_or(-std::numeric_limits<Value>::infinity()),
                                         extras[1].value_or(std::numeric_limits<Value>::infinity())};
    goal.supplyMax = extras[2];
    goal.tapMax = extras[3];
    // Both ends are needed and go from mA to A: 0.02 becomes 0.00002.
    for (const auto& [field, end] : {std::pair(ui->TripsCurrentMin, &goal.currentMin),
                                     std::pair(ui->TripsCurrentMax, &goal.currentMax)}) {
        const auto got = value(field, true);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        *end = std::get<Value>(got) / 1000;
    }
    // The supply is what is sought and the pins are the trips' own: of the conditions, only the
    // parts' count here.
    const auto conditions = choices_.partConditions(texts);
    // On a wrong condition the variant holds which text is at fault, from which the message is
    // made; otherwise it holds the conditions themselves.
    if (const auto* wrong = std::get_if<Choices::Text>(&conditions))
        return ConditionsBox::fault(*wrong);
    goal.conditions = std::get<circuits::Conditions>(conditions);
    // The last check, as it looks at the trips, limits and conditions together and so needs the
    // finished goal.
    if (const TripFault fault = circuits::CheckTrips(goal); fault != TripFault::None)
        return why(fault);
    return goal;
}

// Works from its arguments alone and touches no field of the page; a stop is asked for through the
// token.
std::vector<TripDesign> TripsPage::search(const TripGoal& goal, std::stop_token stop,
                                          circuits::Progress& progress) {
    return circuits::DesignTrips(goal, DesignCount, stop, &progress);
}

std::variant<KeptFigures, QString> TripsPage::opened(const Workbook& inputs, int row) const {
    // The goal is built from the saved inputs and not from what the page's fields hold now. Either
    // that goal's message or the design in the wanted row comes back.
    const auto found = search_->resultAt(goal(binder_.textsIn(inputs), inputs), row);
    if (const auto* message = std::get_if<QString>(&found))
        return *message;
    const auto& [kept, design] = std::get<0>(found);
    QStringList windows;
    // Each window is told against the supply its own trip wanted, so design and goal are walked
    // with one index.
    for (std::size_t trip = 0; trip < design.window.size(); ++trip)
        windows << QStringLiteral("Trip %1 ").arg(trip + 1) +
                       QString::fromStdU16String(aids::windowText(
                           design.window[trip], kept.trips[trip].supply, settings_));
    // The single design is wrapped as a search result of one row, so that columns() can serve here
    // too and row 0 is the one to take.
    const Found alone = std::make_shared<const std::pair<TripGoal, std::vector<TripDesign>>>(
        kept, std::vector<TripDesign>{design});
    return KeptFigures{design.chain,
                       design.power,
                       false,
                       windows.join(QStringLiteral("; ")),
                       shownRow(columns(alone), 0),
                       QString::fromStdU16String(aids::conditionsText(kept.conditions, settings_))};
}

void TripsPage::showKept(int row) {
    search_->showOnceSearched(row);
}

void TripsPage::start() {
    search_->restart();
}

std::vector<ResultColumn> TripsPage::columns(const Found& found) const {
    std::vector<ResultColumn> columns;
    for (const TripColumn* column : columnsFor(found->first)) {
        // Both functions capture found by value: the shared pointer keeps goal and designs alive
        // for as long as a column exists, even after a newer search has replaced them. The row is
        // not checked and must be one of the designs'.
        const auto cell = [found, this](auto text) {
            return [found, text, this](int row) {
                return QString::fromStdU16String(
                    text(found->second[static_cast<std::size_t>(row)], found->first, settings_));
            };
        };
        std::function<bool(int)> warned;
        // The function stays empty for a column without a test. The test is copied out of the
        // column, together with the shared result.
        if (column->warned)
            warned = [found, test = column->warned](int row) {
                return test(found->second[static_cast<std::size_t>(row)]);
            };
        const QString header = QString::fromUtf8(column->header);
        // A trip's columns are said with what the trip is for: "Trip 1, start, guaranteed".
        const bool ofATrip = header.startsWith(QStringLiteral("Trip "));
        // The sixth character is the trip's number and the rest starts at the eighth: "Trip 2
        // guaranteed" gives index 1 and "guaranteed". For a bare "Trip 1" mid(7) lies past the end
        // and gives an empty text, so only the name is said.
        columns.push_back(
            {header, copiedHeader(*column), cell(column->shown), cell(column->copied),
             ofATrip ? ofTrip(static_cast<std::size_t>(header[5].digitValue() - 1), header.mid(7))
                     : QString(),
             warned});
    }
    return columns;
}

// What the user hears of the search: the best design and, for each trip, its supply and the window
// it is guaranteed to stay in, which is what a changed condition changes. "10 designs, best 110k,
// 15k: Trip 1 5.0028 volts, guaranteed 4.8637 to 5.1453 volts, plus or minus 2.91 percent"
QString TripsPage::spokenSummary(const TripGoal& goal,
                                 const std::vector<TripDesign>& designs) const {
    // The first design is spoken of as the best one. There has to be one, as front() of an empty
    // list is undefined.
    const TripDesign& best = designs.front();
    QStringList trips;
    for (std::size_t t = 0; t < best.supply.size(); ++t)
        trips << QStringLiteral("%1 %2, guaranteed %3")
                     .arg(ofTrip(t, {}), spoken::quantity(best.supply[t], u"V", settings_),
                          spoken::words(QString::fromStdU16String(
                              aids::windowText(best.window[t], goal.trips[t].supply, settings_))));
    // A single design is announced without "best", there being nothing to compare it with. The
    // margin is added at the end only where the goal has limits, as its column is.
    return (designs.size() == 1 ? QStringLiteral("1 design, ")
                                : QStringLiteral("%1 designs, best ").arg(designs.size())) +
           QString::fromStdU16String(aids::partsText(best.chain)) + QStringLiteral(": ") +
           trips.join(QStringLiteral("; ")) +
           (hasLimits(goal)
                ? QStringLiteral("; ") +
                      spoken::words(QString::fromStdU16String(marginShown(best, goal, settings_)))
                : QString());
}

// The text is remembered even while the page is hidden, so that showEvent() can repeat it when the
// user turns to the page.
void TripsPage::say(const QString& text) {
    said_ = text;
    emit summary(text);
}

void TripsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the turn itself, which the window says first.
    QTimer::singleShot(0, this, [this] {
        // The event loop has run in between, so the page may be hidden again by now. With this as
        // the timer's context, nothing is called once the page is gone.
        if (isVisible() && !said_.isEmpty())
            emit summary(said_);
    });
}

// The chosen design's trips, what each cause moves them by.
void TripsPage::showSpread(int row) {
    // The goal belonging to the designs in the table is used, not the fields, which may have been
    // changed since the search.
    const auto& shown = search_->shown();
    const auto& shownGoal = search_->shownGoal();
    // Covers a negative row, a row beyond the designs and the time before there is a goal; the
    // text is then emptied rather than left from an earlier row.
    if (row < 0 || row >= static_cast<int>(shown.size()) || !shownGoal) {
        ui->TripsSpread->clear();
        return;
    }
    const TripDesign& design = shown[static_cast<std::size_t>(row)];
    QStringList lines;
    for (std::size_t t = 0; t < design.supply.size(); ++t) {
        const auto spread = circuits::TripSpreadByCause(design.chain, shownGoal->trips[t].trip,
                                                        shownGoal->conditions);
        // A trip whose spread cannot be computed is left out, and the other one is still shown.
        if (!spread)
            continue;
        // Counts on from the character 1, so the index 0 gives "Trip 1"; this holds for single
        // digits only, which two trips never exceed.
        const std::u16string name = u"Trip " + std::u16string(1, char16_t(u'1' + t));
        lines << QString::fromStdU16String(aids::spreadText(name, design.window[t],
                                                            design.supply[t],
                                                            {{u"reference", spread->reference},
                                                             {u"resistors", spread->parts},
                                                             {u"pin currents", spread->pins}},
                                                            settings_));
    }
    ui->TripsSpread->setText(lines.join(QStringLiteral("; ")));
}

// The figures for the eye, and with their caption in words for a screen reader: "Your
// resistors: Trip 1 4.9821 volts (minus 0.36 percent), guaranteed …".
void TripsPage::showOwn(const QString& figures, const QString& said) {
    ui->TripsOwnResult->setValue(figures);
    const QString caption = ui->TripsOwnCaption->text();
    // Without figures nothing is kept to say, and the handler in make() then emits no summary. A
    // text in said takes the place of the words made from the figures.
    ownSaid_ = figures.isEmpty()
                   ? QString()
                   : caption + u' ' + (said.isEmpty() ? spoken::words(figures) : said);
    // With no figures the label is named by its caption without the last character, the colon.
    renameForScreenReaders(ui->TripsOwnResult, figures.isEmpty() ? caption.chopped(1) : ownSaid_);
}

// The figures of the resistors the user typed, under the goal as it stands.
void TripsPage::checkOwn() {
    // Fetched first, because the name goal stands for a pointer further down and hides the method
    // there.
    const auto wanted = goal();
    std::array<Value, 3> R{};
    bool given = false;
    for (std::size_t i = 0; i < R.size(); ++i) {
        const QLineEdit* field = std::array{ui->TripsOwnR1, ui->TripsOwnR3, ui->TripsOwnR5}[i];
        // The text is cleaned before it is judged, and a field with nothing left counts as empty;
        // its place in R stays 0.
        const std::u16string text = valuetext::CleanValueText(field->text().toStdU16String());
        if (text.empty())
            continue;
        // Reported before the goal is looked at, so a wrong resistor is named even while the goal
        // itself has a fault.
        if (!valuetext::ReadsAsResistor(text)) {
            showOwn(QStringLiteral("%1 is no resistance").arg(field->accessibleName()));
            return;
        }
        R[i] = valuetext::GetR(text);
        given = true;
    }
    const auto* goal = std::get_if<TripGoal>(&wanted);
    // With no resistor typed, or without a valid goal, the result is emptied. The goal's own
    // message is not repeated here.
    if (!given || !goal) {
        showOwn({});
        return;
    }
    // An empty field the goal's taps need is no 0 Ω: the figures would be of another divider.
    const Asked uses = asked(*goal);
    // R1 is needed in each case, R3 only for a trip at U3 and R5 only for one at U4.
    for (const auto& [field, needed] :
         {std::pair(ui->TripsOwnR1, true), std::pair(ui->TripsOwnR3, uses.R3),
          std::pair(ui->TripsOwnR5, uses.R5)}) {
        if (needed && valuetext::CleanValueText(field->text().toStdU16String()).empty()) {
            showOwn(QStringLiteral("%1 is empty").arg(field->accessibleName()));
            return;
        }
    }
    // R2 and R4 are 0, as the page deals with R1, R3 and R5 only. With 110k and 15k typed for a
    // trip at U4, the chain has 110000, 0 and 15000 ohms there. An R3 typed without being needed
    // still counts.
    const circuits::Chain chain{0, goal->U2, R[0], 0, R[1], 0, R[2]};
    const auto design = circuits::AssessTrips(chain, *goal);
    if (!design) {
        showOwn(QStringLiteral("No supply puts the tap at its reference"));
        return;
    }
    // Every figure a design's row gives, by its column's header; a trip's said with what the trip
    // is for.
    QStringList shown, said;
    // The same columns as in the table, so the own figures can be compared with a design's row one
    // by one.
    for (const TripColumn* column : columnsFor(*goal)) {
        const QString header = QString::fromUtf8(column->header);
        // The length keeps "Ratio" in, which starts with the same letter.
        if (header.size() == 2 && header.startsWith(u'R'))
            continue; // the user's own resistors
        const QString text = QString::fromStdU16String(column->shown(*design, *goal, settings_));
        shown << header + QStringLiteral(" ") + text;
        // A trip's header is split as in columns(), so it is heard with its role; the others are
        // only put in lower case, as they stand within a sentence.
        const QString heard =
            header.startsWith(QStringLiteral("Trip "))
                ? ofTrip(static_cast<std::size_t>(header[5].digitValue() - 1), header.mid(7))
                : header.toLower();
        said << heard + QStringLiteral(" ") + spoken::words(text);
    }
    // Both lists have the same figures in the same order, one for the eye and one to be heard;
    // showOwn() also keeps the second for the summary.
    showOwn(shown.join(QStringLiteral("; ")), said.join(QStringLiteral("; ")));
}
