// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any goal an ADC input page can be given: non-finite values, bits of 0 or 64, capacitances of 0
// or 1 F, tolerances of 100 %, each field typed at random or near what a user types. The search
// returns at most what was asked, only for a goal without a fault; every design meets the goal
// (its current in range, headroom, settled), its figures agree with each other and with the
// chain's own assessment, the rank is ordered, and no two designs differ by a common factor only.
#include "AdcInput.h"
#include "Fuzzing.h"

#include <cmath>
#include <cstdint>

using namespace circuits;
using fuzzing::near;
using fuzzing::next;
using fuzzing::require;
using valuetext::magnitude;
using valuetext::Value;

namespace {

constexpr std::size_t FieldSize = 1 + sizeof(double);

// A field as typed: the raw bits, near a typical value, 0 or 1.
Value field(const std::uint8_t*& data, Value typical) {
    const std::uint8_t how = *data++;
    const double raw = next(data);
    switch (how % 4) {
    case 0:
        return raw;
    case 1:
        return std::isfinite(raw) ? typical * Value(0.5 + std::fmod(std::fabs(raw), 1.0)) : raw;
    case 2:
        return 0;
    default:
        return 1;
    }
}

bool proportional(const Chain& a, const Chain& b) {
    return magnitude(a.R1 * b.R5 - b.R1 * a.R5) <= 1e-12L * magnitude(b.R1 * a.R5);
}

bool same(const Span& a, const Span& b) {
    return a.low == b.low && a.high == b.high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Fields = 19;
    if (size < 3 + Fields * FieldSize)
        return 0;
    AdcGoal goal{0, 0, {{0, 0, 0}, 0, {}}, 0, 0, ESeries::E24, {}};
    goal.series = static_cast<ESeries>(1 + *data++ % 6); // E6 .. E192
    const std::size_t count = *data++ % 12;
    const std::uint8_t bits = *data++;
    Adc& adc = goal.adc;
    adc.bits = bits < 200 ? 6 + bits % 19 : bits < 228 ? (bits % 2 ? 64 : 0) : bits - 228 - 8;
    goal.inputMin = field(data, 5);
    goal.inputMax = field(data, 10);
    adc.fullScale.nominal = field(data, 3.3L);
    adc.fullScale.low = field(data, 3.2L);
    adc.fullScale.high = field(data, 3.4L);
    const Value resistance = field(data, 1e6L);
    if (resistance != 1)
        adc.pin.resistance = resistance;
    adc.pin.currentMin = field(data, -1e-6L);
    adc.pin.currentMax = field(data, 1e-6L);
    adc.sampleCapacitance = field(data, 5e-12L);
    adc.switchResistance = field(data, 1e3L);
    adc.sampleTime = field(data, 2e-6L);
    adc.filterCapacitance = field(data, 100e-9L);
    goal.currentMin = field(data, 5e-6L);
    goal.currentMax = field(data, 50e-6L);
    goal.conditions.tolerance = field(data, 0.01L);
    goal.conditions.tempco = field(data, 100e-6L);
    goal.conditions.temperatureMin = field(data, -20);
    goal.conditions.temperatureMax = field(data, 70);
    goal.conditions.supplyTolerance = field(data, 0.05L); // not used: it changes nothing

    const bool sound = CheckAdcInput(goal) == AdcFault::None;
    // A range of many decades searches long; the page's users ask for one or two.
    if (sound && goal.currentMax / goal.currentMin > 1e4L)
        return 0;
    const std::vector<AdcDesign> designs = DesignAdcInput(goal, count);
    require(designs.size() <= count);
    require(sound || designs.empty());
    const Value counts = valuetext::timesPowerOfTwo(1, adc.bits);
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const AdcDesign& d = designs[i];
        const Chain& c = d.chain;
        require(c.U1 == goal.inputMax && c.U2 == 0 && c.R2 == 0 && c.R3 == 0 && c.R4 == 0);
        require(c.R1 >= 1 && c.R1 <= 1e7L && c.R5 >= 1 && c.R5 <= 1e7L);
        require(d.current >= goal.currentMin && d.current <= goal.currentMax);
        require(d.headroom > 0 && d.headroom == adc.fullScale.low - d.tap.high);
        if (adc.filterCapacitance > 0)
            require(d.kick <= 0.5L && d.kick >= 0);
        else
            require(d.kick == 0 && (adc.sampleCapacitance == 0 || d.settling <= adc.sampleTime));
        // The nominal pin lies within its corners, the reading's error spans its ends.
        const Value pin = d.use * adc.fullScale.nominal;
        require((pin >= d.tap.low || near(pin, d.tap.low)) &&
                (pin <= d.tap.high || near(pin, d.tap.high)));
        require(d.error.low <= d.error.high);
        require(d.gain > 0 && d.gain < 1 && near(d.scale * d.gain * counts, adc.fullScale.nominal));
        require(d.source > 0 && d.source < c.R1 && d.source < c.R5);
        require(d.shift >= 0 && d.shift <= 31 && d.multiplier >= 1 &&
                (counts - 1) * d.multiplier < valuetext::timesPowerOfTwo(1, 32));
        require(near(d.current, LoadedTaps(c, {}, adc.pin).current));
        // The board's own assessment of the same chain gives the same figures.
        const auto again = AssessAdcInput(c, goal);
        require(again && again->use == d.use && same(again->tap, d.tap) &&
                same(again->error, d.error) && again->settling == d.settling &&
                again->multiplier == d.multiplier && again->shift == d.shift);
        if (i > 0) {
            const AdcDesign& before = designs[i - 1];
            const auto error = [](const AdcDesign& x) {
                return std::max(magnitude(x.error.low), magnitude(x.error.high));
            };
            require(before.use > d.use || (before.use == d.use && error(before) <= error(d)));
        }
        for (std::size_t j = 0; j < i; ++j)
            require(!proportional(designs[j].chain, c));
    }
    return 0;
}
