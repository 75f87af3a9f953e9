// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An ADC's input divider: an input range scaled into an ADC's pin, with the pin's leakage and
// resistance, what the reading is worth over the parts and the ADC's reference, whether the
// sample capacitor settles through the divider, and the integer scaling firmware applies to a
// count. The chain and conditions are those of Divider.h, the reference that of Trips.h.

#include "Divider.h"
#include "Progress.h"
#include "Trips.h"
#include "ValueSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace circuits {

struct Adc {
    Reference fullScale; // the pin voltage that reads 2^bits counts (the ADC's reference)
    int bits;            // 6 to 24
    Load pin; // its leakage current range (drawn, positive) and any input resistance to U2
    Value sampleCapacitance = 0; // farads; 0: no settling check
    Value switchResistance = 0;  // ohms in series with it
    Value sampleTime = 0;        // seconds the ADC samples for
    Value filterCapacitance = 0; // farads from the pin to U2; 0: none
};

struct AdcGoal {
    Value inputMin, inputMax; // the input's range, volts, 0 <= inputMin < inputMax
    Adc adc;
    Value currentMin,
        currentMax; // through R1 at inputMax, nominal, amperes (what a battery may lose)
    ValueSet series;
    Conditions conditions; // tolerance, tempco and temperatures (the supply's tolerance and loads
                           // are not used)
};

struct AdcDesign {
    Chain chain; // U1 = inputMax, U2 = 0, R1 and R5 (R2 = R3 = R4 = 0), the ADC pin at U4
    Value gain;  // U4 per volt of input: R5' / (R1 + R5'), R5' = R5 ∥ the pin's resistance
    Value scale; // input volts per count, what firmware multiplies a count by
    // millivolts = (count × multiplier) >> shift in 32 bits: the largest shift (0 to 31) for
    // which (2^bits − 1) × multiplier < 2^32, multiplier = scale × 1000 × 2^shift rounded half
    // up, at least 1.
    std::uint32_t multiplier;
    int shift;
    Value use;      // U4 at inputMax, nominal (the pin current at the middle of its range), over
                    // fullScale.nominal
    Span tap;       // U4 at inputMax over every corner: the parts, the pin current
    Value headroom; // fullScale.low − tap.high: above 0, no corner clips
    // reading − input, volts, over every corner (parts, pin current, full scale from low to
    // high) and every input in the range; reading = U4 / fullScale × 2^bits × scale.
    Span error;
    Value source; // the resistance the pin sees: R1 ∥ R5'
    // Seconds to come within half a count: through the switch into the sample capacitor, or with
    // a filter capacitor, the filter's answer to a step of the input.
    Value settling;
    // With a filter capacitor, the most one sample moves the pin, in counts; 0 without.
    Value kick;
    Value current;                // through R1 at inputMax, nominal
    std::array<Value, 5> power{}; // at inputMax, nominal
};

// R1 and R5 from the set, 1 ohm to 10 Mohm. A design has a 32-bit scaling, its nominal current in
// range, headroom above 0, and settles: without a filter capacitor within the sample time (where
// there is a sample capacitance), with one a kick of at most half a count. Ranked by the largest
// use, then the least error (the larger |end|), then the current nearest the range's middle by
// ratio; designs that differ by a common factor count once. At most count designs; empty when none
// exists or CheckAdcInput finds a fault. A search asked to stop ends within a few candidates, with
// what it found so far; a progress given is told how far it has got, and whether it was cut short.
std::vector<AdcDesign> DesignAdcInput(const AdcGoal& goal, std::size_t count,
                                      std::stop_token stop = {}, Progress* progress = nullptr);

// The same figures for a board's own R1 and R5 (the chain's U1, U2, R2, R3 and R4 are taken as a
// design's); empty where they fault or no shift keeps the largest count's product in 32 bits.
std::optional<AdcDesign> AssessAdcInput(const Chain& chain, const AdcGoal& goal);

// The rules every design the search gives keeps; a board's own R1 and R5 may miss any of them.
struct AdcMisses {
    bool currentOutside = false; // its nominal current is outside the goal's range
    bool clips = false;          // no headroom: a corner reads past the full scale
    bool settlesLate = false;    // without a filter capacitor, slower than the sample time
    bool kicksTooFar = false;    // with one, a sample moves the pin more than half a count
    bool any() const { return currentOutside || clips || settlesLate || kicksTooFar; }
};
AdcMisses MissedRules(const AdcDesign& design, const AdcGoal& goal);

// Why a goal is no ADC input design, before any search.
enum class AdcFault {
    None,
    NoRange,            // not 0 <= inputMin < inputMax
    NoFullScale,        // not 0 < low <= nominal <= high
    NoBits,             // bits outside 6 to 24
    NoCurrentRange,     // not 0 < currentMin <= currentMax
    NoGuarantee,        // a resistor can reach 0 within its tolerance
    FitsWithoutDivider, // inputMax already below the full scale's low end
    LoadTooHeavy,       // a pin current R1's whole current cannot carry, or a pin resistance of
                        // 0 or less
    NoSettling,         // no source resistance of 0 or more settles, or a negative capacitance,
                        // switch resistance or sample time
    BeyondParts,        // no parts from 1 mohm to 1 Tohm carry the current
    NoNumber,           // a figure is no number (or its arithmetic overflows)
};
AdcFault CheckAdcInput(const AdcGoal& goal);

} // namespace circuits
