// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h"

#include "Accessibility.h"
#include "ChoiceOptions.h"
#include "FloatingPointError.h"
#include "ValueText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <span>

using circuits::ESeries;
using valuetext::Value;

using namespace choiceoptions;

namespace {

// A number as the user types it, either decimal mark; empty for no number.
std::optional<Value> number(const QString& text) {
    return valuetext::ReadTypedNumber(text.trimmed().toStdU16String());
}

int valueOf(Choices::Kind kind, int option) {
    return optionsOf(kind).options[static_cast<std::size_t>(option)].value;
}

} // namespace

Choices::Choices(QObject* parent) : QObject(parent), work_(store_.read()) {
    makeValueSet();
}

QStringList Choices::setOptions() const {
    return SettingsStore::setOptions(work_);
}

void Choices::makeValueSet() {
    std::optional<circuits::ValueSet> set;
    for (const Option& option : SeriesOptions) {
        if (work_.set == QString::fromUtf8(option.text))
            set = circuits::ValueSet(static_cast<ESeries>(option.value));
    }
    if (work_.set == QString::fromUtf8(UnionOption))
        set = circuits::ValueSet::Union({ESeries::E24, ESeries::E96});
    for (const auto& [name, values] : work_.lists) {
        if (work_.set == name)
            set = circuits::ValueSet::List(values);
    }
    if (!set)
        set = circuits::ValueSet(ESeries::E24);
    // Excluding every value would leave nothing to design with: the exclusion then waits.
    const circuits::ValueSet less = set->Without(work_.excluded);
    valueSet_ = less.values().empty() ? *set : less;
}

QStringList Choices::brokenLists() const {
    return store_.brokenLists();
}

QString Choices::setCaption() const {
    const bool own = std::ranges::any_of(
        work_.lists, [this](const auto& list) { return list.first == work_.set; });
    return own ? QStringLiteral("Values") : QStringLiteral("Standard series");
}

QStringList Choices::listNames() const {
    QStringList names;
    for (const auto& [name, values] : work_.lists)
        names << name;
    return names;
}

std::vector<Value> Choices::listValues(const QString& name) const {
    for (const auto& [listName, values] : work_.lists) {
        if (listName == name)
            return values;
    }
    return {};
}

bool Choices::nameIsFree(const QString& name) const {
    return SettingsStore::nameIsFree(work_, name);
}

void Choices::addList(const QString& name, std::vector<Value> values) {
    if (!nameIsFree(name) || values.empty())
        return;
    work_.lists.emplace_back(name, std::move(values));
    store_.writeLists(work_);
    emit listsChanged();
}

void Choices::renameList(const QString& from, const QString& to) {
    if (!nameIsFree(to))
        return;
    for (auto& [name, values] : work_.lists) {
        if (name == from)
            name = to;
    }
    store_.writeLists(work_);
    emit listsChanged();
    if (work_.set == from)
        chooseSet(to);
}

void Choices::removeList(const QString& name) {
    std::erase_if(work_.lists, [&](const auto& list) { return list.first == name; });
    store_.writeLists(work_);
    emit listsChanged();
    if (work_.set == name)
        chooseSet(QString::fromUtf8(FirstSet));
}

void Choices::setExcluded(std::vector<Value> values) {
    work_.excluded = std::move(values);
    store_.writeExcluded(work_.excluded);
    makeValueSet();
    emit changed(Kind::Series);
}

void Choices::chooseSet(const QString& name) {
    if (name == work_.set || !setOptions().contains(name))
        return;
    work_.set = name;
    store_.writeSet(name);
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
    return work_.text(which);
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
    for (const int option : work_.options)
        state << QString::number(option);
    state << work_.set;
    for (const Value v : work_.excluded)
        state << QString::fromStdU16String(valuetext::PlainForm(v, {u'.', 0}));
    for (std::size_t i = 0; i < work_.texts.size(); ++i) {
        if (isCondition(static_cast<Text>(i)))
            state << work_.texts[i];
    }
    return state;
}

void Choices::followLocale() {
    for (const auto& [list, kind] : optionLists_) {
        const auto options = optionsOf(kind).options;
        for (std::size_t i = 0; i < options.size(); ++i)
            list->setItemText(static_cast<int>(i), SettingsStore::localized(options[i].text));
    }
}

void Choices::write(Text which, const QString& text) {
    if (text == this->text(which))
        return;
    work_.text(which) = text;
    store_.writeText(which, text);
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
    work_.option(kind) = option;
    store_.writeOption(kind, option);
    emit changed(kind);
}

void Choices::fillSetList(QComboBox* list) const {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(setOptions());
    list->insertSeparator(list->count());
    list->addItem(QString::fromUtf8(EditListsOption));
    list->setCurrentIndex(setOptions().indexOf(work_.set));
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
                list->setCurrentIndex(setOptions().indexOf(work_.set));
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
                list->setCurrentIndex(setOptions().indexOf(work_.set));
        });
        return;
    }
    {
        const QSignalBlocker quiet(list);
        for (const Option& option : optionsOf(kind).options)
            list->addItem(SettingsStore::localized(option.text), option.value);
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
