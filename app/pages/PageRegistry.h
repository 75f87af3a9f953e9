// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Page.h"

#include <array>

class PageDesk;
class WindowPage;

// The window's pages, one of each, in the order of their tabs, and what passes between them: a
// design chosen on a search page goes into the divider, and the divider's aids ask the design
// page for the conditions. The pages belong to the sheets the window shows.
class PageRegistry {
public:
    explicit PageRegistry(PageDesk& desk);

    const std::array<WindowPage*, PageEntries.size()>& pages() const { return pages_; }
    WindowPage& page(Page page) const;
    // Pages made once the window is up rather than as the user first turns to them.
    static bool madeEarly(Page page);

private:
    std::array<WindowPage*, PageEntries.size()> pages_{};
};
