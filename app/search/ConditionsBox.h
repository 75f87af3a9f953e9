// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Choices.h"

#include <QGroupBox>
#include <memory>
#include <vector>

class ChoiceBinder;

namespace Ui {
class ConditionsBox;
}

// The conditions a design's guarantee holds over, as the user sets them: the resistors'
// tolerance and drift over a temperature range, the supply's tolerance and the loads at the
// taps. Each control shows one of the user's choices, so every box shows the same conditions.
class ConditionsBox : public QGroupBox {
    Q_OBJECT

public:
    // What a page's guarantee depends on: every condition, or the parts' own only (a trip's
    // supply is what is sought, and its pins are the trip's).
    enum class Scope { Divider, Parts };

    explicit ConditionsBox(QWidget* parent = nullptr);
    ~ConditionsBox() override;

    // Shows the conditions of the scope, each control bound to its choice. The parts' box names
    // its controls after the page ("TripsConditionTolerance"), so each control has one name.
    void bind(ChoiceBinder& binder, Scope scope, const QString& page = {});
    // The controls shown, in the order Tab visits them.
    std::vector<QWidget*> tabStops() const;
    // Gives the first list the focus, for a user who asked to change the conditions.
    void focusFirst();

    // Why the conditions are none, in the words of the field that holds the wrong text.
    static QString fault(Choices::Text wrong);

private:
    std::unique_ptr<Ui::ConditionsBox> ui;
};
