// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lists the user chooses a standard series or a tolerance from. Each item carries its value
// as item data, so what a list means never depends on the order of its items.

#include "StandardValues.h"

class QComboBox;
class QSettings;
class QString;

void addSeriesChoices(QComboBox* list); // E6 to E192
circuits::ESeries chosenSeries(const QComboBox* list);
void addToleranceChoices(QComboBox* list); // 0.1 % to 10 %
valuetext::Value chosenTolerance(const QComboBox* list);

// The user's remembered choices. The one place that names where they are kept.
QSettings userSettings();

// Chooses the item whose text the settings keep under key, or the item of fallbackText when
// there is none or it is not one of the list's. Restoring is no choice of the user's: the list
// says nothing of it.
void restoreChoice(QComboBox* list, const QString& key, const QString& fallbackText);
