// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the program's line edits, radio buttons and status bars answer screen readers through
// its own interfaces (FieldAccessible, RadioAccessible, StatusBarAccessible) instead of Qt's.
// Once is enough; before the first widget is made, so that none is cached with Qt's.
void installAccessibility();
