// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsStore.h"

#include "ChoiceOptions.h"
#include "ValueList.h"
#include "ValueText.h"

#include <QLocale>

using namespace choiceoptions;
using valuetext::Value;

namespace {

// Carries the user's choices between a Workbook and the QSettings store. Reading fills a whole
// workbook, falling back to a default where a stored choice is absent or unknown, while each write
// touches just the keys of what changed. Options are stored by their text and numbers with a
// decimal point, so the stored form depends neither on list positions nor on the locale. Lists
// that fail to read are held in broken_ from the reading on, and writeLists puts them back, so
// read() has to come before writeLists().
constexpr const char* ListsKey = "aids/valueLists";
// One text with a value a line, unlike the lists, which are an array of name and values.
constexpr const char* ExcludedKey = "aids/excluded";

// The keys stand in the order of ChoiceKind, whose number indexes them. The assertion checks their
// count only, so two keys swapped would still compile and exchange the stored choices.
const char* keyOf(ChoiceKind kind) {
    static const char* const keys[] = {"aids/series", "aids/tolerance", "design/trimmers",
                                       "conditions/supply", "conditions/tempco"};
    static_assert(std::size(keys) == ChoiceKindCount, "a choice without its key");
    return keys[static_cast<int>(kind)];
}

// The fallback is written with a point, and goes through shownForm like a stored text.
struct StoredText {
    const char* key;
    const char* fallback;
};

// The entries follow the order of ChoiceText, as with keyOf: a new text needs its entry at the
// same place here. Changing a key makes the value stored under the old one go unread, and the
// fallback takes its place.
const StoredText& storedAs(ChoiceText which) {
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
                                       {"trips/start", "Regulator feedback"},
                                       {"adc/inputMin", "6"},
                                       {"adc/inputMax", "8.4"},
                                       {"adc/fullScale", "3.3"},
                                       {"adc/fullScaleTolerance", "1"},
                                       {"adc/fullScaleLow", ""},
                                       {"adc/fullScaleHigh", ""},
                                       {"adc/bits", "12"},
                                       {"adc/leakageMin", "-1"},
                                       {"adc/leakageMax", "1"},
                                       {"adc/inputResistance", ""},
                                       {"adc/sampleCapacitance", "5"},
                                       {"adc/switchResistance", "1"},
                                       {"adc/sampleTime", "1.5"},
                                       {"adc/filter", ""},
                                       {"adc/currentMin", "0.005"},
                                       {"adc/currentMax", "0.05"},
                                       {"adc/start", "Battery into a 12-bit ADC"}};
    static_assert(std::size(texts) == ChoiceTextCount, "a text without its key");
    return texts[static_cast<int>(which)];
}

// Values as a list keeps them: exact plain forms, one a line, which the list reader reads back.
QString storedForm(const std::vector<Value>& values) {
    // The point is fixed here rather than taken from the locale, so that lists read the same after
    // the user changes it.
    QStringList lines;
    for (const Value v : values)
        lines << QString::fromStdU16String(valuetext::PlainForm(v, {u'.', 0}));
    return lines.join(u'\n');
}

bool isNumber(const QString& text) {
    return valuetext::ReadTypedNumber(text.trimmed().toStdU16String()).has_value();
}

// A number as kept, with a point; any other text as it is.
QString keptForm(QString text) {
    // The number test protects the commas of ordinary text, such as the name of a start. "3,3" is
    // kept as "3.3".
    return isNumber(text) ? text.replace(u',', u'.') : text;
}

// A number kept with either mark, with the user's; any other text as it is.
QString shownForm(QString text) {
    if (!isNumber(text))
        return text;
    const QString mark = QLocale().decimalPoint();
    // Either order of marks comes out right: with a comma as the user's mark, the first
    // replacement changes nothing and the second turns "3.3" into "3,3".
    return text.replace(u',', mark).replace(u'.', mark);
}

} // namespace

// Swaps every point without testing for a number, unlike shownForm, so it suits only texts whose
// points are decimal marks.
QString SettingsStore::localized(const char* text) {
    return QString::fromUtf8(text).replace(u'.', QLocale().decimalPoint());
}

// The order is the one offered: series, union, then the user's lists as kept. The result also
// serves as the test of whether a set's name is known, in nameIsFree, read and Choices::chooseSet.
QStringList SettingsStore::setOptions(const Workbook& work) {
    QStringList options;
    for (const Option& option : SeriesOptions)
        options << QString::fromUtf8(option.text);
    options << QString::fromUtf8(UnionOption);
    for (const auto& [name, values] : work.lists)
        options << name;
    return options;
}

// A name with blanks at either end is refused rather than trimmed, so "E24 " can't pass beside
// "E24". The item that opens the lists' dialog is refused too, since a list of that name would
// look the same in the set list.
bool SettingsStore::nameIsFree(const Workbook& work, const QString& name) {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed == name && !setOptions(work).contains(name) &&
           name != QString::fromUtf8(EditListsOption);
}

// Fills the workbook in an order that matters: the lists come before the set, whose name may be
// one of theirs. Nothing is written back, so a stored choice that isn't recognised stays in the
// settings until that choice is next written.
Workbook SettingsStore::read() {
    QSettings settings = userSettings();
    Workbook work;
    for (std::size_t k = 0; k < ChoiceKindCount; ++k) {
        const auto kind = static_cast<ChoiceKind>(k);
        const Options options = optionsOf(kind);
        const QString text = settings.value(QLatin1String(keyOf(kind))).toString();
        // The fallback stands unless a text matches. A stored tolerance of "2 %" gives option 3,
        // while an unknown one leaves option 2. For the series, the union or a list's name matches
        // no option here and leaves "E24"; work.set below holds the real choice.
        work.option(kind) = options.fallback;
        for (std::size_t i = 0; i < options.options.size(); ++i) {
            if (text == QString::fromUtf8(options.options[i].text))
                work.option(kind) = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < ChoiceTextCount; ++i) {
        const StoredText& stored = storedAs(static_cast<ChoiceText>(i));
        work.texts[i] =
            shownForm(settings.value(QLatin1String(stored.key), QString::fromUtf8(stored.fallback))
                          .toString());
    }
    // A stored list that no longer reads cleanly (changed by hand) is left as it is, unused.
    broken_.clear();
    const int count = settings.beginReadArray(QLatin1String(ListsKey));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString name = settings.value(QStringLiteral("name")).toString();
        const QString text = settings.value(QStringLiteral("values")).toString();
        const valuetext::ValueListReading reading = valuetext::ReadValueList(text.toStdU16String());
        // The name is tested against the lists taken in so far: of two stored under the same name,
        // the first is used and the second goes to broken_.
        if (nameIsFree(work, name) && reading.faults.empty() && !reading.values.empty()) {
            work.lists.emplace_back(name, reading.values);
        } else {
            broken_.emplace_back(name, text);
        }
    }
    // Closes the array before the next keys are read, which would otherwise be looked up inside
    // it.
    settings.endArray();
    work.excluded = valuetext::ReadValueList(
                        settings.value(QLatin1String(ExcludedKey)).toString().toStdU16String())
                        .values;
    // The same key as the series option above, read this time as a set's name. A list that was
    // deleted or went to broken_ is not among the options, and the first set steps in.
    const QString set = settings.value(QLatin1String(keyOf(ChoiceKind::Series))).toString();
    work.set = setOptions(work).contains(set) ? set : QString::fromUtf8(FirstSet);
    return work;
}

// Stores the option's text, not its index, so options can be added to a list without shifting what
// users have stored. The index must be valid for the kind.
void SettingsStore::writeOption(ChoiceKind kind, int option) {
    userSettings().setValue(
        QLatin1String(keyOf(kind)),
        QString::fromUtf8(optionsOf(kind).options[static_cast<std::size_t>(option)].text));
}

// Shares its key with the series option, and may hold the union's or a list's name as well.
void SettingsStore::writeSet(const QString& name) {
    userSettings().setValue(QLatin1String(keyOf(ChoiceKind::Series)), name);
}

void SettingsStore::writeText(ChoiceText which, const QString& text) {
    userSettings().setValue(QLatin1String(storedAs(which).key), keptForm(text));
}

void SettingsStore::writeLists(const Workbook& work) {
    QSettings settings = userSettings();
    // Writing fewer lists than before would leave the entries beyond the new end in the settings,
    // so the old array goes first.
    settings.remove(QLatin1String(ListsKey));
    settings.beginWriteArray(QLatin1String(ListsKey));
    int i = 0;
    for (const auto& [name, values] : work.lists) {
        settings.setArrayIndex(i++);
        settings.setValue(QStringLiteral("name"), name);
        settings.setValue(QStringLiteral("values"), storedForm(values));
    }
    // The lists that didn't read follow the good ones under the same running index, with their
    // text exactly as it was found. Without this, the removal above would lose them for good.
    for (const auto& [name, text] : broken_) {
        settings.setArrayIndex(i++);
        settings.setValue(QStringLiteral("name"), name);
        settings.setValue(QStringLiteral("values"), text);
    }
    settings.endArray();
}

void SettingsStore::writeExcluded(const std::vector<Value>& values) {
    userSettings().setValue(QLatin1String(ExcludedKey), storedForm(values));
}

// The names as of the last read(); an entry stored without a name appears as an empty text.
QStringList SettingsStore::brokenLists() const {
    QStringList names;
    for (const auto& [name, text] : broken_)
        names << name;
    return names;
}

// Each call makes a new QSettings on the same store. A temporary one, as in writeOption, hands
// over its changes when it is destroyed at the end of the statement. QSettings can't be copied, so
// the object has to be returned straight from its constructor.
QSettings userSettings() {
    return QSettings(QStringLiteral("Voltmere"), QStringLiteral("Voltmere"));
}
