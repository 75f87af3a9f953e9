// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignPage.h"

#include "Accessibility.h"
#include "Choices.h"
#include "DesignAids.h"
#include "FieldAccess.h"
#include "Spoken.h"
#include "ui_DesignPage.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

using circuits::GoalFault;
using valuetext::Value;

namespace {

constexpr std::size_t DesignCount = 10;

// What a search asked for, which decides the columns its designs need.
struct Asked {
    bool trimmed, U3, U4;
};

// The designs' table, defined once by its columns: the header, which searches need the column,
// and a design's cell. The view, a screen reader's cells and rows, and the header row all come
// from here; a column a search does not need is not there at all, so a screen reader counts only
// what is shown.
struct DesignColumn {
    const char* header;
    bool (*needed)(const Asked&);
    std::u16string aids::DesignRow::*cell;
    std::size_t resistor = 0; // where cell is resistors: which one
};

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

const DesignColumn DesignColumns[] = {
    {"R1", always, nullptr, 0},
    {"R2", trimmed, nullptr, 1},
    {"R3", always, nullptr, 2},
    {"R4", trimmed, nullptr, 3},
    {"R5", always, nullptr, 4},
    {"Set to", trimmed, &aids::DesignRow::settings},
    {"U3", always, &aids::DesignRow::U3},
    {"U3 guaranteed", wantsU3, &aids::DesignRow::windowU3},
    {"U4", always, &aids::DesignRow::U4},
    {"U4 guaranteed", wantsU4, &aids::DesignRow::windowU4},
    {"Current", always, &aids::DesignRow::current},
    {"Peak power", always, &aids::DesignRow::power},
};

const std::u16string& cellOf(const DesignColumn& column, const aids::DesignRow& row) {
    return column.cell ? row.*column.cell : row.resistors[column.resistor];
}

// A field's value: none for an empty field, a message for a text that is no number.
std::variant<std::optional<Value>, QString> read(const QLineEdit* field, const QString& name) {
    const std::u16string text = textOf(field);
    if (text.find_first_not_of(u' ') == std::u16string::npos)
        return std::optional<Value>();
    if (const std::optional<Value> value = valuetext::ReadTypedNumber(text))
        return value;
    return QStringLiteral("%1 is no number").arg(name);
}

QString conditionFault(Choices::Text wrong) {
    using Text = Choices::Text;
    switch (wrong) {
    case Text::TemperatureMin:
        return QStringLiteral("The temperature's start is no number");
    case Text::TemperatureMax:
        return QStringLiteral("The temperature's end is no number");
    case Text::Load3:
        return QStringLiteral("The load at U3 is no resistance");
    case Text::Load4:
        return QStringLiteral("The load at U4 is no resistance");
    case Text::Load3CurrentMin:
    case Text::Load3CurrentMax:
        return QStringLiteral("The current drawn at U3 is no number");
    case Text::Load4CurrentMin:
    case Text::Load4CurrentMax:
        return QStringLiteral("The current drawn at U4 is no number");
    case Text::GoalU1:
    case Text::GoalU2:
    case Text::GoalU3:
    case Text::GoalU4:
    case Text::GoalCurrentMin:
    case Text::GoalCurrentMax:
        break; // the goal's fields are read by the page, with their names
    }
    return {};
}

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
    case GoalFault::None:
        break;
    }
    return {};
}

} // namespace

DesignPage::DesignPage(const valuetext::NumberSettings& settings, Choices& choices,
                       QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::DesignPage>()), settings_(settings),
      choices_(choices) {
    ui->setupUi(this);
    // Screen readers name a field by its caption before its own name; the fields' names say
    // their units in words ("U1 in volts", not "U1 left paren V right paren").
    for (QLabel* const caption : findChildren<QLabel*>()) {
        if (caption->buddy() && qobject_cast<QLineEdit*>(caption->buddy()) &&
            !caption->buddy()->accessibleName().isEmpty())
            caption->setBuddy(nullptr);
    }
    for (const auto& [list, caption] :
         {std::pair(ui->DesignSeries, "Standard series"), std::pair(ui->DesignTrimmers, "Trimmers"),
          std::pair(ui->ConditionTolerance, "Resistors' tolerance"),
          std::pair(ui->ConditionSupply, "Supply tolerance"),
          std::pair(ui->ConditionTempco, "Temperature coefficient")}) {
        nameListWithItsValue(list, QString::fromUtf8(caption));
    }
    // The conditions beside the goal, then the designs.
    QWidget* previous = ui->DesignTrimmers;
    for (QWidget* const next : std::initializer_list<QWidget*>{
             ui->ConditionTolerance, ui->ConditionSupply, ui->ConditionTempco,
             ui->ConditionTemperatureMin, ui->ConditionTemperatureMax, ui->ConditionLoad3,
             ui->ConditionLoad3CurrentMin, ui->ConditionLoad3CurrentMax, ui->ConditionLoad4,
             ui->ConditionLoad4CurrentMin, ui->ConditionLoad4CurrentMax, ui->DesignTable,
             ui->DesignUse}) {
        setTabOrder(previous, next);
        previous = next;
    }
    choices.bindList(ui->DesignSeries, Choices::Kind::Series);
    choices.bindSetCaption(ui->DesignSeriesCaption, ui->DesignSeries);
    choices.bindList(ui->DesignTrimmers, Choices::Kind::Trimmers);
    choices.bindList(ui->ConditionTolerance, Choices::Kind::Tolerance);
    choices.bindList(ui->ConditionSupply, Choices::Kind::Supply);
    choices.bindList(ui->ConditionTempco, Choices::Kind::Tempco);
    using Text = Choices::Text;
    for (const auto& [field, which] :
         {std::pair(ui->ConditionTemperatureMin, Text::TemperatureMin),
          std::pair(ui->ConditionTemperatureMax, Text::TemperatureMax),
          std::pair(ui->ConditionLoad3, Text::Load3),
          std::pair(ui->ConditionLoad3CurrentMin, Text::Load3CurrentMin),
          std::pair(ui->ConditionLoad3CurrentMax, Text::Load3CurrentMax),
          std::pair(ui->ConditionLoad4, Text::Load4),
          std::pair(ui->ConditionLoad4CurrentMin, Text::Load4CurrentMin),
          std::pair(ui->ConditionLoad4CurrentMax, Text::Load4CurrentMax),
          std::pair(ui->DesignU1, Text::GoalU1), std::pair(ui->DesignU2, Text::GoalU2),
          std::pair(ui->DesignU3, Text::GoalU3), std::pair(ui->DesignU4, Text::GoalU4),
          std::pair(ui->DesignCurrentMin, Text::GoalCurrentMin),
          std::pair(ui->DesignCurrentMax, Text::GoalCurrentMax)})
        choices.bindField(field, which);
    connect(&choices, &Choices::changed, this, &DesignPage::start);
    // The goal's own fields start the search themselves.
    connect(&choices, &Choices::textChanged, this, [this](Choices::Text which) {
        if (Choices::isCondition(which))
            start();
    });
    // Copy: the selected designs as a spreadsheet takes them.
    auto* const copy = new QAction(QStringLiteral("&Copy"), ui->DesignTable);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &DesignPage::copySelected);
    ui->DesignTable->addAction(copy);
    ui->DesignTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->DesignTable->installEventFilter(this);
    QHeaderView* const header = ui->DesignTable->horizontalHeader();
    header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(QStringLiteral("0000k")));
    header->setStretchLastSection(true);
    connect(&watcher_, &QFutureWatcher<Search>::finished, this, &DesignPage::searched);
    start();
}

// A search still running holds copies only; its result goes nowhere once the watcher is gone.
DesignPage::~DesignPage() = default;

void DesignPage::focusConditions() {
    ui->ConditionTolerance->setFocus(Qt::OtherFocusReason);
}

void DesignPage::inputsChange() {
    start();
}

// The design chosen is the row selected: the table marks its first row without making it the
// current one while the user works elsewhere.
void DesignPage::useClick() {
    const QModelIndexList rows = ui->DesignTable->selectionModel()->selectedRows();
    const int row = ui->DesignTable->hasFocus() && ui->DesignTable->currentRow() >= 0
                        ? ui->DesignTable->currentRow()
                        : (rows.isEmpty() ? -1 : rows.front().row());
    if (row >= 0 && row < static_cast<int>(shown_.size()))
        emit designChosen(shown_[static_cast<std::size_t>(row)]);
}

// Enter on a row uses it, as a double click does.
// Entering the table lands on the row marked, the first after a search.
bool DesignPage::eventFilter(QObject* watched, QEvent* event) {
    // After the table's own focus, so that a screen reader then reads the row.
    if (watched == ui->DesignTable && event->type() == QEvent::FocusOut)
        entered_ = false;
    if (watched == ui->DesignTable && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, this, [this] {
            QTableWidget* const table = ui->DesignTable;
            const QModelIndexList rows = table->selectionModel()->selectedRows();
            // Once for each entry, however many times the focus is handed in meanwhile.
            if (table->hasFocus() && !rows.isEmpty() && !std::exchange(entered_, true)) {
                table->setCurrentIndex(rows.front());
                // Orca names the table as it enters and stops there, the current cell unread;
                // where the user stands is said after it, once.
                emit summary(spokenRow(rows.front().row()));
            }
        });
    }
    if (watched == ui->DesignTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            useClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignPage::copySelected() {
    // In the table's order, whichever way they were picked.
    std::vector<int> rows;
    for (const QModelIndex& row : ui->DesignTable->selectionModel()->selectedRows())
        rows.push_back(row.row());
    std::ranges::sort(rows);
    std::vector<circuits::Design> selected;
    for (const int row : rows) {
        if (row < static_cast<int>(shown_.size()))
            selected.push_back(shown_[static_cast<std::size_t>(row)]);
    }
    if (selected.empty() || !shownGoal_)
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdU16String(aids::designTable(selected, *shownGoal_, settings_)));
    emit summary(selected.size() == 1 ? QStringLiteral("Copied 1 design")
                                      : QStringLiteral("Copied %1 designs").arg(selected.size()));
}

std::variant<circuits::DesignGoal, QString> DesignPage::goal() const {
    circuits::DesignGoal goal{0, 0, {}, {}, 0, 0, choices_.valueSet(), {}};
    const struct {
        const QLineEdit* field;
        const char* name;
        std::optional<Value>* value;
        bool needed;
    } fields[] = {{ui->DesignU1, "U1", nullptr, true},
                  {ui->DesignU2, "U2", nullptr, true},
                  {ui->DesignU3, "U3", &goal.U3, false},
                  {ui->DesignU4, "U4", &goal.U4, false},
                  {ui->DesignCurrentMin, "The current's start", nullptr, true},
                  {ui->DesignCurrentMax, "The current's end", nullptr, true}};
    std::array<Value, 6> values{};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const QString name = QString::fromLatin1(fields[i].name);
        const auto got = read(fields[i].field, name);
        if (const auto* message = std::get_if<QString>(&got))
            return *message;
        const auto& value = std::get<std::optional<Value>>(got);
        if (fields[i].needed && !value)
            return QStringLiteral("Enter %1").arg(name.startsWith(u'U') ? name : name.toLower());
        if (fields[i].value)
            *fields[i].value = value;
        values[i] = value.value_or(0);
    }
    goal.U1 = values[0];
    goal.U2 = values[1];
    goal.currentMin = values[4] / Value(1000);
    goal.currentMax = values[5] / Value(1000);
    const auto conditions = choices_.conditions();
    if (const auto* wrong = std::get_if<Choices::Text>(&conditions))
        return conditionFault(*wrong);
    goal.conditions = std::get<circuits::Conditions>(conditions);
    if (const GoalFault fault = circuits::CheckGoal(goal); fault != GoalFault::None)
        return why(fault, goal.U3 && goal.U4);
    return goal;
}

// A search whose inputs changed while it ran is of no use: it is asked to stop, and the next
// starts when it has.
void DesignPage::start() {
    ++generation_;
    if (watcher_.isRunning()) {
        stopping_.request_stop();
        return;
    }
    const auto wanted = goal();
    if (const auto* message = std::get_if<QString>(&wanted)) {
        showMessage(*message);
        return;
    }
    const Value trim = choices_.trimmers();
    const Search search{generation_, std::get<circuits::DesignGoal>(wanted), trim > 0, {}};
    stopping_ = std::stop_source();
    watcher_.setFuture(QtConcurrent::run([search, trim, stop = stopping_.get_token()] {
        Search found = search;
        found.designs =
            trim > 0 ? circuits::DesignTrimmedDivider(found.goal, trim, DesignCount, stop)
                     : circuits::DesignDivider(found.goal, DesignCount, stop);
        return found;
    }));
}

void DesignPage::searched() {
    const Search search = watcher_.result();
    if (search.generation == generation_)
        showSearch(search);
    else
        start();
}

void DesignPage::showSearch(const Search& search) {
    shown_ = search.designs;
    shownGoal_ = search.goal;
    QTableWidget* const table = ui->DesignTable;
    // A table refilled while the user types elsewhere must not claim the screen reader's focus,
    // which a new current cell does.
    if (!table->hasFocus())
        table->selectionModel()->clearCurrentIndex();
    const Asked asked{search.trimmed, search.goal.U3.has_value(), search.goal.U4.has_value()};
    std::vector<const DesignColumn*> columns;
    QStringList headers;
    for (const DesignColumn& column : DesignColumns) {
        if (column.needed(asked)) {
            columns.push_back(&column);
            headers << QString::fromUtf8(column.header);
        }
    }
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(static_cast<int>(shown_.size()));
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        const aids::DesignRow texts = aids::designRow(shown_[row], search.goal, settings_);
        for (std::size_t column = 0; column < columns.size(); ++column) {
            auto* const item =
                new QTableWidgetItem(QString::fromStdU16String(cellOf(*columns[column], texts)));
            // A screen reader reads a row cell by cell; each cell says its column.
            item->setData(Qt::AccessibleTextRole,
                          headers[static_cast<int>(column)] + QStringLiteral(" ") +
                              spoken::words(item->text()));
            table->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
    // Once for all rows: a header that sizes itself to its contents does so for every cell set.
    table->resizeColumnsToContents();
    ui->DesignUse->setEnabled(!shown_.empty());
    if (shown_.empty()) {
        const QString range = QStringLiteral("between %1 and %2 mA")
                                  .arg(ui->DesignCurrentMin->text(), ui->DesignCurrentMax->text());
        ui->DesignMessage->setText(
            search.trimmed ? QStringLiteral("No design with trimmers of %1 keeps the current %2 over "
                                     "their travel and trims under the conditions")
                          .arg(ui->DesignTrimmers->currentText(), range)
                    : QStringLiteral("No design keeps the current %1").arg(range));
    } else {
        ui->DesignMessage->setText(
            shown_.size() == 1 ? QStringLiteral("1 design")
                               : QStringLiteral("%1 designs, best first").arg(shown_.size()));
        if (table->hasFocus())
            table->selectRow(0);
        else
            table->selectionModel()->select(table->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    }
    emit summary(spokenSummary(search));
}

// 10 designs, best 10k, 2k4, 4k7, 4.9825 volts, 3.2982 volts
QString DesignPage::spokenSummary(const Search& search) const {
    if (shown_.empty())
        return ui->DesignMessage->text();
    const circuits::Design& best = shown_.front();
    QStringList parts;
    for (const Value R : {best.chain.R1, best.chain.R2, best.chain.R3, best.chain.R4,
                          best.chain.R5}) {
        if (R != 0)
            parts << QString::fromStdU16String(valuetext::resistorCode(R));
    }
    for (const auto& [tap, wanted] : {std::pair(best.U3, search.goal.U3),
                                      std::pair(best.U4, search.goal.U4)}) {
        if (wanted)
            parts << spoken::quantity(tap, u"V", settings_);
    }
    return (shown_.size() == 1 ? QStringLiteral("1 design, ")
                               : QStringLiteral("%1 designs, best ").arg(shown_.size())) +
           parts.join(QStringLiteral(", "));
}

// Row 1 of 10: R1 9k1, R3 2k2, …, each cell with its column.
QString DesignPage::spokenRow(int row) const {
    const QTableWidget* const table = ui->DesignTable;
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->item(row, column)->data(Qt::AccessibleTextRole).toString();
    return QStringLiteral("Row %1 of %2: ").arg(row + 1).arg(table->rowCount()) +
           cells.join(QStringLiteral(", "));
}

void DesignPage::showMessage(const QString& message) {
    shown_.clear();
    ui->DesignTable->setRowCount(0);
    ui->DesignUse->setEnabled(false);
    ui->DesignMessage->setText(message);
    emit summary(message);
}
