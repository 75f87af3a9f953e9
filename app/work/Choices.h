// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's remembered choices: the one place that names them, keeps them and stores them. Each
// is read once when the program starts (a stored value that is none of the choice's options gives
// its default) and written when it changes. The lists that show a choice are views of it.

#include "Divider.h"
#include "ValueSet.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QSettings;

class Choices : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Series,    // the set of values of the design aids and the design page
        Tolerance, // the resistors' tolerance of the design aids
        Trimmers,  // the trimmers' adjustment range of the design page
        Supply,    // the supply's tolerance
        Tempco,    // the resistors' temperature coefficient
    };
    // The conditions the user types: temperatures in °C, load resistances in engineers'
    // notation (empty for none), load currents drawn out of the tap in µA.
    enum class Text {
        TemperatureMin,
        TemperatureMax,
        Load3,
        Load3CurrentMin,
        Load3CurrentMax,
        Load4,
        Load4CurrentMin,
        Load4CurrentMax,
        // The design page's goal: volts, and the current's range in mA.
        GoalU1,
        GoalU2,
        GoalU3,
        GoalU4,
        GoalCurrentMin,
        GoalCurrentMax,
        // The limits each tap's guaranteed window must lie within, in volts (empty for none).
        GoalU3Low,
        GoalU3High,
        GoalU4Low,
        GoalU4High,
        // The trips page's goal: each trip's tap (U3 or U4), wanted supply and reference in
        // volts, the reference's tolerance in %, its pins' currents in µA; whether the second
        // trip is wanted ("1"); the pins' resistances in kΩ; the current's range in mA.
        Trip1Tap,
        Trip1Supply,
        Trip1Reference,
        Trip1Tolerance,
        Trip1Pin3Min,
        Trip1Pin3Max,
        Trip1Pin4Min,
        Trip1Pin4Max,
        Trip2Wanted,
        Trip2Tap,
        Trip2Supply,
        Trip2Reference,
        Trip2Tolerance,
        Trip2Pin3Min,
        Trip2Pin3Max,
        Trip2Pin4Min,
        Trip2Pin4Max,
        TripsPin3,
        TripsPin4,
        TripsCurrentMin,
        TripsCurrentMax,
        // Limits in volts, each empty for none: each trip's window, the hysteresis between two
        // trips at one tap, the highest supply and what a tap may reach there.
        Trip1Low,
        Trip1High,
        Trip2Low,
        Trip2High,
        TripsHysteresisMin,
        TripsHysteresisMax,
        TripsSupplyMax,
        TripsTapMax,
        TripsStart, // the starting point the goal was last filled from, as its list names it
    };
    static constexpr std::size_t TextCount = static_cast<std::size_t>(Text::TripsStart) + 1;
    // Whether the text is one of the conditions the divider meets, not the design page's goal.
    static bool isCondition(Text which) { return which < Text::GoalU1; }

    explicit Choices(QObject* parent = nullptr);

    // The set chosen (a series, a union of series or one of the user's lists), less the values
    // the user excludes.
    const circuits::ValueSet& valueSet() const { return *valueSet_; }
    // What the set list's caption calls the set chosen: a standard series, or the user's values.
    QString setCaption() const;

    // The user's own value lists, by name, and the values excluded from every set. Each change
    // is kept at once; a list's values are kept, not where they came from.
    QStringList listNames() const;
    std::vector<valuetext::Value> listValues(const QString& name) const;
    // Whether a name is free for a list: not empty, no series' name and no list's.
    bool nameIsFree(const QString& name) const;
    void addList(const QString& name, std::vector<valuetext::Value> values);
    void renameList(const QString& from, const QString& to);
    void removeList(const QString& name);
    const std::vector<valuetext::Value>& excluded() const { return excluded_; }
    void setExcluded(std::vector<valuetext::Value> values);
    // Stored lists that no longer read as lists (changed by hand): kept as they are, not offered.
    QStringList brokenLists() const;
    valuetext::Value tolerance() const; // 0.01 is 1 %
    valuetext::Value trimmers() const;  // 0.1 is ±10 %; 0 for none
    QString text(Text which) const;

    // What the divider meets, as the choices describe it (the aids' tolerance among them), or
    // the first text that is no value.
    std::variant<circuits::Conditions, Text> conditions() const;
    // The parts' own only (tolerance, drift and temperatures; no supply tolerance, no loads), for
    // a guarantee whose supply is sought and whose pins are the goal's.
    std::variant<circuits::Conditions, Text> partConditions() const;
    // Whether a load is set at either tap.
    bool loaded() const;
    // Every choice the design aids follow as it stands, to tell whether anything changed.
    QStringList state() const;
    // The lists' options and the first run's texts are written with the user's decimal mark.
    void followLocale();

    // Fills the list with the kind's options and shows the present choice; from then on a pick in
    // the list is the choice, and the choice made anywhere shows in the list.
    void bindList(QComboBox* list, Kind kind);
    // The set list's caption names what is chosen: a standard series, or the user's own values.
    void bindSetCaption(QLabel* caption, QComboBox* list);
    // The same for a text: the field shows it, and what the user types in the field is it.
    void bindField(QLineEdit* field, Text which);
    // The same for a text one of a list's items ("U4"), and for a box ticked ("1") or not ("").
    void bindItem(QComboBox* list, Text which);
    void bindTick(QCheckBox* box, Text which);
    // Writes a text, as a bound control does.
    void setText(Text which, const QString& text);

signals:
    void changed(Choices::Kind kind);
    // The lists were added to, renamed or deleted: the set lists show other options.
    void listsChanged();
    // The user picked "Edit value lists…" in a set list.
    void editListsWanted();
    void textChanged(Choices::Text which);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chosen(Kind kind) const { return chosen_[static_cast<std::size_t>(kind)]; }
    void choose(Kind kind, int option);
    void write(Text which, const QString& text);
    QStringList setOptions() const;
    void chooseSet(const QString& name);
    void storeLists() const;
    void makeValueSet();
    void fillSetList(QComboBox* list) const;

    std::array<int, 5> chosen_;            // each kind's option; the set is kept by name in set_
    std::array<QString, TextCount> texts_; // each text
    std::vector<std::pair<QComboBox*, Kind>> optionLists_; // bound lists of fixed options
    QString set_; // the set chosen, by the name its list shows
    std::vector<std::pair<QString, std::vector<valuetext::Value>>> lists_;
    std::vector<std::pair<QString, QString>> brokenStored_; // name and text, as stored
    std::vector<valuetext::Value> excluded_;
    std::optional<circuits::ValueSet> valueSet_;
};

// Where the choices are kept.
QSettings userSettings();
