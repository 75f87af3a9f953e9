// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignAids.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace aids {
namespace {

using circuits::Chain;
using valuetext::QuantityForm;
using valuetext::ResistanceForm;

// The spaces are part of the constant, so span() adds none of its own around it.
constexpr std::u16string_view Ellipsis = u" \u2026 ";

// NaN stands for "no answer" throughout these helpers. It is turned into a dash here and in
// quantity() and percent(), so callers can pass a failed result on without testing it first.
std::u16string resistance(Value v, const NumberSettings& settings) {
    return valuetext::isFinite(v) ? ResistanceForm(v, settings) : std::u16string(Dash);
}

std::u16string quantity(Value v, std::u16string_view unit, const NumberSettings& settings) {
    return valuetext::isFinite(v) ? QuantityForm(v, unit, settings) : std::u16string(Dash);
}

// +0.12 %, -3.40 %; 0.00 % without a sign.
std::u16string percent(Value fraction, const NumberSettings& settings) {
    // The test comes before the number is formatted, so the sign logic below only sees the text of
    // a finite number.
    if (!valuetext::isFinite(fraction))
        return std::u16string(Dash);
    // The plus sign is decided on the rounded text, not on the fraction. 0.0012 becomes "0.12" and
    // gets its plus, while 0.00001 rounds to "0.00", which has no digit from 1 to 9, and stays
    // unsigned.
    std::u16string text = valuetext::FixedForm(fraction * 100, 2, settings);
    if (text.front() != u'-' && text.find_first_of(u"123456789") != std::u16string::npos)
        text.insert(0, 1, u'+');
    return text + u" %";
}

// Each end is formatted separately and keeps its own unit, unlike in windowText(), which drops a
// shared one.
std::u16string span(std::u16string_view name, const circuits::Span& s, std::u16string_view unit,
                    const NumberSettings& settings) {
    std::u16string text(name);
    text += u' ';
    text += quantity(s.low, unit, settings);
    text += Ellipsis;
    text += quantity(s.high, unit, settings);
    return text;
}

// R1 280.09 µW, marked where a quarter-watt part is too small.
std::u16string powerText(std::size_t resistor, Value power, const NumberSettings& settings) {
    // The index counts from 0 and the name from 1, so index 2 gives R3. Adding to the character
    // '1' yields a single digit, which is enough for the five resistors of a chain.
    std::u16string text{u'R', static_cast<char16_t>(u'1' + resistor), u' '};
    text += quantity(power, u"W", settings);
    // The comparison is strict, so exactly 0.25 W is not marked. NaN compares false, so a power
    // shown as a dash gets no mark either.
    if (power > PowerRating)
        text += u" \u26a0";
    return text;
}

// 39k + 56, 47k || 220k
std::u16string pairText(const circuits::Combination& pair, const NumberSettings& settings) {
    // Only the sign between the two parts differs; the total is left to the callers, which show it
    // in different ways.
    return resistance(pair.first, settings) + (pair.parallel ? u" || " : u" + ") +
           resistance(pair.second, settings);
}

// A pair is worth two parts only where it comes nearer than the nearest single value.
bool pairBeatsNearest(Value wanted, Value nearest, const circuits::Combination& pair) {
    // On a tie the single value wins, because the comparison is strict. Where the wanted value is
    // itself a standard value its distance is 0, and no pair can beat that.
    return valuetext::magnitude(pair.total - wanted) < valuetext::magnitude(nearest - wanted);
}

// The tap voltages U3 and U4 of a chain; NaN where there are none.
std::array<Value, 2> tapsOf(const Chain& c) {
    // Evaluate() reports a chain it cannot work out by throwing. Catching that here and returning
    // NaN for both taps lets the callers go on to a dash instead of losing the aids that do have
    // an answer.
    try {
        const circuits::Operating at = circuits::Evaluate(c);
        return {at.U3, at.U4};
    } catch (const valuetext::FloatingPointError&) {
        return {NAN, NAN};
    }
}

// NaN, shown as a dash, where nothing is wanted or the deviation has no value.
Value deviation(Value got, std::optional<Value> wanted) {
    // The result is a fraction of the wanted value, so a wanted value of 0 leaves nothing to
    // divide by and counts as having no deviation.
    if (!wanted || *wanted == 0)
        return NAN;
    try {
        return circuits::Deviation(got, *wanted);
    } catch (const valuetext::FloatingPointError&) {
        return NAN;
    }
}

// A resistor in engineers' notation, a dash for none.
std::u16string code(Value ohms) {
    std::u16string text = valuetext::resistorCode(ohms);
    return text.empty() ? std::u16string(Dash) : text;
}

// R2 1.0001k (50.01 %); with the trimmer's value, R2 1.0001k of 2k (50.01 %).
std::u16string settingText(std::u16string_view name, Value setting, Value whole, bool withWhole,
                           const NumberSettings& settings) {
    // The name is passed with its trailing space, as "R2 ", since none is added here.
    std::u16string text = std::u16string(name) + resistance(setting, settings);
    if (withWhole)
        text += u" of " + resistance(whole, settings);
    // The setting is rounded by trimmerSetting() before the division, so the share belongs to the
    // ohms printed beside it: 5000.7 of 10000 is 50.007, shown as 50.01 %. The whole must not be
    // 0; both callers test for that first.
    return text + u" (" + valuetext::FixedForm(trimmerSetting(setting) / whole * 100, 2, settings) +
           u" %)";
}

// A proposal for R1 (tap 0, U3) or R5 (tap 1, U4): a standard value, or a pair, in its place.
class Proposal {
public:
    // The object keeps a reference to the inputs and must not outlive them. The resistor and the
    // tap index have to belong together, since the wanted voltage is chosen by the index alone.
    Proposal(const DividerInputs& inputs, Value Chain::*resistor, std::size_t tap)
        : inputs_(inputs), resistor_(resistor), tap_(tap),
          wanted_(tap == 0 ? inputs.wantedU3 : inputs.wantedU4) {}

    ProposalAid aid(std::optional<Value> proposed, const circuits::ValueSet& series,
                    const NumberSettings& settings) const {
        // All six texts start as dashes, so each early return below leaves a complete result and
        // only the fields with an answer are overwritten.
        ProposalAid aid{std::u16string(Dash), std::u16string(Dash), std::u16string(Dash),
                        std::u16string(Dash), std::u16string(Dash), std::u16string(Dash)};
        // Beyond what two parts can make, the nearest part is no answer either.
        if (!proposed || !circuits::HasBestPair(*proposed))
            return aid;
        // HasBestPair() has accepted the proposal by now, so both the nearest value and the pair
        // are sought only for a value within reach.
        const Value nearest = circuits::Nearest(*proposed, series);
        aid.nearest = resistance(nearest, settings);
        // The tap is worked out anew with the standard value in place. No loads enter here, so
        // this is the unloaded tap.
        aid.tap = quantity(tapWith(nearest), u"V", settings);
        aid.deviation = percent(deviation(tapWith(nearest), wanted_), settings);
        const circuits::Combination pair = circuits::BestPair(*proposed, series);
        // Where the pair is no improvement its text says so, and the pair's tap and deviation keep
        // their dashes.
        if (!pairBeatsNearest(*proposed, nearest, pair)) {
            aid.pair = std::u16string(NearestIsBest);
            return aid;
        }
        aid.pair = pairText(pair, settings) + u" (" + resistance(pair.total, settings) + u")";
        aid.pairTap = quantity(tapWith(pair.total), u"V", settings);
        aid.pairDeviation = percent(deviation(tapWith(pair.total), wanted_), settings);
        return aid;
    }

private:
    // Works on a copy of the chain, so trying one value does not disturb the inputs or the next
    // trial. The member pointer lets the same code replace R1 or R5, while the other four
    // resistors stay as given.
    Value tapWith(Value value) const {
        Chain chain = inputs_.chain;
        chain.*resistor_ = value;
        return tapsOf(chain)[tap_];
    }

    const DividerInputs& inputs_;
    Value Chain::*resistor_;
    std::size_t tap_;
    std::optional<Value> wanted_;
};

} // namespace

DividerAids dividerDashes() {
    const std::u16string dash(Dash);
    const ProposalAid none{dash, dash, dash, dash, dash, dash};
    // The values follow the order in which DividerAids declares its members, so a new member there
    // needs its place here. The three loaded texts start empty rather than as dashes, because they
    // are meant to appear only where a load is set.
    return {none, none, dash, dash, dash, dash, dash, dash, {}, {}, {}, dash, dash,
            {dash, dash, dash, dash, dash}};
}

DividerAids dividerAids(const DividerInputs& inputs, const circuits::ValueSet& series,
                        const circuits::Conditions& conditions, bool loaded,
                        const NumberSettings& settings) {
    // Starting from dashes makes the steps below independent: one without an answer leaves its own
    // dashes, and the others still fill in theirs.
    DividerAids aids = dividerDashes();
    aids.R1 = Proposal(inputs, &Chain::R1, 0).aid(inputs.proposedR1, series, settings);
    aids.R5 = Proposal(inputs, &Chain::R5, 1).aid(inputs.proposedR5, series, settings);
    // The trimmers over their whole travel: each at its own value where one is given.
    Chain whole = inputs.chain;
    // From here two chains are in use: this copy holds the trimmers' full values, while
    // inputs.chain keeps their settings. Without a separate trimmer value both hold the same
    // figure, and the setting shows as the whole trimmer.
    whole.R2 = inputs.trimmerR2.value_or(whole.R2);
    whole.R4 = inputs.trimmerR4.value_or(whole.R4);
    for (const auto& [text, name, setting, value] :
         {std::tuple(&aids.trimmerR2, u"R2 ", inputs.chain.R2, whole.R2),
          std::tuple(&aids.trimmerR4, u"R4 ", inputs.chain.R4, whole.R4)}) {
        // A value of 0 means there is no trimmer at this place. The test keeps the dash and also
        // keeps settingText() from dividing by 0.
        if (value > 0)
            *text = settingText(name, setting, value, true, settings);
    }
    // With the loads, as the design page gives a trimmed design's current and powers.
    if (const auto travel = circuits::TrimmerTravel(whole, conditions.load3, conditions.load4)) {
        aids.travelCurrent = span(u"I", travel->window.current, u"A", settings);
        aids.travelU3 = span(u"U3", travel->window.U3, u"V", settings);
        aids.travelU4 = span(u"U4", travel->window.U4, u"V", settings);
        // The powers can be missing even where the travel has a window; they then stay dashes
        // beside the spans.
        if (travel->peak) {
            for (std::size_t i = 0; i < travel->peak->size(); ++i)
                aids.power[i] = powerText(i, (*travel->peak)[i], settings);
        }
    }
    // A trimmed chain is set on the board, which takes out its parts' tolerance; what drifts after
    // it, the supply and the loads do not.
    circuits::Conditions met = conditions;
    // One trimmer is enough to drop the tolerance of every part. With 1 % parts and a trimmed R2
    // the window is computed with 0 %, while the supply, temperature and load terms in the copy
    // stay as they were.
    if (inputs.trimmerR2 || inputs.trimmerR4)
        met.tolerance = 0;
    // The window is taken around inputs.chain, the trimmers at their settings, not around the full
    // values used for the travel.
    if (const auto window = circuits::GuaranteedWindow(inputs.chain, met)) {
        aids.guaranteedCurrent = span(u"I", window->current, u"A", settings);
        aids.guaranteedU3 = span(u"U3", window->U3, u"V", settings);
        aids.guaranteedU4 = span(u"U4", window->U4, u"V", settings);
    }
    if (loaded) {
        // The dashes are set before the calculation, so if LoadedTaps() throws, the empty handler
        // leaves all three as dashes and not as the empty texts that stand for "no load".
        aids.loadedCurrent = aids.loadedU3 = aids.loadedU4 = std::u16string(Dash);
        try {
            const circuits::Operating at =
                circuits::LoadedTaps(inputs.chain, conditions.load3, conditions.load4);
            // Only the size of the current is shown; its direction is dropped.
            aids.loadedCurrent = u"I " + quantity(valuetext::magnitude(at.current), u"A", settings);
            aids.loadedU3 = u"U3 " + quantity(at.U3, u"V", settings);
            aids.loadedU4 = u"U4 " + quantity(at.U4, u"V", settings);
        } catch (const valuetext::FloatingPointError&) {
        }
    }
    return aids;
}

std::u16string conditionsText(const circuits::Conditions& c, const NumberSettings& settings) {
    // The conditions are held as fractions and base units, and each is scaled where it is printed:
    // a tolerance of 0.01 gives 1 %, a tempco of 0.00005 gives 50 ppm/K, and a current of 0.00005
    // A gives 50 µA.
    const auto number = [&](Value v) { return valuetext::PlainForm(v, settings); };
    std::u16string text = number(c.tolerance * 100) + u" %";
    // The tolerance heads the line even when it is 0. Each later part brings its own leading comma
    // and appears only when it is set.
    if (c.supplyTolerance > 0)
        text += u", supply \u00b1" + number(c.supplyTolerance * 100) + u" %";
    if (c.tempco > 0)
        text += u", " + number(c.tempco * 1000000) + u" ppm/K from " + number(c.temperatureMin) +
                u" to " + number(c.temperatureMax) + u" \u00b0C";
    for (const auto& [load, tap] : {std::pair(&c.load3, u" at U3"), std::pair(&c.load4, u" at U4")}) {
        if (load->resistance)
            text += u", " + resistance(*load->resistance, settings) + tap;
        // One end other than 0 makes it a load, so a current from 0 to 50 µA is still listed, as
        // "0 to 50 µA out of U4".
        if (load->currentMin != 0 || load->currentMax != 0) {
            text += u", ";
            // Equal ends are a constant current and are printed as one number.
            if (load->currentMin != load->currentMax)
                text += number(load->currentMin * 1000000) + u" to ";
            // The tap text is " at U3"; dropping its first three characters leaves " U3", which
            // completes "out of U3".
            text += number(load->currentMax * 1000000) + u" \u00b5A out of" + std::u16string(tap).substr(3);
        }
    }
    return text;
}

ParallelAids parallelAids(const ParallelInputs& inputs, const circuits::ValueSet& series,
                          const NumberSettings& settings) {
    ParallelAids aids{std::u16string(Dash), std::u16string(Dash)};
    // As in Proposal::aid(), this test must come before Nearest() and BestPair(); when it fails,
    // both texts stay dashes.
    if (!circuits::HasBestPair(inputs.R1))
        return aids;
    // Another R1 takes the computed one's place beside the same others.
    const auto totalWith = [&](Value R1) {
        // The copy also has b1 set, whatever the page's values hold, so that the substituted R1 is
        // used. A total that is absent or cannot be computed becomes NaN and reads as "gives –".
        circuits::Parallel p = inputs.values;
        p.R1 = R1;
        p.b1 = true;
        try {
            return circuits::ParallelTotal(p).value_or(NAN);
        } catch (const valuetext::FloatingPointError&) {
            // The explicit Value matters: NAN alone is a float, and the lambda's two return
            // statements must deduce the same type.
            return Value(NAN);
        }
    };
    const Value nearest = circuits::Nearest(inputs.R1, series);
    aids.nearest =
        resistance(nearest, settings) + u" gives " + resistance(totalWith(nearest), settings);
    const circuits::Combination pair = circuits::BestPair(inputs.R1, series);
    aids.pair = pairBeatsNearest(inputs.R1, nearest, pair)
                    ? pairText(pair, settings) + u" gives " +
                          resistance(totalWith(pair.total), settings)
                    : std::u16string(NearestIsBest);
    return aids;
}

Value trimmerSetting(Value ohms) {
    // The rounding is done by writing the resistance as text and reading it back, so it matches
    // the displayed digits exactly: 5000.7234 becomes 5000.72. The number settings are fixed here,
    // so the result does not depend on the user's. A value that is not finite has no such text and
    // is returned as it is.
    return valuetext::isFinite(ohms) ? valuetext::GetR(ResistanceForm(ohms, {u'.', u'\0'})) : ohms;
}

std::u16string deviationText(Value got, std::optional<Value> wanted,
                             const NumberSettings& settings) {
    return percent(deviation(got, wanted), settings);
}

std::u16string windowText(const circuits::Span& span, std::optional<Value> wanted,
                          const NumberSettings& settings) {
    std::u16string low = quantity(span.low, u"V", settings);
    const std::u16string high = quantity(span.high, u"V", settings);
    // One unit for both ends where they share it.
    const std::size_t unit = low.rfind(u' ');
    // The tail compared includes the space, so " V" does not match the end of "980 mV". "4.953 V"
    // and "5.047 V" share it and become "4.953–5.047 V"; "980 mV" and "1.02 V" do not, and both
    // keep their units. A dash has no space and is left whole.
    if (unit != std::u16string::npos && high.size() > low.size() - unit &&
        high.ends_with(std::u16string_view(low).substr(unit)))
        low.erase(unit);
    std::u16string text = low + u"\u2013" + high;
    if (wanted && *wanted != 0) {
        // The farther end counts: for 4.9 V to 5.05 V around a wanted 5 V the ends lie 2 % and 1 %
        // off, which gives ±2.00 %.
        const Value worst = std::max(valuetext::magnitude(deviation(span.low, wanted)),
                                     valuetext::magnitude(deviation(span.high, wanted)));
        text += u", \u00b1" + (valuetext::isFinite(worst)
                                    ? valuetext::FixedForm(worst * 100, 2, settings) + u" %"
                                    : std::u16string(Dash));
    }
    return text;
}

namespace {

// The largest power in any resistor, and which one takes it: 25.484 mW (R3).
std::u16string peakText(const std::array<Value, 5>& powers, const NumberSettings& settings) {
    // Of equal powers the first is found, so the lower-numbered resistor is named.
    const auto peak = std::ranges::max_element(powers);
    return quantity(*peak, u"W", settings) + u" (R" +
           static_cast<char16_t>(u'1' + (peak - powers.begin())) + u")";
}

} // namespace

DesignRow designRow(const circuits::Design& design, const circuits::DesignGoal& goal,
                    const NumberSettings& settings) {
    const Chain& c = design.chain;
    // The order is that of DesignRow's members. The dash stands for the settings of an untrimmed
    // design, and the empty last text for the margin of a goal without limits.
    DesignRow row{{code(c.R1), code(c.R2), code(c.R3), code(c.R4), code(c.R5)},
                  std::u16string(Dash),
                  quantity(design.U3, u"V", settings),
                  quantity(design.U4, u"V", settings),
                  windowText(design.window.U3, goal.U3, settings),
                  windowText(design.window.U4, goal.U4, settings),
                  quantity(valuetext::magnitude(design.current), u"A", settings),
                  peakText(design.power, settings),
                  {}};
    // The margin is kept as a fraction and turned into volts by the wanted tap: U4 where the goal
    // has one, otherwise U3. designCopy() picks its scale in the same order, so table and copy
    // agree.
    if (hasLimits(goal))
        row.margin = marginText(design.margin, valuetext::magnitude(goal.U4 ? *goal.U4 : *goal.U3),
                                settings);
    // The deviation is added only for a tap the goal asks for, as in "4.953 V (-0.94 %)" for a
    // wanted 5 V.
    if (goal.U3)
        row.U3 += u" (" + deviationText(design.U3, goal.U3, settings) + u")";
    if (goal.U4)
        row.U4 += u" (" + deviationText(design.U4, goal.U4, settings) + u")";
    if (const auto& trim = design.trimming) {
        // R2 5k31 (53 %), R4 933 (47 %)
        std::u16string set;
        for (const auto& [name, at, whole] : {std::tuple(u"R2 ", trim->R2, c.R2),
                                              std::tuple(u"R4 ", trim->R4, c.R4)}) {
            // A trimmer of 0 is not in the chain; skipping it also avoids a division by 0 in
            // settingText().
            if (whole == 0)
                continue;
            if (!set.empty())
                set += u", ";
            set += settingText(name, at, whole, false, settings);
        }
        row.settings = set;
        // For a trimmed design the range over the travel replaces the single current entered
        // above.
        row.current = quantity(trim->current.low, u"A", settings) + u"\u2013" +
                      quantity(trim->current.high, u"A", settings);
    }
    return row;
}

// Both the table row and the copied columns ask this one function, so a margin appears in both or
// in neither.
bool hasLimits(const circuits::DesignGoal& goal) {
    return goal.U3low || goal.U3high || goal.U4low || goal.U4high;
}

std::u16string marginText(Value margin, Value scale, const NumberSettings& settings) {
    const Value volts = margin * scale;
    // The sign goes into the words and the amount is printed without it. With a scale of 5 V, a
    // margin of 0.042 reads "meets by 210 mV" and -0.008 reads "misses by 40 mV"; exactly 0 still
    // meets.
    return (volts >= 0 ? u"meets by " : u"misses by ") +
           quantity(valuetext::magnitude(volts), u"V", settings);
}

std::u16string spreadText(std::u16string_view name, const circuits::Span& window, Value nominal,
                          std::initializer_list<Cause> causes, const NumberSettings& settings) {
    // No wanted value is passed, so windowText() leaves out its own ± part and the causes can
    // follow directly.
    std::u16string text = std::u16string(name) + u" " + windowText(window, std::nullopt, settings);
    bool first = true;
    for (const Cause& cause : causes) {
        // For a cause that spans 4.958 V to 5.042 V around a nominal 5 V this is 0.042 / 5,
        // printed as ±0.84 %.
        const Value off = std::max(valuetext::magnitude(cause.span.low - nominal),
                                   valuetext::magnitude(cause.span.high - nominal)) /
                          valuetext::magnitude(nominal);
        // Written as !(off > 0) so that NaN is skipped along with 0; the second test removes
        // infinity.
        if (!(off > 0) || !valuetext::isFinite(off))
            continue;
        text += first ? u": " : u", ";
        text += std::u16string(cause.name) + u" \u00b1" + valuetext::FixedForm(off * 100, 2, settings) +
                u" %";
        // Cleared only after a cause has been printed, so the colon precedes the first one shown
        // even if earlier ones were skipped.
        first = false;
    }
    return text;
}

std::u16string partsText(const Chain& chain) {
    std::u16string text;
    for (const Value R : {chain.R1, chain.R2, chain.R3, chain.R4, chain.R5}) {
        // A resistance of 0 means the chain has no such resistor, so R1 of 10k, R2 of 0 and R3 of
        // 2k4 read "10k, 2k4".
        if (R == 0)
            continue;
        if (!text.empty())
            text += u", ";
        text += valuetext::resistorCode(R);
    }
    return text;
}

std::vector<CopiedColumn> designCopy(const circuits::DesignGoal& goal,
                                     const NumberSettings& settings) {
    using circuits::Design;
    // The returned cells run after this function has ended, so every lambda here captures by copy;
    // a reference to the settings or to a local could dangle. A value that is not finite gives an
    // empty cell, not a dash, which keeps text out of the number columns.
    const auto plain = [settings](Value v) {
        return valuetext::isFinite(v) ? valuetext::PlainForm(v, settings) : std::u16string();
    };
    const auto resistor = [](Value Chain::*R) {
        return [R](const Design& d) { return valuetext::resistorCode(d.chain.*R); };
    };
    const auto setting = [plain](Value Chain::*R, Value circuits::Trimming::*set) {
        return [=](const Design& d) {
            // Empty for an untrimmed design, and for a trimmer the chain does not have.
            return d.trimming && d.chain.*R != 0 ? plain((*d.trimming).*set) : std::u16string();
        };
    };
    // A tap nobody asked for is no result of the design.
    const auto tap = [plain](bool wanted, auto figure) {
        // The column stays in place with empty cells, so the layout does not shift with the taps a
        // goal wants.
        return [=](const Design& d) { return wanted ? plain(figure(d)) : std::u16string(); };
    };
    const bool U3 = goal.U3.has_value(), U4 = goal.U4.has_value();
    const auto current = [](const Design& d) {
        // The low and high currents come from the travel for a trimmed design and from the
        // guaranteed window for the others.
        return d.trimming ? d.trimming->current : d.window.current;
    };
    // Serves currents and powers alike, turning amperes into mA and watts into mW: 0.025484 W is
    // copied as 25.484.
    const auto milli = [plain](auto figure) {
        return [=](const Design& d) { return plain(figure(d) * 1000); };
    };
    std::vector<CopiedColumn> columns{
        {u"R1", resistor(&Chain::R1)},
        {u"R2", resistor(&Chain::R2)},
        {u"R3", resistor(&Chain::R3)},
        {u"R4", resistor(&Chain::R4)},
        {u"R5", resistor(&Chain::R5)},
        {u"R2 set (ohm)", setting(&Chain::R2, &circuits::Trimming::R2)},
        {u"R4 set (ohm)", setting(&Chain::R4, &circuits::Trimming::R4)},
        {u"U3 (V)", tap(U3, [](const Design& d) { return d.U3; })},
        {u"U3 low (V)", tap(U3, [](const Design& d) { return d.window.U3.low; })},
        {u"U3 high (V)", tap(U3, [](const Design& d) { return d.window.U3.high; })},
        {u"U4 (V)", tap(U4, [](const Design& d) { return d.U4; })},
        {u"U4 low (V)", tap(U4, [](const Design& d) { return d.window.U4.low; })},
        {u"U4 high (V)", tap(U4, [](const Design& d) { return d.window.U4.high; })},
        {u"Current (mA)", milli([](const Design& d) { return valuetext::magnitude(d.current); })},
        {u"Current low (mA)",
         milli([current](const Design& d) { return valuetext::magnitude(current(d).low); })},
        {u"Current high (mA)",
         milli([current](const Design& d) { return valuetext::magnitude(current(d).high); })},
        {u"Peak power (mW)",
         milli([](const Design& d) { return *std::ranges::max_element(d.power); })},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        std::u16string name(u"R");
        name += char16_t(u'1' + i);
        columns.push_back(
            {name + u" peak (mW)", milli([i](const Design& d) { return d.power[i]; })});
    }
    // A goal with limits adds how each design meets them.
    if (hasLimits(goal)) {
        // The scale is worked out once from the goal and copied into the cell. With neither tap
        // wanted it is 1, which leaves the margin as it is.
        const Value scale = valuetext::magnitude(goal.U4 ? *goal.U4 : goal.U3.value_or(1));
        columns.push_back(
            {u"Margin (V)", [plain, scale](const Design& d) { return plain(d.margin * scale); }});
    }
    return columns;
}

} // namespace aids
