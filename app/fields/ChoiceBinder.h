// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Choices.h"

#include <QObject>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The lists, fields and boxes that show the user's choices: each is a view of its choice, which
// it shows and which the user changes in it; a choice changed anywhere shows in every view.
class ChoiceBinder : public QObject {
    Q_OBJECT

public:
    using Kind = Choices::Kind;
    using Text = Choices::Text;

    explicit ChoiceBinder(Choices& choices, QObject* parent = nullptr);

    // Fills the list with the kind's options and shows the present choice; from then on a pick in
    // the list is the choice.
    void bindList(QComboBox* list, Kind kind);
    // The set list's caption names what is chosen: a standard series, or the user's own values.
    void bindSetCaption(QLabel* caption, QComboBox* list);
    // The same for a text: the field shows it, and what the user types in the field is it.
    void bindField(QLineEdit* field, Text which);
    // The same for a text one of a list's items ("U4"), and for a box ticked ("1") or not ("").
    void bindItem(QComboBox* list, Text which);
    void bindTick(QCheckBox* box, Text which);
    // The lists' options are written with the user's decimal mark.
    void followLocale();
    // Where a page's goal reads its texts: its own fields, lists and boxes as they show now
    // (shownText), or what they would show of another workbook (a kept design's: textIn).
    using TextOf = std::function<QString(const QObject* view)>;
    static QString shownText(const QObject* view);
    QString textIn(const Workbook& work, const QObject* view) const;
    // textIn of the workbook, which must outlive what this gives.
    TextOf textsIn(const Workbook& work) const {
        return [this, &work](const QObject* view) { return textIn(work, view); };
    }

signals:
    // The user picked "Edit value lists…" in a set list.
    void editListsWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSetList(QComboBox* list) const;

    Choices& choices_;
    std::vector<std::pair<QComboBox*, Kind>> optionLists_; // bound lists of fixed options
    std::map<const QObject*, Text> texts_;                 // the text each bound view shows
};
