// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the program's line edits, radio buttons and status bars answer screen readers through
// its own interfaces (FieldAccessible, RadioAccessible, StatusBarAccessible) instead of Qt's.
// Once is enough; before the first widget is made, so that none is cached with Qt's.
void installAccessibility();

// Whether a screen reader (any assistive technology) has come since the program started: what
// only it needs, such as Tab stops on values, is there from then on.
bool screenReaderRuns();

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// A widget's name and description for screen readers, set only where they change: Qt tells the
// screen reader of every setting, and a reader that hears of a dozen unchanged names on each
// keystroke falls behind what the user does. While a screen reader runs, those of a widget away
// from the focus are held until the changes pause or the focus moves, whichever comes first.
void renameForScreenReaders(QWidget* widget, const QString& name);
void describeForScreenReaders(QWidget* widget, const QString& description);

// A screen reader names a focused list by its caption and says nothing of its value (Orca reads
// "Standard series combo box" while E24 is chosen). The list takes the caption given, or else
// its caption's text, with its value as its name ("Standard series, E24"), renewed with each
// choice, which the reader then speaks; the caption no longer labels it for screen readers, as it
// would say the caption alone. Before the list is first named or filled otherwise, so that no
// screen reader meets it with Qt's own interface; one its form filled meets this one from now on.
void nameListWithItsValue(QComboBox* list, QString caption = {});
// The caption a screen reader gives the list from now on, where its caption's text changes.
void setListCaption(QComboBox* list, const QString& caption);

// A label that holds what a screen reader must be able to reach and read, such as an answer in a
// dialog: it reads as a text that cannot be edited, named by its accessible name, its words its
// text (Orca reads of a label its name alone, and no description).
void readAsText(QLabel* label);

// Orca says nothing of an empty field that Tab reaches (its caret news comes first, and it then
// takes the field as presented). While a screen reader runs, the field's name and these words
// ("no result yet") are said for it through its window's announcer; its description begins with
// them while it is empty (EmptyResultProperty).
void sayWhenReachedEmpty(QLineEdit* field, const QString& words);
