// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the window's font, Tahoma, available before the window is laid out.
void provideWindowFont();
