// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any goal the trips page can be given, non-finite values included, references of 0, pin
// currents the chain cannot carry, tolerances of 100 %: the search returns at most what was
// asked, only for a goal without a fault; every design's supplies are its chain's trip supplies
// and lie in their windows, its current is in range, the rank is ordered, and no two designs
// differ by a common factor only.
#include "Fuzzing.h"
#include "Trips.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>

using namespace circuits;
using fuzzing::near;
using fuzzing::next;
using fuzzing::require;
using valuetext::magnitude;
using valuetext::Value;

namespace {

bool within(Value v, const Span& span) {
    return (v >= span.low || near(v, span.low)) && (v <= span.high || near(v, span.high));
}

bool proportional(const Chain& a, const Chain& b) {
    const auto same = [](Value x, Value y) { return magnitude(x - y) <= 1e-12L * magnitude(y); };
    return same(a.R1 * b.R5, b.R1 * a.R5) && same(a.R3 * b.R5, b.R3 * a.R5) &&
           same(a.R1 * b.R3, b.R1 * a.R3);
}

constexpr std::size_t TripSize = 10 * sizeof(double) + 1;

WantedTrip trip(const std::uint8_t*& data) {
    const std::uint8_t flags = *data++;
    WantedTrip wanted{{3 + (flags & 1), {}, {}, {}}, next(data)};
    Reference& r = wanted.trip.reference;
    r.nominal = next(data);
    r.low = next(data);
    r.high = next(data);
    for (Load* load : {&wanted.trip.load3, &wanted.trip.load4}) {
        const double resistance = next(data);
        if (flags & (load == &wanted.trip.load3 ? 2 : 4))
            load->resistance = resistance;
        load->currentMin = next(data);
        load->currentMax = next(data);
    }
    return wanted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 + 3 * sizeof(double) + TripSize)
        return 0;
    const std::uint8_t* const end = data + size;
    TripGoal goal{0, {}, 0, 0, ESeries::E24, {}};
    goal.currentMin = next(data);
    goal.currentMax = next(data);
    goal.conditions.tolerance = next(data);
    goal.series = static_cast<ESeries>(1 + *data++ % 6); // E6 .. E192
    const std::size_t count = *data++ % 12;
    const std::size_t trips = 1 + *data++ % 2;
    for (std::size_t i = 0; i < trips && end - data >= std::ptrdiff_t(TripSize); ++i)
        goal.trips.push_back(trip(data));
    // Limits follow last: each trip's window near its supply (within 30 % either way) or as
    // typed, a hysteresis, a highest supply and what the taps may reach there, or none.
    if (end - data >= std::ptrdiff_t(1 + 7 * sizeof(double)) && !goal.trips.empty()) {
        const std::uint8_t which = *data++;
        const auto around = [&](double raw, Value at, Value sign) {
            return which & 128 || !std::isfinite(raw)
                       ? Value(raw)
                       : at * (1 + sign * Value(std::fmod(std::fabs(raw), 0.3)));
        };
        for (std::size_t i = 0; i < 2; ++i) {
            const double low = next(data), high = next(data);
            if (i < goal.trips.size() && (which & (1 << (2 * i))))
                goal.trips[i].low = around(low, goal.trips[i].supply, -1);
            if (i < goal.trips.size() && (which & (2 << (2 * i))))
                goal.trips[i].high = around(high, goal.trips[i].supply, 1);
        }
        const double hysteresis = next(data), supplyMax = next(data), tapMax = next(data);
        if (which & 16)
            goal.hysteresis = Span{hysteresis, std::numeric_limits<Value>::infinity()};
        if (which & 32)
            goal.supplyMax = around(supplyMax, goal.trips.front().supply, 1);
        if (which & 64)
            goal.tapMax = tapMax;
    }
    const bool limited = goal.hysteresis || goal.tapMax ||
                         std::ranges::any_of(goal.trips, [](const WantedTrip& t) {
                             return t.low.has_value() || t.high.has_value();
                         });

    const bool sound = CheckTrips(goal) == TripFault::None;
    // A range of many decades searches long; the page's users ask for one or two.
    if (sound && goal.currentMax / goal.currentMin > 1e4L)
        return 0;
    const std::vector<TripDesign> designs = DesignTrips(goal, count);
    require(designs.size() <= count);
    require(sound || designs.empty());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const TripDesign& d = designs[i];
        require(d.chain.R2 == 0 && d.chain.R4 == 0);
        require(magnitude(d.current) >= goal.currentMin && magnitude(d.current) <= goal.currentMax);
        require(d.supply.size() == goal.trips.size() && d.window.size() == goal.trips.size());
        for (std::size_t t = 0; t < goal.trips.size(); ++t) {
            const auto supply = TripSupply(d.chain, goal.trips[t].trip);
            require(supply && *supply == d.supply[t]);
            require(within(d.supply[t], d.window[t]));
        }
        require(d.guaranteed >= d.deviation || near(d.guaranteed, d.deviation));
        // With limits the largest margin comes first, a design that misses never before one
        // that meets.
        require(i == 0 || (limited ? designs[i - 1].margin >= d.margin
                                   : designs[i - 1].guaranteed <= d.guaranteed));
        require(!limited || !valuetext::isNaN(d.margin));
        require(!goal.hysteresis || d.hysteresis.has_value());
        for (std::size_t j = 0; j < i; ++j)
            require(!proportional(designs[j].chain, d.chain));
    }
    return 0;
}
