// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageRegistry.h"

#include "AdcPage.h"
#include "BoardPage.h"
#include "DesignPage.h"
#include "DividerPage.h"
#include "InfoPage.h"
#include "PageDesk.h"
#include "ParallelPage.h"
#include "TripsPage.h"

#include <algorithm>

const PageEntry& entryOf(Page page) {
    return PageEntries[static_cast<std::size_t>(page)];
}

std::optional<Page> pageNamed(QStringView name) {
    const auto known = std::ranges::find_if(
        PageEntries, [&](const PageEntry& entry) { return name == QLatin1String(entry.name); });
    return known == PageEntries.end() ? std::nullopt : std::optional(known->page);
}

PageRegistry::PageRegistry(PageDesk& desk) {
    // Made in the order of the tabs, which is the order Tab visits their controls in.
    auto* const parallel = new ParallelPage(desk);
    auto* const divider = new DividerPage(desk);
    auto* const info = new InfoPage;
    auto* const design = new DesignPage(desk);
    auto* const trips = new TripsPage(desk);
    auto* const adc = new AdcPage(desk);
    auto* const board = new BoardPage(desk, [this](Page of) -> WindowPage& { return page(of); });
    pages_ = {parallel, divider, info, design, trips, adc, board};
    QObject::connect(design, &DesignPage::designChosen, divider, &DividerPage::putIn);
    // At the first trip's supply, where the tap then shows the reference.
    QObject::connect(
        trips, &TripsPage::designChosen, divider, [divider](const circuits::TripDesign& d) {
            divider->putIn(circuits::Design{
                d.chain, 0, 0, d.current, d.deviation, {}, d.guaranteed, d.power, std::nullopt});
        });
    // At the input range's end.
    QObject::connect(adc, &AdcPage::designChosen, divider, [divider](const circuits::AdcDesign& d) {
        divider->putIn(circuits::Design{d.chain, 0, 0, d.current, 0, {}, 0, d.power, std::nullopt});
    });
    // The conditions every page's guarantees hold over are kept on the design page.
    QObject::connect(divider, &DividerPage::conditionsWanted, design, [&desk, design] {
        desk.showPage(Page::Design);
        design->build();
        design->focusConditions();
    });
}

WindowPage& PageRegistry::page(Page page) const {
    return *pages_[static_cast<std::size_t>(page)];
}

// The trips page's widgets and its first designs arrive as a flood of accessibility events, in
// which a screen reader drops what a turn to the page says.
bool PageRegistry::madeEarly(Page page) {
    return page == Page::Trips;
}
