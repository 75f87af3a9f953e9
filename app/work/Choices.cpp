// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h"

#include "ChoiceOptions.h"
#include "FloatingPointError.h"
#include "ValueText.h"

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

// The option is an index into the kind's list, not the value itself, and isn't checked against the
// list's length: Tolerance option 2 is "1 %" and gives 10.
int valueOf(Choices::Kind kind, int option) {
    return optionsOf(kind).options[static_cast<std::size_t>(option)].value;
}

} // namespace

// store_ is declared before work_ in the class and so is built first, which reading work_ from it
// here needs. The value set is made at once, as valueSet() dereferences it without a check.
Choices::Choices(QObject* parent) : QObject(parent), work_(store_.read()) {
    makeValueSet();
}

QStringList Choices::setOptions() const {
    return SettingsStore::setOptions(work_);
}

// Looks work_.set up by name among the series, the union and the user's lists, then takes the
// excluded values out. It must run after each change to work_.set or work_.excluded and before the
// signal, or the views would read the old values.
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
    // A name that matched nothing still gives a usable set.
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

// An empty result means that no list has the name, since neither addList nor the settings' reading
// lets an empty list in.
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

// A taken name or an empty list is dropped without a signal. The set chosen stays as it was, so
// the value set needs no remaking.
void Choices::addList(const QString& name, std::vector<Value> values) {
    if (!nameIsFree(name) || values.empty())
        return;
    work_.lists.emplace_back(name, std::move(values));
    store_.writeLists(work_);
    emit listsChanged();
}

// A list's own present name counts as taken, so renaming a list to itself does nothing.
void Choices::renameList(const QString& from, const QString& to) {
    if (!nameIsFree(to))
        return;
    for (auto& [name, values] : work_.lists) {
        if (name == from)
            name = to;
    }
    store_.writeLists(work_);
    emit listsChanged();
    // The list must carry its new name by now, because chooseSet turns down names that setOptions
    // doesn't offer.
    if (work_.set == from)
        chooseSet(to);
}

void Choices::removeList(const QString& name) {
    std::erase_if(work_.lists, [&](const auto& list) { return list.first == name; });
    store_.writeLists(work_);
    emit listsChanged();
    // Until this runs, valueSet() still holds the removed list's values, even while listsChanged
    // is being handled.
    if (work_.set == name)
        chooseSet(QString::fromUtf8(FirstSet));
}

// Reported as a change of series, since the exclusion alters the values of whichever set is
// chosen.
void Choices::setExcluded(std::vector<Value> values) {
    work_.excluded = std::move(values);
    store_.writeExcluded(work_.excluded);
    makeValueSet();
    emit changed(Kind::Series);
}

// The signal comes last, so that whoever handles it finds the new set both in valueSet() and in
// the settings.
void Choices::chooseSet(const QString& name) {
    if (name == work_.set || !setOptions().contains(name))
        return;
    work_.set = name;
    store_.writeSet(name);
    makeValueSet();
    emit changed(Kind::Series);
}

Value Choices::tolerance() const {
    // The option counts tenths of a percent, hence 1000: "0.5 %" holds 5 and gives 0.005. Both
    // sides are Values, as dividing two ints would give 0.
    return Value(valueOf(Kind::Tolerance, chosen(Kind::Tolerance))) / Value(1000);
}

Value Choices::trimmers() const {
    // Trimmer options count whole percents, hence 100 here: "±5 %" gives 0.05.
    return Value(valueOf(Kind::Trimmers, chosen(Kind::Trimmers))) / Value(100);
}

QString Choices::text(Text which) const {
    return work_.text(which);
}

// Stops at the first text that is no number and returns which it was, so that the caller can point
// to it. The supply tolerance and the loads keep the values a fresh Conditions has.
std::variant<circuits::Conditions, Choices::Text>
Choices::partConditions(const Workbook& texts) const {
    circuits::Conditions c;
    c.tolerance = tolerance();
    // The options are in millionths per kelvin: "50 ppm/K" becomes 0.00005.
    c.tempco = Value(valueOf(Kind::Tempco, chosen(Kind::Tempco))) / Value(1000000);
    for (const auto& [which, value] : {std::pair(Text::TemperatureMin, &c.temperatureMin),
                                       std::pair(Text::TemperatureMax, &c.temperatureMax)}) {
        const std::optional<Value> read = number(texts.text(which));
        if (!read)
            return which;
        *value = *read;
    }
    return c;
}

std::variant<circuits::Conditions, Choices::Text> Choices::conditions(const Workbook& texts) const {
    const auto parts = partConditions(texts);
    // A temperature that doesn't read is passed on as it is, ahead of any fault in the currents or
    // loads.
    if (std::holds_alternative<Text>(parts))
        return parts;
    circuits::Conditions c = std::get<circuits::Conditions>(parts);
    c.supplyTolerance = Value(valueOf(Kind::Supply, chosen(Kind::Supply))) / Value(1000);
    // The currents are typed in millionths of the unit that Conditions holds: "20" becomes
    // 0.00002.
    const struct {
        Text which;
        Value* value;
        Value scale;
    } numbers[] = {{Text::Load3CurrentMin, &c.load3.currentMin, 1e-6L},
                   {Text::Load3CurrentMax, &c.load3.currentMax, 1e-6L},
                   {Text::Load4CurrentMin, &c.load4.currentMin, 1e-6L},
                   {Text::Load4CurrentMax, &c.load4.currentMax, 1e-6L}};
    for (const auto& [which, value, scale] : numbers) {
        const std::optional<Value> read = number(texts.text(which));
        if (!read)
            return which;
        *value = *read * scale;
    }
    for (const auto& [which, load] :
         {std::pair(Text::Load3, &c.load3), std::pair(Text::Load4, &c.load4)}) {
        const std::u16string typed = texts.text(which).trimmed().toStdU16String();
        // An empty load text means no load and is no fault, so the resistance stays as Conditions
        // sets it up.
        if (typed.empty())
            continue;
        if (!valuetext::ReadsAsResistor(typed))
            return which;
        // A text can have a resistor's form and still fail in the conversion; both cases name the
        // same text to the caller.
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

// Only good for comparing with another result of this method, entry by entry. The goal's texts are
// left out, so editing them doesn't count as a change.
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

void Choices::setText(Text which, const QString& text) {
    // An unchanged text ends here, so a view that writes back what textChanged just gave it starts
    // no endless round. The parameter hides the method of the same name, hence this->.
    if (text == this->text(which))
        return;
    work_.text(which) = text;
    store_.writeText(which, text);
    emit textChanged(which);
}

void Choices::choose(Kind kind, int option) {
    // A list with nothing selected reports -1, which is ignored. The upper end isn't checked: the
    // option must lie within the kind's list, because valueOf and writeOption index with it.
    if (option < 0 || option == chosen(kind))
        return;
    work_.option(kind) = option;
    store_.writeOption(kind, option);
    emit changed(kind);
}
