// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's remembered choices: the one place that names them, keeps them and stores them. Each
// is read once when the program starts (a stored value that is none of the choice's options gives
// its default) and written when it changes. The lists that show a choice are views of it.

#include "Divider.h"
#include "StandardValues.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <variant>

class QComboBox;
class QLineEdit;
class QSettings;

class Choices : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Series,    // the standard series of the design aids and the design page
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
    };

    explicit Choices(QObject* parent = nullptr);

    circuits::ESeries series() const;
    valuetext::Value tolerance() const; // 0.01 is 1 %
    valuetext::Value trimmers() const;  // 0.1 is ±10 %; 0 for none
    QString text(Text which) const;

    // What the divider meets, as the choices describe it (the aids' tolerance among them), or
    // the first text that is no value.
    std::variant<circuits::Conditions, Text> conditions() const;
    // Whether a load is set at either tap.
    bool loaded() const;
    // Every choice as it stands, to tell whether anything changed.
    QStringList state() const;

    // Fills the list with the kind's options and shows the present choice; from then on a pick in
    // the list is the choice, and the choice made anywhere shows in the list.
    void bindList(QComboBox* list, Kind kind);
    // The same for a text: the field shows it, and what the user types in the field is it.
    void bindField(QLineEdit* field, Text which);

signals:
    void changed(Choices::Kind kind);
    void textChanged(Choices::Text which);

private:
    int chosen(Kind kind) const { return chosen_[static_cast<std::size_t>(kind)]; }
    void choose(Kind kind, int option);
    void write(Text which, const QString& text);

    std::array<int, 5> chosen_;     // each kind's option
    std::array<QString, 8> texts_;  // each text
};

// Where the choices are kept.
QSettings userSettings();
