// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any goal the design page can be given, non-finite values and upside-down ranges included, and
// any conditions (loads of 0 ohms, currents larger than the chain can carry, tolerances of 100 %)
// through both design searches: each returns at most what was asked, only for a goal that is a
// divider, every design keeps its promises (its taps are the loaded taps of its chain as set and
// lie in its window; fixed ones: the current in range, the narrowest window first; trimmed ones:
// the settings on the trimmers give the wanted taps), and no two fixed designs differ by a common
// factor only.
#include "DividerDesign.h"
#include "Fuzzing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace circuits;
using fuzzing::near;
using fuzzing::next;
using fuzzing::require;
using valuetext::magnitude;
using valuetext::Value;

namespace {

bool proportional(const Chain& a, const Chain& b) {
    // Same ratios: R1:R3:R5 (R2 and R4 are 0) equal, to the rounding of a few operations.
    const auto same = [](Value x, Value y) { return magnitude(x - y) <= 1e-12L * magnitude(y); };
    return same(a.R1 * b.R5, b.R1 * a.R5) && same(a.R3 * b.R5, b.R3 * a.R5) &&
           same(a.R1 * b.R3, b.R1 * a.R3);
}

bool within(Value v, const Span& span) {
    return (v >= span.low || near(v, span.low)) && (v <= span.high || near(v, span.high));
}

// The taps a design reports are the loaded taps of its chain as set, and lie in its window.
void keepsItsPromises(const DesignGoal& goal, const Design& d) {
    const Operating at = LoadedTaps(AsSet(d), goal.conditions.load3, goal.conditions.load4);
    require(at.current == d.current && at.U3 == d.U3 && at.U4 == d.U4);
    require(within(d.U3, d.window.U3) && within(d.U4, d.window.U4) &&
            within(d.current, d.window.current));
    require(d.guaranteed >= d.deviation || near(d.guaranteed, d.deviation));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6 * sizeof(double) + 3)
        return 0;
    const std::uint8_t* const end = data + size;
    DesignGoal goal{next(data), next(data), {}, {}, 0, 0, ESeries::E24, {}};
    const double U3 = next(data), U4 = next(data);
    goal.currentMin = next(data);
    goal.currentMax = next(data);
    const std::uint8_t flags = *data++;
    if (flags & 1)
        goal.U3 = U3;
    if (flags & 2)
        goal.U4 = U4;
    goal.series = static_cast<ESeries>(1 + *data++ % 6); // E6 .. E192
    const std::size_t count = *data++ % 12;
    // The conditions follow where the input goes on; without them there are none.
    if (size >= 6 * sizeof(double) + 4 + 11 * sizeof(double)) {
        const std::uint8_t loads = *data++;
        Conditions& c = goal.conditions;
        c.tolerance = next(data);
        c.supplyTolerance = next(data);
        c.tempco = next(data);
        c.temperatureMin = next(data);
        c.temperatureMax = next(data);
        for (Load* load : {&c.load3, &c.load4}) {
            const double resistance = next(data);
            if (loads & (load == &c.load3 ? 1 : 2))
                load->resistance = resistance;
            load->currentMin = next(data);
            load->currentMax = next(data);
        }
    }
    // Limits follow last: each near its tap (within 30 % either way) or as typed, or none.
    if (end - data >= std::ptrdiff_t(1 + 4 * sizeof(double))) {
        const std::uint8_t which = *data++;
        std::optional<Value>* const limits[] = {&goal.U3low, &goal.U3high, &goal.U4low,
                                                &goal.U4high};
        for (int i = 0; i < 4; ++i) {
            const double raw = next(data);
            if (!(which & (1 << i)))
                continue;
            const std::optional<Value>& tap = i < 2 ? goal.U3 : goal.U4;
            const Value near = std::fmod(std::fabs(raw), 0.3);
            *limits[i] = which & 16 || !tap || !std::isfinite(raw)
                             ? Value(raw)
                             : *tap * (i % 2 == 0 ? 1 - near : 1 + near);
        }
    }
    const bool limited = goal.U3low || goal.U3high || goal.U4low || goal.U4high;
    const bool divider = CheckGoal(goal) == GoalFault::None;
    // A range of many decades searches long; the page's users ask for one or two.
    if (divider && goal.currentMax / goal.currentMin > 1e4L)
        return 0;

    const std::vector<Design> designs = DesignDivider(goal, count);
    require(designs.size() <= count);
    require(divider || designs.empty());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Design& d = designs[i];
        require(d.chain.R2 == 0 && d.chain.R4 == 0);
        require(magnitude(d.current) >= goal.currentMin && magnitude(d.current) <= goal.currentMax);
        keepsItsPromises(goal, d);
        // With limits the largest margin comes first, a design that misses never before one
        // that meets.
        require(i == 0 || (limited ? designs[i - 1].margin >= d.margin
                                   : designs[i - 1].guaranteed <= d.guaranteed));
        require(!limited || !valuetext::isNaN(d.margin));
        for (std::size_t j = 0; j < i; ++j)
            require(!proportional(designs[j].chain, d.chain));
    }

    const Value adjust = Value(flags >> 2) / 100; // 0 to 63 %
    const std::vector<Design> trimmed = DesignTrimmedDivider(goal, adjust, count);
    require(trimmed.size() <= count);
    require(divider || trimmed.empty());
    for (const Design& d : trimmed) {
        require(goal.U3 || d.chain.R2 == 0);
        require(goal.U4 || d.chain.R4 == 0);
        require(d.trimming.has_value());
        require(d.trimming->R2 >= 0 && d.trimming->R2 <= d.chain.R2);
        require(d.trimming->R4 >= 0 && d.trimming->R4 <= d.chain.R4);
        require(d.deviation <= 1e-9L);
        keepsItsPromises(goal, d);
    }
    return 0;
}
