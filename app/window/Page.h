// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's pages, known by name wherever one is asked for (the command line's --page too),
// whatever their places among the tabs.
enum class Page { Parallel, Divider, Info, Design, Trips };
