// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How long a test waits for what the program does in its own time (a search, a pause after
// typing, a window the platform shows). A wait ends as soon as what it waits for holds, so only a
// test that fails waits this long; Qt's own 5 s is too short for a search under the sanitizers,
// under Wine or an emulator, on a machine that runs every test at once.
constexpr int Patience = 120000;
