// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class PageDesk;
class QWidget;
class WindowPage;

// Asks the user, over the page, for the name to keep the page's design under (the page's title and
// the first number free, to take or change), and keeps it for the board: the page's inputs as they
// stand and the row chosen among its results (-1 for none). The page then says so.
void keepDesign(PageDesk& desk, const WindowPage& page, QWidget* over, int row);
