// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's choices as the pages use them: the one place that keeps them while the program runs,
// read from the remembered settings when it starts and written to them as they change. The lists
// and fields that show a choice are views of it (ChoiceBinder).

#include "Divider.h"
#include "SettingsStore.h"
#include "ValueSet.h"
#include "Workbook.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class Choices : public QObject {
    Q_OBJECT

public:
    using Kind = ChoiceKind;
    using Text = ChoiceText;
    static constexpr std::size_t TextCount = ChoiceTextCount;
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
    const std::vector<valuetext::Value>& excluded() const { return work_.excluded; }
    void setExcluded(std::vector<valuetext::Value> values);
    // Stored lists that no longer read as lists (changed by hand): kept as they are, not offered.
    QStringList brokenLists() const;
    valuetext::Value tolerance() const; // 0.01 is 1 %
    valuetext::Value trimmers() const;  // 0.1 is ±10 %; 0 for none
    QString text(Text which) const;
    // The choices as a workbook holds them; the pages' inputs are not the choices'.
    const Workbook& work() const { return work_; }

    // What the divider meets, as the choices describe it (the aids' tolerance among them), or
    // the first text that is no value.
    std::variant<circuits::Conditions, Text> conditions() const { return conditions(work_); }
    // The parts' own only (tolerance, drift and temperatures; no supply tolerance, no loads), for
    // a guarantee whose supply is sought and whose pins are the goal's.
    std::variant<circuits::Conditions, Text> partConditions() const {
        return partConditions(work_);
    }
    // The same with the texts of another workbook (a kept design's) and the options chosen here.
    std::variant<circuits::Conditions, Text> conditions(const Workbook& texts) const;
    std::variant<circuits::Conditions, Text> partConditions(const Workbook& texts) const;
    // Whether a load is set at either tap.
    bool loaded() const;
    // Every choice the design aids follow as it stands, to tell whether anything changed.
    QStringList state() const;
    // The set chosen, by the name its list shows, and the sets to choose from.
    const QString& chosenSet() const { return work_.set; }
    QStringList setOptions() const;
    void chooseSet(const QString& name);
    int chosen(Kind kind) const { return work_.option(kind); }
    void choose(Kind kind, int option);
    // Writes a text, as a bound control does.
    void setText(Text which, const QString& text);

signals:
    void changed(Choices::Kind kind);
    // The lists were added to, renamed or deleted: the set lists show other options.
    void listsChanged();
    void textChanged(Choices::Text which);

private:
    void makeValueSet();

    SettingsStore store_;
    Workbook work_; // the choices' part
    std::optional<circuits::ValueSet> valueSet_;
};
