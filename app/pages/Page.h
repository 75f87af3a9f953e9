// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The window's pages, known by name wherever one is asked for (the command line's --page too),
// whatever their places among the tabs.
enum class Page { Parallel, Divider, Info, Design, Trips, Adc, Board };

// A page as the user meets it: its name as --page knows it, and its tab's title.
struct PageEntry {
    Page page;
    const char* name;
    const char* title;
};

// Every page, in the order of the window's tabs.
inline constexpr std::array<PageEntry, 7> PageEntries{{
    {Page::Parallel, "parallel", "Parallel Resistors"},
    {Page::Divider, "divider", "Voltage divider"},
    {Page::Info, "info", "Info Page"},
    {Page::Design, "design", "Divider design"},
    {Page::Trips, "trips", "Feedback and trip points"},
    {Page::Adc, "adc", "ADC input"},
    {Page::Board, "board", "Board"},
}};

// The page the window opens on, unless asked for another.
inline constexpr Page OpeningPage = Page::Info;

const PageEntry& entryOf(Page page);
std::optional<Page> pageNamed(QStringView name);
