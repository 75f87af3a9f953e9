// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's remembered choices: the one place that names them, keeps them and stores them. Each
// is read once when the program starts (a stored value that is none of the choice's options gives
// its default) and written when it changes. The lists that show a choice are views of it.

#include "StandardValues.h"

#include <QObject>
#include <array>

class QComboBox;
class QSettings;

class Choices : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Series,    // the standard series of the design aids and the design page
        Tolerance, // the resistors' tolerance of the design aids
        Trimmers,  // the trimmers' adjustment range of the design page
    };

    explicit Choices(QObject* parent = nullptr);

    circuits::ESeries series() const;
    valuetext::Value tolerance() const; // 0.01 is 1 %
    valuetext::Value trimmers() const;  // 0.1 is ±10 %; 0 for none

    // Fills the list with the kind's options and shows the present choice; from then on a pick in
    // the list is the choice, and the choice made anywhere shows in the list.
    void bindList(QComboBox* list, Kind kind);

signals:
    void changed(Choices::Kind kind);

private:
    int chosen(Kind kind) const { return chosen_[static_cast<std::size_t>(kind)]; }
    void choose(Kind kind, int option);

    std::array<int, 3> chosen_; // each kind's option
};

// Where the choices are kept.
QSettings userSettings();
