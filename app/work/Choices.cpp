// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h"

#include "Accessibility.h"
#include "FloatingPointError.h"
#include "ValueList.h"
#include "ValueText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <span>

using circuits::ESeries;
using valuetext::Value;

namespace {

// An option as its list shows it and as the settings keep it, with what it means.
struct Option {
    const char* text;
    int value;
};

constexpr Option SeriesOptions[] = {{"E6", int(ESeries::E6)},   {"E12", int(ESeries::E12)},
                                    {"E24", int(ESeries::E24)}, {"E48", int(ESeries::E48)},
                                    {"E96", int(ESeries::E96)}, {"E192", int(ESeries::E192)}};
// The unions of series offered, after the series.
constexpr const char* UnionOption = "E24 + E96";
// The set lists' last item, which opens the lists' dialog.
constexpr const char* EditListsOption = "Edit value lists\u2026";
constexpr const char* ListsKey = "aids/valueLists";
constexpr const char* ExcludedKey = "aids/excluded";

// In tenths of a percent, so that each is the exact ratio it names once divided.
constexpr Option ToleranceOptions[] = {{"0.1 %", 1}, {"0.5 %", 5}, {"1 %", 10},
                                       {"2 %", 20},  {"5 %", 50},  {"10 %", 100}};
// In percent.
constexpr Option TrimmerOptions[] = {{"none", 0}, {"±5 %", 5}, {"±10 %", 10}, {"±20 %", 20}};
// In tenths of a percent.
constexpr Option SupplyOptions[] = {{"0 %", 0},   {"±0.5 %", 5}, {"±1 %", 10},  {"±2 %", 20},
                                    {"±3 %", 30}, {"±5 %", 50},  {"±10 %", 100}};
// In ppm/K.
constexpr Option TempcoOptions[] = {
    {"0 ppm/K", 0}, {"25 ppm/K", 25}, {"50 ppm/K", 50}, {"100 ppm/K", 100}, {"200 ppm/K", 200}};

// Values as a list keeps them: exact plain forms, one a line, which the list reader reads back.
QString storedForm(const std::vector<Value>& values) {
    QStringList lines;
    for (const Value v : values)
        lines << QString::fromStdU16String(valuetext::PlainForm(v, {u'.', 0}));
    return lines.join(u'\n');
}

struct Stored {
    const char* key;
    std::span<const Option> options;
    int fallback; // the option of a first run
};

const Stored& storedAs(Choices::Kind kind) {
    static const Stored kinds[] = {{"aids/series", SeriesOptions, 2},
                                   {"aids/tolerance", ToleranceOptions, 2},
                                   {"design/trimmers", TrimmerOptions, 0},
                                   {"conditions/supply", SupplyOptions, 0},
                                   {"conditions/tempco", TempcoOptions, 0}};
    return kinds[static_cast<int>(kind)];
}

struct StoredText {
    const char* key;
    const char* fallback;
};

const StoredText& storedAs(Choices::Text which) {
    static const StoredText texts[] = {{"conditions/temperatureMin", "25"},
                                       {"conditions/temperatureMax", "25"},
                                       {"conditions/load3", ""},
                                       {"conditions/load3CurrentMin", "0"},
                                       {"conditions/load3CurrentMax", "0"},
                                       {"conditions/load4", ""},
                                       {"conditions/load4CurrentMin", "0"},
                                       {"conditions/load4CurrentMax", "0"},
                                       {"design/U1", "12"},
                                       {"design/U2", "0"},
                                       {"design/U3", "5"},
                                       {"design/U4", "3.3"},
                                       {"design/currentMin", "0.1"},
                                       {"design/currentMax", "1"},
                                       {"design/U3low", ""},
                                       {"design/U3high", ""},
                                       {"design/U4low", ""},
                                       {"design/U4high", ""},
                                       {"trips/trip1/tap", "U4"},
                                       {"trips/trip1/supply", "5"},
                                       {"trips/trip1/reference", "0.6"},
                                       {"trips/trip1/tolerance", "1"},
                                       {"trips/trip1/pin3Min", "0"},
                                       {"trips/trip1/pin3Max", "0"},
                                       {"trips/trip1/pin4Min", "0"},
                                       {"trips/trip1/pin4Max", "0.05"},
                                       {"trips/trip2/wanted", ""},
                                       {"trips/trip2/tap", "U4"},
                                       {"trips/trip2/supply", "5"},
                                       {"trips/trip2/reference", "0.6"},
                                       {"trips/trip2/tolerance", "1"},
                                       {"trips/trip2/pin3Min", "0"},
                                       {"trips/trip2/pin3Max", "0"},
                                       {"trips/trip2/pin4Min", "0"},
                                       {"trips/trip2/pin4Max", "0.05"},
                                       {"trips/pin3", ""},
                                       {"trips/pin4", ""},
                                       {"trips/currentMin", "0.02"},
                                       {"trips/currentMax", "0.2"},
                                       {"trips/trip1/low", "4.8"},
                                       {"trips/trip1/high", "5.2"},
                                       {"trips/trip2/low", ""},
                                       {"trips/trip2/high", ""},
                                       {"trips/hysteresisMin", ""},
                                       {"trips/hysteresisMax", ""},
                                       {"trips/supplyMax", ""},
                                       {"trips/tapMax", ""},
                                       {"trips/start", "Regulator feedback"}};
    static_assert(std::size(texts) == Choices::TextCount, "a text without its key");
    return texts[static_cast<int>(which)];
}

// A number of the program's own, with the user's decimal mark: 0.1 % is 0,1 % in German.
QString localized(const char* text) {
    return QString::fromUtf8(text).replace(u'.', QLocale().decimalPoint());
}

QString restored(Choices::Text which) {
    const StoredText& stored = storedAs(which);
    return userSettings().value(QLatin1String(stored.key), localized(stored.fallback)).toString();
}

// A number as the user types it, either decimal mark; empty for no number.
std::optional<Value> number(const QString& text) {
    return valuetext::ReadTypedNumber(text.trimmed().toStdU16String());
}

int restored(Choices::Kind kind) {
    const Stored& stored = storedAs(kind);
    const QString text = userSettings().value(QLatin1String(stored.key)).toString();
    for (std::size_t i = 0; i < stored.options.size(); ++i) {
        if (text == QString::fromUtf8(stored.options[i].text))
            return static_cast<int>(i);
    }
    return stored.fallback;
}

int valueOf(Choices::Kind kind, int option) {
    return storedAs(kind).options[static_cast<std::size_t>(option)].value;
}

} // namespace

Choices::Choices(QObject* parent)
    : QObject(parent), chosen_{0, restored(Kind::Tolerance), restored(Kind::Trimmers),
                               restored(Kind::Supply), restored(Kind::Tempco)} {
    for (std::size_t i = 0; i < texts_.size(); ++i)
        texts_[i] = restored(static_cast<Text>(i));
    QSettings settings = userSettings();
    // A stored list that no longer reads cleanly (changed by hand) is left as it is, unused.
    const int count = settings.beginReadArray(QLatin1String(ListsKey));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString name = settings.value(QStringLiteral("name")).toString();
        const QString text = settings.value(QStringLiteral("values")).toString();
        const valuetext::ValueListReading reading = valuetext::ReadValueList(text.toStdU16String());
        if (nameIsFree(name) && reading.faults.empty() && !reading.values.empty()) {
            lists_.emplace_back(name, reading.values);
        } else {
            brokenStored_.emplace_back(name, text);
        }
    }
    settings.endArray();
    const valuetext::ValueListReading excluded = valuetext::ReadValueList(
        settings.value(QLatin1String(ExcludedKey)).toString().toStdU16String());
    excluded_ = excluded.values;
    const QString stored = settings.value(QLatin1String(storedAs(Kind::Series).key)).toString();
    set_ = setOptions().contains(stored) ? stored : QStringLiteral("E24");
    makeValueSet();
}

QStringList Choices::setOptions() const {
    QStringList options;
    for (const Option& option : SeriesOptions)
        options << QString::fromUtf8(option.text);
    options << QString::fromUtf8(UnionOption);
    for (const auto& [name, values] : lists_)
        options << name;
    return options;
}

void Choices::makeValueSet() {
    std::optional<circuits::ValueSet> set;
    for (const Option& option : SeriesOptions) {
        if (set_ == QString::fromUtf8(option.text))
            set = circuits::ValueSet(static_cast<ESeries>(option.value));
    }
    if (set_ == QString::fromUtf8(UnionOption))
        set = circuits::ValueSet::Union({ESeries::E24, ESeries::E96});
    for (const auto& [name, values] : lists_) {
        if (set_ == name)
            set = circuits::ValueSet::List(values);
    }
    if (!set)
        set = circuits::ValueSet(ESeries::E24);
    // Excluding every value would leave nothing to design with: the exclusion then waits.
    const circuits::ValueSet less = set->Without(excluded_);
    valueSet_ = less.values().empty() ? *set : less;
}

QStringList Choices::brokenLists() const {
    QStringList names;
    for (const auto& [name, text] : brokenStored_)
        names << name;
    return names;
}

QString Choices::setCaption() const {
    const bool own =
        std::ranges::any_of(lists_, [this](const auto& list) { return list.first == set_; });
    return own ? QStringLiteral("Values") : QStringLiteral("Standard series");
}

QStringList Choices::listNames() const {
    QStringList names;
    for (const auto& [name, values] : lists_)
        names << name;
    return names;
}

std::vector<Value> Choices::listValues(const QString& name) const {
    for (const auto& [listName, values] : lists_) {
        if (listName == name)
            return values;
    }
    return {};
}

bool Choices::nameIsFree(const QString& name) const {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed == name && !setOptions().contains(name) &&
           name != QString::fromUtf8(EditListsOption);
}

void Choices::storeLists() const {
    QSettings settings = userSettings();
    settings.remove(QLatin1String(ListsKey));
    settings.beginWriteArray(QLatin1String(ListsKey));
    int i = 0;
    for (const auto& [name, values] : lists_) {
        settings.setArrayIndex(i++);
        settings.setValue(QStringLiteral("name"), name);
        settings.setValue(QStringLiteral("values"), storedForm(values));
    }
    for (const auto& [name, text] : brokenStored_) {
        settings.setArrayIndex(i++);
        settings.setValue(QStringLiteral("name"), name);
        settings.setValue(QStringLiteral("values"), text);
    }
    settings.endArray();
}

void Choices::addList(const QString& name, std::vector<Value> values) {
    if (!nameIsFree(name) || values.empty())
        return;
    lists_.emplace_back(name, std::move(values));
    storeLists();
    emit listsChanged();
}

void Choices::renameList(const QString& from, const QString& to) {
    if (!nameIsFree(to))
        return;
    for (auto& [name, values] : lists_) {
        if (name == from)
            name = to;
    }
    storeLists();
    emit listsChanged();
    if (set_ == from)
        chooseSet(to);
}

void Choices::removeList(const QString& name) {
    std::erase_if(lists_, [&](const auto& list) { return list.first == name; });
    storeLists();
    emit listsChanged();
    if (set_ == name)
        chooseSet(QStringLiteral("E24"));
}

void Choices::setExcluded(std::vector<Value> values) {
    excluded_ = std::move(values);
    userSettings().setValue(QLatin1String(ExcludedKey), storedForm(excluded_));
    makeValueSet();
    emit changed(Kind::Series);
}

void Choices::chooseSet(const QString& name) {
    if (name == set_ || !setOptions().contains(name))
        return;
    set_ = name;
    userSettings().setValue(QLatin1String(storedAs(Kind::Series).key), name);
    makeValueSet();
    emit changed(Kind::Series);
}

Value Choices::tolerance() const {
    return Value(valueOf(Kind::Tolerance, chosen(Kind::Tolerance))) / Value(1000);
}

Value Choices::trimmers() const {
    return Value(valueOf(Kind::Trimmers, chosen(Kind::Trimmers))) / Value(100);
}

QString Choices::text(Text which) const {
    return texts_[static_cast<std::size_t>(which)];
}

std::variant<circuits::Conditions, Choices::Text> Choices::partConditions() const {
    circuits::Conditions c;
    c.tolerance = tolerance();
    c.tempco = Value(valueOf(Kind::Tempco, chosen(Kind::Tempco))) / Value(1000000);
    for (const auto& [which, value] : {std::pair(Text::TemperatureMin, &c.temperatureMin),
                                       std::pair(Text::TemperatureMax, &c.temperatureMax)}) {
        const std::optional<Value> read = number(text(which));
        if (!read)
            return which;
        *value = *read;
    }
    return c;
}

std::variant<circuits::Conditions, Choices::Text> Choices::conditions() const {
    const auto parts = partConditions();
    if (std::holds_alternative<Text>(parts))
        return parts;
    circuits::Conditions c = std::get<circuits::Conditions>(parts);
    c.supplyTolerance = Value(valueOf(Kind::Supply, chosen(Kind::Supply))) / Value(1000);
    const struct {
        Text which;
        Value* value;
        Value scale;
    } numbers[] = {{Text::Load3CurrentMin, &c.load3.currentMin, 1e-6L},
                   {Text::Load3CurrentMax, &c.load3.currentMax, 1e-6L},
                   {Text::Load4CurrentMin, &c.load4.currentMin, 1e-6L},
                   {Text::Load4CurrentMax, &c.load4.currentMax, 1e-6L}};
    for (const auto& [which, value, scale] : numbers) {
        const std::optional<Value> read = number(text(which));
        if (!read)
            return which;
        *value = *read * scale;
    }
    for (const auto& [which, load] :
         {std::pair(Text::Load3, &c.load3), std::pair(Text::Load4, &c.load4)}) {
        const std::u16string typed = text(which).trimmed().toStdU16String();
        if (typed.empty())
            continue;
        if (!valuetext::ReadsAsResistor(typed))
            return which;
        try {
            load->resistance = valuetext::GetR(typed);
        } catch (const valuetext::FloatingPointError&) {
            return which;
        }
    }
    return c;
}

bool Choices::loaded() const {
    for (const Text which : {Text::Load3, Text::Load4})
        if (!text(which).trimmed().isEmpty())
            return true;
    for (const Text which : {Text::Load3CurrentMin, Text::Load3CurrentMax, Text::Load4CurrentMin,
                             Text::Load4CurrentMax})
        if (number(text(which)).value_or(1) != 0)
            return true;
    return false;
}

QStringList Choices::state() const {
    QStringList state;
    for (const int option : chosen_)
        state << QString::number(option);
    state << set_ << storedForm(excluded_);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (isCondition(static_cast<Text>(i)))
            state << texts_[i];
    }
    return state;
}

void Choices::followLocale() {
    for (const auto& [list, kind] : optionLists_) {
        const auto options = storedAs(kind).options;
        for (std::size_t i = 0; i < options.size(); ++i)
            list->setItemText(static_cast<int>(i), localized(options[i].text));
    }
}

void Choices::write(Text which, const QString& text) {
    if (text == this->text(which))
        return;
    texts_[static_cast<std::size_t>(which)] = text;
    userSettings().setValue(QLatin1String(storedAs(which).key), text);
    emit textChanged(which);
}

void Choices::bindSetCaption(QLabel* caption, QComboBox* list) {
    const auto name = [this, caption, list] {
        caption->setText(setCaption());
        setListCaption(list, setCaption());
    };
    name();
    connect(this, &Choices::changed, caption, name);
    connect(this, &Choices::listsChanged, caption, name);
}

void Choices::bindField(QLineEdit* field, Text which) {
    {
        const QSignalBlocker quiet(field);
        field->setText(text(which));
    }
    connect(field, &QLineEdit::textChanged, this,
            [this, which](const QString& typed) { write(which, typed); });
    connect(this, &Choices::textChanged, field, [this, field, which](Text changed) {
        if (changed == which && field->text() != text(which))
            field->setText(text(which));
    });
}

void Choices::bindItem(QComboBox* list, Text which) {
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(std::max(0, list->findText(text(which))));
    }
    connect(list, &QComboBox::currentTextChanged, this,
            [this, which](const QString& item) { write(which, item); });
    connect(this, &Choices::textChanged, list, [this, list, which](Text changed) {
        if (changed == which && list->findText(text(which)) >= 0)
            list->setCurrentIndex(list->findText(text(which)));
    });
}

void Choices::bindTick(QCheckBox* box, Text which) {
    {
        const QSignalBlocker quiet(box);
        box->setChecked(!text(which).isEmpty());
    }
    connect(box, &QCheckBox::toggled, this,
            [this, which](bool ticked) { write(which, ticked ? QStringLiteral("1") : QString()); });
    connect(this, &Choices::textChanged, box, [this, box, which](Text changed) {
        if (changed == which)
            box->setChecked(!text(which).isEmpty());
    });
}

void Choices::setText(Text which, const QString& text) {
    write(which, text);
}

void Choices::choose(Kind kind, int option) {
    if (option < 0 || option == chosen(kind))
        return;
    chosen_[static_cast<std::size_t>(kind)] = option;
    const Stored& stored = storedAs(kind);
    userSettings().setValue(
        QLatin1String(stored.key),
        QString::fromUtf8(stored.options[static_cast<std::size_t>(option)].text));
    emit changed(kind);
}

void Choices::fillSetList(QComboBox* list) const {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(setOptions());
    list->insertSeparator(list->count());
    list->addItem(QString::fromUtf8(EditListsOption));
    list->setCurrentIndex(setOptions().indexOf(set_));
}

// Stepping through a set list with the keys or the wheel stops at the last set: the item after
// it opens a dialog, which the popup or a click reaches, not a user running down the sets.
bool Choices::eventFilter(QObject* watched, QEvent* event) {
    auto* const list = qobject_cast<QComboBox*>(watched);
    if (!list)
        return QObject::eventFilter(watched, event);
    const int lastSet = static_cast<int>(setOptions().size()) - 1;
    if (event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier)
            return false;
        if (key->key() == Qt::Key_End || key->key() == Qt::Key_PageDown) {
            list->setCurrentIndex(lastSet);
            return true;
        }
        return key->key() == Qt::Key_Down && list->currentIndex() >= lastSet;
    }
    if (event->type() == QEvent::Wheel)
        return static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 &&
               list->currentIndex() >= lastSet;
    return false;
}

void Choices::bindList(QComboBox* list, Kind kind) {
    if (kind == Kind::Series) {
        fillSetList(list);
        list->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this, list](int option) {
            if (option == list->count() - 1) {
                // Not a set: the list goes back to the set, and the lists' dialog opens.
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(setOptions().indexOf(set_));
                emit editListsWanted();
            }
        });
        connect(list, &QComboBox::currentIndexChanged, this, [this, list](int option) {
            if (option >= 0 && option < setOptions().size())
                chooseSet(list->itemText(option));
        });
        connect(this, &Choices::listsChanged, list, [this, list] { fillSetList(list); });
        connect(this, &Choices::changed, list, [this, list](Kind which) {
            if (which == Kind::Series)
                list->setCurrentIndex(setOptions().indexOf(set_));
        });
        return;
    }
    {
        const QSignalBlocker quiet(list);
        for (const Option& option : storedAs(kind).options)
            list->addItem(localized(option.text), option.value);
        list->setCurrentIndex(chosen(kind));
    }
    optionLists_.emplace_back(list, kind);
    connect(list, &QObject::destroyed, this, [this, list] {
        std::erase_if(optionLists_, [list](const auto& bound) { return bound.first == list; });
    });
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, kind](int option) { choose(kind, option); });
    connect(this, &Choices::changed, list, [this, list, kind](Kind which) {
        if (which == kind)
            list->setCurrentIndex(chosen(kind));
    });
}

QSettings userSettings() {
    return QSettings(QStringLiteral("Voltmere"), QStringLiteral("Voltmere"));
}
