// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignPage.h"

#include "Accessibility.h"
#include "ChoiceBinder.h"
#include "Choices.h"
#include "ConditionsBox.h"
#include "DesignAids.h"
#include "FieldAccess.h"
#include "KeepDesign.h"
#include "PageDesk.h"
#include "Spoken.h"
#include "ui_DesignPage.h"

#include <QHeaderView>
#include <QVBoxLayout>

using circuits::GoalFault;
using valuetext::Value;

namespace {

// Passed as the count to both the trimmed and the fixed search, so the two kinds ask for equally
// many designs.
constexpr std::size_t DesignCount = 10;

// What a search asked for, which decides the columns its designs need.
struct Asked {
    // columns() fills these by position, and as they are all bool, a changed order here would
    // still compile and show the wrong columns. trimmed stands for an adjustment above 0, U3 and
    // U4 for a wanted value being given, and limited for what aids::hasLimits says of the goal.
    bool trimmed, U3, U4, limited;
};

// The designs' table, defined once by its columns: the header, which searches need the column,
// and a design's cell. The view, a screen reader's cells and rows, and the header row all come
// from here; a column a search does not need is not there at all, so a screen reader counts only
// what is shown.
struct DesignColumn {
    const char* header;
    // Must be set in each entry, as columns() calls it without a test for null.
    bool (*needed)(const Asked&);
    // Null marks a resistor column: cellOf() then takes its text from the row's resistors instead
    // of from a member of its own.
    std::u16string aids::DesignRow::*cell;
    // Read only when cell is null. The entries R1 to R5 use 0 to 4, so a row must hold at least
    // five resistor texts, R1 first.
    std::size_t resistor = 0; // where cell is resistors: which one
};

// Lets a column that needs no condition go through the same call as the others, so columns() has
// no special case.
bool always(const Asked&) {
    return true;
}
bool trimmed(const Asked& asked) {
    return asked.trimmed;
}
bool wantsU3(const Asked& asked) {
    return asked.U3;
}
bool wantsU4(const Asked& asked) {
    return asked.U4;
}
bool limited(const Asked& asked) {
    return asked.limited;
}

// The order here is the order on the screen. A search for U3 alone, with fixed resistors and no
// limits, shows R1, R3, R5, U3, U3 guaranteed, U4, Current and Peak power. The table must live as
// long as the program: the cells' functions that columns() makes keep references to its entries.
const DesignColumn DesignColumns[] = {
    {"R1", always, nullptr, 0},
    {"R2", trimmed, nullptr, 1},
    {"R3", always, nullptr, 2},
    {"R4", trimmed, nullptr, 3},
    {"R5", always, nullptr, 4},
    // How a design meets its limits first, beside its parts.
    {"Margin", limited, &aids::DesignRow::margin},
    {"Set to", trimmed, &aids::DesignRow::settings},
    {"U3", always, &aids::DesignRow::U3},
    {"U3 guaranteed", wantsU3, &aids::DesignRow::windowU3},
    {"U4", always, &aids::DesignRow::U4},
    {"U4 guaranteed", wantsU4, &aids::DesignRow::windowU4},
    {"Current", always, &aids::DesignRow::current},
    {"Peak power", always, &aids::DesignRow::power},
};

// The result refers into row and is valid only while row lives; columns() sees to that by sharing
// the rows' texts with the functions that read them.
const std::u16string& cellOf(const DesignColumn& column, const aids::DesignRow& row) {
    return column.cell ? row.*column.cell : row.resistors[column.resistor];
}

// Words a fault for the user. bothTaps matters to U3OutOfReach alone: with U4 wanted as well, U4
// is the lower bound of U3, otherwise 0 is. There is no default case, so a compiler that checks
// switches can point out a fault without words.
QString why(GoalFault fault, bool bothTaps) {
    switch (fault) {
    case GoalFault::NoTap:
        return QStringLiteral("Enter a wanted U3, a wanted U4 or both");
    case GoalFault::NoSupply:
        return QStringLiteral("U1 and U2 must differ");
    case GoalFault::NoCurrentRange:
        return QStringLiteral("The current must run from above 0 up to at least its start");
    case GoalFault::U3OutOfReach:
        return bothTaps ? QStringLiteral("U3 must lie between U4 and U1 − U2")
                        : QStringLiteral("U3 must lie between 0 and U1 − U2");
    case GoalFault::U4OutOfReach:
        return QStringLiteral("U4 must lie between 0 and U1 − U2");
    case GoalFault::NoGuarantee:
        return QStringLiteral("With a spread of 100 % or more nothing is guaranteed");
    case GoalFault::LoadTooHeavy:
        return QStringLiteral("At the wanted taps the loads draw the current's end or more: no "
                              "divider can feed them");
    case GoalFault::BeyondParts:
        return QStringLiteral("No resistors from 1 mΩ to 1 TΩ give these taps with this current");
    case GoalFault::NoNumber:
        return QStringLiteral("A condition is no number");
    case GoalFault::LimitWithoutTap:
        return QStringLiteral("A tap with limits needs its wanted value");
    case GoalFault::LimitsCrossed:
        return QStringLiteral("A tap's lowest limit lies above its highest");
    case GoalFault::OutsideLimits:
        return QStringLiteral("A wanted tap must lie within its own limits");
    // goal() does not ask for words when there is no fault, so the empty text below never reaches
    // the user from there.
    case GoalFault::None:
        break;
    }
    return {};
}

} // namespace

// Makes just the sheet and puts the page in it. The form's controls and search_ come with make(),
// so whatever uses them, such as start(), showKept() and opened(), needs make() to have run.
DesignPage::DesignPage(PageDesk& desk)
    : WindowPage(Page::Design), sheet_(new QWidget), ui(std::make_unique<Ui::DesignPage>()),
      desk_(desk), settings_(desk.numberSettings()), choices_(desk.choices()),
      binder_(desk.binder()) {
    sheet_->setObjectName(QStringLiteral("TabSheet4"));
    auto* const layout = new QVBoxLayout(sheet_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the page to the layout makes it a child of the sheet, so Qt destroys the page
    // together with the sheet.
    layout->addWidget(this);
    // The lambda keeps a reference to the desk, which must therefore outlive the page; with the
    // page as context, the connection ends when the page does.
    connect(this, &DesignPage::summary, this,
            [&desk](const QString& text) { desk.say(Page::Design, text); });
}

// The order counts: setupUi() creates the controls the rest works on, the bindings come before the
// connections that start searches, and search_ must exist before the first start(). Nothing
// between those connections and the making of search_ may change a choice, since start() uses
// search_ at once.
void DesignPage::make() {
    Choices& choices = choices_;
    ui->setupUi(this);
    // Screen readers name a field by its caption before its own name; the fields' names say
    // their units in words ("U1 in volts", not "U1 left paren V right paren").
    for (QLabel* const caption : findChildren<QLabel*>()) {
        // The caption is parted only from a line edit that has a name of its own. Lists, and
        // fields without such a name, keep their caption, as it is what names them. A caption
        // without a buddy also has no shortcut key to its field.
        if (caption->buddy() && qobject_cast<QLineEdit*>(caption->buddy()) &&
            !caption->buddy()->accessibleName().isEmpty())
            caption->setBuddy(nullptr);
    }
    for (const auto& [list, caption] : {std::pair(ui->DesignSeries, "Standard series"),
                                        std::pair(ui->DesignTrimmers, "Trimmers")})
        nameListWithItsValue(list, QString::fromUtf8(caption));
    ui->DesignConditions->bind(binder_, ConditionsBox::Scope::Divider);
    // The conditions beside the goal, then the designs.
    std::vector<QWidget*> order = ui->DesignConditions->tabStops();
    // The trimmers' list goes before the conditions' own stops; the table and its two buttons
    // follow them.
    order.insert(order.begin(), ui->DesignTrimmers);
    order.push_back(ui->DesignTable);
    order.push_back(ui->DesignUse);
    order.push_back(ui->DesignKeep);
    // Each call puts one control behind another, so the chain has to be built from front to back.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    binder_.bindList(ui->DesignSeries, Choices::Kind::Series);
    binder_.bindSetCaption(ui->DesignSeriesCaption, ui->DesignSeries);
    binder_.bindList(ui->DesignTrimmers, Choices::Kind::Trimmers);
    using Text = Choices::Text;
    // Each field is paired with the text it stands for among the shared choices. The pairs all
    // have the same types, so a field beside the wrong text would compile and mix up two inputs.
    for (const auto& [field, which] :
         {std::pair(ui->DesignU1, Text::GoalU1), std::pair(ui->DesignU2, Text::GoalU2),
          std::pair(ui->DesignU3, Text::GoalU3), std::pair(ui->DesignU4, Text::GoalU4),
          std::pair(ui->DesignCurrentMin, Text::GoalCurrentMin),
          std::pair(ui->DesignCurrentMax, Text::GoalCurrentMax),
          std::pair(ui->DesignU3Low, Text::GoalU3Low), std::pair(ui->DesignU3High, Text::GoalU3High),
          std::pair(ui->DesignU4Low, Text::GoalU4Low), std::pair(ui->DesignU4High, Text::GoalU4High)})
        binder_.bindField(field, which);
    connect(&choices, &Choices::changed, this, &DesignPage::start);
    // The goal's own fields start the search themselves.
    connect(&choices, &Choices::textChanged, this, [this](Choices::Text which) {
        // A goal text let through here as well could restart the search twice for one edit, since
        // inputsChange() already does it.
        if (Choices::isCondition(which))
            start();
    });
    QHeaderView* const header = ui->DesignTable->horizontalHeader();
    // Measured in the header's own font, so the narrowest section grows with the font.
    header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(QStringLiteral("0000k")));
    // Goes out through the summary signal, which the constructor has connected to the desk's
    // say().
    const auto say = [this](const QString& text) { emit summary(text); };
    // The skeleton runs the search and calls back for what is particular to dividers: reading the
    // goal, searching, the columns and the words. The arguments go by position. The callbacks use
    // the page and its controls; search_ is the last member declared, so it is destroyed first,
    // while these still exist.
    search_ = std::make_unique<Search>(
        Search::Controls{this, ui->DesignMessage, ui->DesignTable, ui->DesignUse, ui->DesignKeep,
                         QStringLiteral("DesignProgress")},
        Search::Kind{[this] { return goal(&ChoiceBinder::shownText, choices_.work()); },
                     &DesignPage::search, [this](const Found& found) { return columns(found); },
                     [](const circuits::Design& design) {
                         return QString::fromStdU16String(aids::partsText(design.chain));
                     },
                     [this](const Goal& goal) { return noneFound(goal); },
                     [this](const Goal& goal, const std::vector<circuits::Design>& designs) {
                         return spokenSummary(goal.goal, designs);
                     },
                     [this](int row) { showSpread(row); },
                     [this](const circuits::Design& design) { emit designChosen(design); },
                     [this](int row) { keepDesign(desk_, *this, this, row); }, say, say});
    // The first search uses the inputs the fields already hold, without waiting for an edit.
    start();
}

// Defined here because the unique_ptr needs the complete Ui::DesignPage to delete it, and the
// header only declares that class.
DesignPage::~DesignPage() = default;

void DesignPage::focusConditions() {
    ui->DesignConditions->focusFirst();
}

// Which field changed does not matter: a restart reads the whole goal anew.
void DesignPage::inputsChange() {
    start();
}

// Static and fed by its arguments alone, so it touches no control and can run off the GUI thread.
// A trim of 0 means fixed resistors and goes to DesignDivider; anything above 0 goes to
// DesignTrimmedDivider with that adjustment.
std::vector<circuits::Design> DesignPage::search(const Goal& goal, std::stop_token stop,
                                                 circuits::Progress& progress) {
    return goal.trim > 0
               ? circuits::DesignTrimmedDivider(goal.goal, goal.trim, DesignCount, stop, &progress)
               : circuits::DesignDivider(goal.goal, DesignCount, stop, &progress);
}

// Reads the fields in the order of the table below, then the conditions, then checks the goal as a
// whole; the first fault found is the one returned. typed decides whether a field's text comes
// from the screen or from a kept workbook, so both go through the same checks.
std::variant<DesignPage::Goal, QString> DesignPage::goal(const ChoiceBinder::TextOf& typed,
                                                         const Workbook& texts) const {
    circuits::DesignGoal goal{0, 0, {}, {}, 0, 0, choices_.valueSet(), {}};
    const struct {
        const QLineEdit* field;
        const char* name;
        // Where an optional entry goes in the goal. Null for the four needed ones, which are taken
        // from values by their index after the loop.
        std::optional<Value>* value;
        bool needed;
    } fields[] = {{ui->DesignU1, "U1", nullptr, true},
                  {ui->DesignU2, "U2", nullptr, true},
                  {ui->DesignU3, "U3", &goal.U3, false},
                  {ui->DesignU4, "U4", &goal.U4, false},
                  {ui->DesignCurrentMin, "The current's start", nullptr, true},
                  {ui->DesignCurrentMax, "The current's end", nullptr, true},
                  {ui->DesignU3Low, "U3's lowest limit", &goal.U3low, false},
                  {ui->DesignU3High, "U3's highest limit", &goal.U3high, false},
                  {ui->DesignU4Low, "U4's lowest limit", &goal.U4low, false},
                  {ui->DesignU4High, "U4's highest limit", &goal.U4high, false}};
    // Sized by the table, but the indices 0, 1, 4 and 5 used below are tied to its order: a row
    // inserted among the first six needs them changed too.
    std::array<Value, std::size(fields)> values{};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const QString name = QString::fromLatin1(fields[i].name);
        const auto got = typedNumber(typed(fields[i].field), name);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        const auto& value = std::get<std::optional<Value>>(got);
        // A name that starts with U keeps its capital, as in "Enter U1"; any other is lowered to
        // fit the sentence, as in "Enter the current's start".
        if (fields[i].needed && !value)
            return QStringLiteral("Enter %1").arg(name.startsWith(u'U') ? name : name.toLower());
        // Copies the optional itself, so an empty field stays "not wanted" and is not taken for a
        // wanted 0.
        if (fields[i].value)
            *fields[i].value = value;
        // The 0 for an empty field is never used as a number: the entries read from values are the
        // needed ones, and an empty one of those has already returned.
        values[i] = value.value_or(0);
    }
    goal.U1 = values[0];
    goal.U2 = values[1];
    // The fields are in mA and the goal in A: a typed 2 becomes 0.002.
    goal.currentMin = values[4] / Value(1000);
    goal.currentMax = values[5] / Value(1000);
    const auto conditions = choices_.conditions(texts);
    // Holding a Choices::Text means that this condition is wrong; the box words the fault.
    if (const auto* wrong = std::get_if<Choices::Text>(&conditions))
        return ConditionsBox::fault(*wrong);
    goal.conditions = std::get<circuits::Conditions>(conditions);
    // Comes last because it weighs the values against each other and so needs the goal filled in.
    if (const GoalFault fault = circuits::CheckGoal(goal); fault != GoalFault::None)
        return why(fault, goal.U3 && goal.U4);
    return Goal{goal, choices_.trimmers()};
}

// Gives a kept design's figures without touching the fields on the screen. A message from reading
// the goal or from finding the row is returned in place of the figures.
std::variant<KeptFigures, QString> DesignPage::opened(const Workbook& inputs, int row) const {
    const auto found = search_->resultAt(goal(binder_.textsIn(inputs), inputs), row);
    if (const auto* message = std::get_if<QString>(&found))
        return *message;
    const auto& [kept, design] = std::get<0>(found);
    QStringList windows;
    for (const auto& [name, window, wantedTap] :
         {std::tuple("U3", design.window.U3, kept.goal.U3),
          std::tuple("U4", design.window.U4, kept.goal.U4)}) {
        // A tap nobody asked for has no guaranteed window to name, so with U3 alone the text has
        // one part and no separator.
        if (wantedTap)
            windows << QLatin1String(name) + u' ' +
                           QString::fromStdU16String(
                               aids::windowText(window, wantedTap, settings_));
    }
    // Wraps the one design as a result of its own so that columns() can serve it like a whole
    // search. It is the only row there, which is why shownRow() is asked for row 0 and not for
    // row.
    const Found alone = std::make_shared<const std::pair<Goal, std::vector<circuits::Design>>>(
        kept, std::vector<circuits::Design>{design});
    return KeptFigures{
        design.chain,
        design.power,
        design.trimming.has_value(),
        windows.join(QStringLiteral("; ")),
        shownRow(columns(alone), 0),
        QString::fromStdU16String(aids::conditionsText(kept.goal.conditions, settings_))};
}

void DesignPage::showKept(int row) {
    search_->showOnceSearched(row);
}

void DesignPage::start() {
    search_->restart();
}

// Gives the table's columns first, then those meant for copying. The functions in them share
// ownership of what they read, so the columns stay usable after this call and after a newer search
// has replaced the result.
std::vector<ResultColumn> DesignPage::columns(const Found& found) const {
    const auto& [goal, designs] = *found;
    const Asked asked{goal.trim > 0, goal.goal.U3.has_value(), goal.goal.U4.has_value(),
                      aids::hasLimits(goal.goal)};
    // Each design's texts are worked out once and shared by the shown columns; entry i belongs to
    // design i, so both must keep the same order.
    auto texts = std::make_shared<std::vector<aids::DesignRow>>();
    for (const circuits::Design& design : designs)
        texts->push_back(aids::designRow(design, goal.goal, settings_));
    // Holds found by value: that copy of the shared pointer keeps the designs alive for the
    // references returned.
    const auto design = [found](int row) -> const circuits::Design& {
        return found->second[static_cast<std::size_t>(row)];
    };
    std::vector<ResultColumn> columns;
    for (const DesignColumn& column : DesignColumns) {
        if (!column.needed(asked))
            continue;
        const QString header = QString::fromUtf8(column.header);
        std::function<bool(int)> warned;
        // Only the margin column can warn: a margin of -0.01 is marked, one of exactly 0 is not.
        // For the other columns the function stays empty.
        if (column.cell == &aids::DesignRow::margin)
            warned = [design](int row) { return design(row).margin < 0; };
        columns.push_back({header,
                           header,
                           [texts, &column](int row) {
                               return QString::fromStdU16String(
                                   cellOf(column, (*texts)[static_cast<std::size_t>(row)]));
                           },
                           {},
                           {},
                           warned});
    }
    // These have a function for the copy but none for the view, the reverse of the columns above.
    // The loop variable is not const so that the cell's function can be moved out.
    for (aids::CopiedColumn& copied : aids::designCopy(goal.goal, settings_))
        columns.push_back({{},
                           QString::fromStdU16String(copied.header),
                           {},
                           [design, cell = std::move(copied.cell)](int row) {
                               return QString::fromStdU16String(cell(design(row)));
                           }});
    return columns;
}

QString DesignPage::noneFound(const Goal& goal) const {
    // Quoted from the fields, as the user writes it in mA; the goal holds the current in A.
    const QString range = QStringLiteral("between %1 and %2 mA")
                              .arg(ui->DesignCurrentMin->text(), ui->DesignCurrentMax->text());
    // Passing both texts to one arg() call fills them in a single pass, so a % within the
    // trimmers' text is not taken for a place marker.
    return goal.trim > 0 ? QStringLiteral("No design with trimmers of %1 keeps the current %2 over "
                                          "their travel and trims under the conditions")
                               .arg(ui->DesignTrimmers->currentText(), range)
                         : QStringLiteral("No design keeps the current %1").arg(range);
}

// What the user hears of the search: the best design and, for each wanted tap, where it lies and
// the window it is guaranteed to stay in, which is what a changed condition changes. "10 designs,
// best 10k, 2k4, 4k7: U3 4.9825 volts, guaranteed 4.9243 to 5.0408 volts, plus or minus 1.51
// percent; U4 …"
QString DesignPage::spokenSummary(const circuits::DesignGoal& goal,
                                  const std::vector<circuits::Design>& designs) const {
    // Needs at least one design, and relies on the search putting the best first.
    const circuits::Design& best = designs.front();
    QStringList taps;
    for (const auto& [name, tap, window, wanted] :
         {std::tuple("U3", best.U3, best.window.U3, goal.U3),
          std::tuple("U4", best.U4, best.window.U4, goal.U4)}) {
        if (wanted)
            taps << QStringLiteral("%1 %2, guaranteed %3")
                        .arg(QLatin1String(name), spoken::quantity(tap, u"V", settings_),
                             spoken::words(QString::fromStdU16String(
                                 aids::windowText(window, wanted, settings_))));
    }
    // The margin is taken from the same row texts the table shows, so what is heard agrees with
    // what is seen.
    if (aids::hasLimits(goal))
        taps << spoken::words(
            QString::fromStdU16String(aids::designRow(best, goal, settings_).margin));
    // One design reads "1 design, 10k, ...", three read "3 designs, best 10k, ...": "best" is left
    // out where there is nothing to compare.
    return (designs.size() == 1 ? QStringLiteral("1 design, ")
                                : QStringLiteral("%1 designs, best ").arg(designs.size())) +
           QString::fromStdU16String(aids::partsText(best.chain)) + QStringLiteral(": ") +
           taps.join(QStringLiteral("; "));
}

// The chosen design's taps, what each cause moves them by.
void DesignPage::showSpread(int row) {
    const auto& shown = search_->shown();
    const auto& shownGoal = search_->shownGoal();
    // A negative row, a row past the shown designs or no shown goal empties the line, so it never
    // keeps the spread of a design no longer chosen.
    if (row < 0 || row >= static_cast<int>(shown.size()) || !shownGoal) {
        ui->DesignSpread->clear();
        return;
    }
    const circuits::DesignGoal& goal = shownGoal->goal;
    const circuits::Design& design = shown[static_cast<std::size_t>(row)];
    // A trimmed design is trimmed at its settings: its tolerance is set out, its drift is not.
    circuits::Conditions conditions = goal.conditions;
    // Changed in the copy, so the shown goal keeps its tolerance.
    if (design.trimming)
        conditions.tolerance = 0;
    QStringList lines;
    for (const auto& [tap, wanted, nominal, window] :
         {std::tuple(3, goal.U3, design.U3, design.window.U3),
          std::tuple(4, goal.U4, design.U4, design.window.U4)}) {
        if (!wanted)
            continue;
        const auto spread = circuits::DividerSpreadByCause(circuits::AsSet(design), tap, conditions);
        // A tap without a spread is left out while the other is still listed; if neither has one,
        // the line ends up empty.
        if (!spread)
            continue;
        lines << QString::fromStdU16String(aids::spreadText(
            tap == 3 ? u"U3" : u"U4", window, nominal,
            {{u"resistors", spread->parts}, {u"supply", spread->supply}, {u"loads", spread->loads}},
            settings_));
    }
    ui->DesignSpread->setText(lines.join(QStringLiteral("; ")));
}
