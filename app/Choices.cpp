// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h"

#include <QComboBox>
#include <QSettings>
#include <QSignalBlocker>
#include <span>

using circuits::ESeries;
using valuetext::Value;

namespace {

// An option as its list shows it and as the settings keep it, with what it means.
struct Option {
    const char* text;
    // The unit depends on the table: an ESeries enumerator, tenths of a percent or whole percent.
    int value;
};

constexpr Option SeriesOptions[] = {
    {"E6", int(ESeries::E6)},   {"E12", int(ESeries::E12)}, {"E24", int(ESeries::E24)},
    {"E48", int(ESeries::E48)}, {"E96", int(ESeries::E96)}, {"E192", int(ESeries::E192)}};
// In tenths of a percent, so that each is the exact ratio it names once divided.
constexpr Option ToleranceOptions[] = {{"0.1 %", 1}, {"0.5 %", 5}, {"1 %", 10},
                                       {"2 %", 20},  {"5 %", 50},  {"10 %", 100}};
// In percent.
constexpr Option TrimmerOptions[] = {{"none", 0}, {"±5 %", 5}, {"±10 %", 10}, {"±20 %", 20}};

struct Stored {
    const char* key;
    std::span<const Option> options;
    // An index into options, not a value: 2 among the tolerances is 1 %.
    int fallback; // the option of a first run
};

const Stored& storedAs(Choices::Kind kind) {
    // The kind's number picks the row, so rows must keep Kind's order: Tolerance is 1 and finds
    // aids/tolerance.
    static const Stored kinds[] = {{"aids/series", SeriesOptions, 2},
                                   {"aids/tolerance", ToleranceOptions, 2},
                                   {"design/trimmers", TrimmerOptions, 0}};
    return kinds[static_cast<int>(kind)];
}

// Settings hold the option's text, not its index, so a remembered choice survives options being
// added or reordered. A missing key reads as an empty text, matches nothing and gives the
// fallback.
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
    : QObject(parent),
      chosen_{restored(Kind::Series), restored(Kind::Tolerance), restored(Kind::Trimmers)} {}

ESeries Choices::series() const {
    return static_cast<ESeries>(valueOf(Kind::Series, chosen(Kind::Series)));
}

Value Choices::tolerance() const {
    // "1 %" is kept as 10, and 10 / 1000 gives 0.01.
    return Value(valueOf(Kind::Tolerance, chosen(Kind::Tolerance))) / Value(1000);
}

Value Choices::trimmers() const {
    return Value(valueOf(Kind::Trimmers, chosen(Kind::Trimmers))) / Value(100);
}

void Choices::choose(Kind kind, int option) {
    // A combo box reports -1 when nothing is selected, which is no option. Stopping at an
    // unchanged option also ends the round trip from changed() through a bound list back to here.
    if (option < 0 || option == chosen(kind))
        return;
    chosen_[static_cast<std::size_t>(kind)] = option;
    const Stored& stored = storedAs(kind);
    userSettings().setValue(QLatin1String(stored.key),
                            QString::fromUtf8(stored.options[static_cast<std::size_t>(option)].text));
    // Sent last, so that listeners asking for the choice already get the new one.
    emit changed(kind);
}

void Choices::bindList(QComboBox* list, Kind kind) {
    {
        // Adding the first item to an empty list selects it and would signal a change nobody made.
        const QSignalBlocker quiet(list);
        for (const Option& option : storedAs(kind).options)
            list->addItem(QString::fromUtf8(option.text), option.value);
        list->setCurrentIndex(chosen(kind));
    }
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, kind](int option) { choose(kind, option); });
    // The list is the connection's context, so the captured pointer is not used once the list is
    // destroyed.
    connect(this, &Choices::changed, list, [this, list, kind](Kind which) {
        if (which == kind)
            list->setCurrentIndex(chosen(kind));
    });
}

QSettings userSettings() {
    return QSettings(QStringLiteral("Voltmere"), QStringLiteral("Voltmere"));
}
