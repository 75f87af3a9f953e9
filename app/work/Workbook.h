// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The work as the user has it: every page's inputs and the user's choices, apart from where it is
// kept. The remembered settings keep the choices (SettingsStore); the pages hold their inputs in
// their fields and give them to and take them from a workbook (WindowPage::save, load).

#include "Value.h"

#include <QString>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// The choices made from fixed options.
enum class ChoiceKind {
    Series,    // the set of values of the design aids and the design page
    Tolerance, // the resistors' tolerance of the design aids
    Trimmers,  // the trimmers' adjustment range of the design page
    Supply,    // the supply's tolerance
    Tempco,    // the resistors' temperature coefficient
};
inline constexpr std::size_t ChoiceKindCount = 5;

// The texts the user types: the conditions (temperatures in °C, load resistances in engineers'
// notation, empty for none, load currents drawn out of the tap in µA) and the search pages' goals.
enum class ChoiceText {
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
    // The trips page's goal: each trip's tap (U3 or U4), wanted supply and reference in volts,
    // the reference's tolerance in %, its pins' currents in µA; whether the second trip is wanted
    // ("1"); the pins' resistances in kΩ; the current's range in mA.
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
    // Limits in volts, each empty for none: each trip's window, the hysteresis between two trips
    // at one tap, the highest supply and what a tap may reach there.
    Trip1Low,
    Trip1High,
    Trip2Low,
    Trip2High,
    TripsHysteresisMin,
    TripsHysteresisMax,
    TripsSupplyMax,
    TripsTapMax,
    TripsStart, // the starting point the goal was last filled from, as its list names it
    // The ADC page's goal: the input's range in volts; the ADC's full scale in volts, with its
    // tolerance in % or its ends in volts (empty for the tolerance's), its bits, its pin's leakage
    // in µA and resistance in kΩ (empty for none), its sampling capacitance in pF through a switch
    // in kΩ for a sample time in µs, a filter capacitor in nF (empty for none); the current's
    // range in mA; the starting point, as its list names it.
    AdcInputMin,
    AdcInputMax,
    AdcFullScale,
    AdcFullScaleTolerance,
    AdcFullScaleLow,
    AdcFullScaleHigh,
    AdcBits,
    AdcLeakageMin,
    AdcLeakageMax,
    AdcInputResistance,
    AdcSampleCapacitance,
    AdcSwitchResistance,
    AdcSampleTime,
    AdcFilter,
    AdcCurrentMin,
    AdcCurrentMax,
    AdcStart,
};
inline constexpr std::size_t ChoiceTextCount = static_cast<std::size_t>(ChoiceText::AdcStart) + 1;

struct Workbook {
    // The user's choices.
    std::array<int, ChoiceKindCount> options{}; // each kind's option; the set is kept by name
    QString set;                                // the set chosen, by the name its list shows
    std::array<QString, ChoiceTextCount> texts; // each text, as the user's locale writes it
    std::vector<std::pair<QString, std::vector<valuetext::Value>>> lists; // the user's, by name
    std::vector<valuetext::Value> excluded; // the values left out of every set

    // The pages' inputs, as typed.
    std::array<QString, 5> parallel;     // R1, R2, R3, Rx and Rresult
    bool missingR1 = false;              // the parallel page computes R1 rather than the total
    std::array<QString, 7> divider;      // U1, U2, R1 to R5
    std::array<QString, 2> trimmers;     // the trimmers' values below the divider, R2 and R4
    std::array<QString, 3> ownResistors; // the trips page's R1, R3 and R5
    std::array<QString, 2> adcResistors; // the ADC page's R1 and R5

    QString& text(ChoiceText which) { return texts[static_cast<std::size_t>(which)]; }
    const QString& text(ChoiceText which) const { return texts[static_cast<std::size_t>(which)]; }
    int& option(ChoiceKind kind) { return options[static_cast<std::size_t>(kind)]; }
    int option(ChoiceKind kind) const { return options[static_cast<std::size_t>(kind)]; }
};
