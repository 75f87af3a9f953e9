// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Choices.h"

#include <QComboBox>
#include <QSettings>
#include <QSignalBlocker>

using circuits::ESeries;

void addSeriesChoices(QComboBox* list) {
    const QSignalBlocker quiet(list);
    for (const auto& [text, series] :
         {std::pair{"E6", ESeries::E6}, std::pair{"E12", ESeries::E12},
          std::pair{"E24", ESeries::E24}, std::pair{"E48", ESeries::E48},
          std::pair{"E96", ESeries::E96}, std::pair{"E192", ESeries::E192}})
        list->addItem(QString::fromLatin1(text), static_cast<int>(series));
}

ESeries chosenSeries(const QComboBox* list) {
    return static_cast<ESeries>(list->currentData().toInt());
}

void addToleranceChoices(QComboBox* list) {
    const QSignalBlocker quiet(list);
    // In tenths of a percent, so that each is the exact ratio it names once divided.
    for (const auto& [text, perMille] :
         {std::pair{"0.1 %", 1}, std::pair{"0.5 %", 5}, std::pair{"1 %", 10}, std::pair{"2 %", 20},
          std::pair{"5 %", 50}, std::pair{"10 %", 100}})
        list->addItem(QString::fromLatin1(text), perMille);
}

valuetext::Value chosenTolerance(const QComboBox* list) {
    return valuetext::Value(list->currentData().toInt()) / valuetext::Value(1000);
}

QSettings userSettings() {
    return QSettings(QStringLiteral("Voltmere"), QStringLiteral("Voltmere"));
}

void restoreChoice(QComboBox* list, const QString& key, const QString& fallbackText) {
    const int index = list->findText(userSettings().value(key).toString());
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index >= 0 ? index : list->findText(fallbackText));
}
