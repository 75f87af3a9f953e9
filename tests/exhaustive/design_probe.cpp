// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The designs the library finds for a goal given on the command line, one per line, for a check
// that computes its own answer another way:
//   design_probe U1 U2 U3 U4 currentMin currentMax series tolerance supply tempco
//                temperatureMin temperatureMax load3 I3min I3max load4 I4min I4max adjust count
//                [U3low U3high U4low U4high]
// "-" for a tap, a load or a limit that is not there; adjust 0 for fixed resistors. Each line
// holds R1..R5 in ohms, the guaranteed figure, the nominal deviation and current, for trimmed
// designs the two settings and the travel's current, and with limits the margin, each with the
// 18 significant digits of the plain form.
#include "DividerDesign.h"
#include "ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace circuits;
using valuetext::Value;

namespace {

// Read and written by the program's own number forms, so that the software 80-bit type reads and
// writes them as the native one does.
Value number(const char* text) {
    const std::string narrow(text);
    return valuetext::ReadingForm(std::u16string(narrow.begin(), narrow.end())).value_or(NAN);
}

std::optional<Value> optional(const char* text) {
    return std::string(text) == "-" ? std::nullopt : std::optional(number(text));
}

void print(Value v) {
    const std::u16string text = valuetext::PlainForm(v, {u'.', u','});
    std::printf(" %s", std::string(text.begin(), text.end()).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 21 && argc != 25) {
        std::fprintf(stderr, "design_probe: 20 arguments expected, or 24 with the limits\n");
        return 2;
    }
    DesignGoal goal{number(argv[1]), number(argv[2]), optional(argv[3]), optional(argv[4]),
                    number(argv[5]), number(argv[6]), static_cast<ESeries>(std::atoi(argv[7])),
                    {}};
    Conditions& c = goal.conditions;
    c.tolerance = number(argv[8]);
    c.supplyTolerance = number(argv[9]);
    c.tempco = number(argv[10]);
    c.temperatureMin = number(argv[11]);
    c.temperatureMax = number(argv[12]);
    c.load3 = {optional(argv[13]), number(argv[14]), number(argv[15])};
    c.load4 = {optional(argv[16]), number(argv[17]), number(argv[18])};
    if (argc == 25) {
        goal.U3low = optional(argv[21]);
        goal.U3high = optional(argv[22]);
        goal.U4low = optional(argv[23]);
        goal.U4high = optional(argv[24]);
    }
    const Value adjust = number(argv[19]);
    const auto count = static_cast<std::size_t>(std::atoi(argv[20]));
    const std::vector<Design> designs =
        adjust > 0 ? DesignTrimmedDivider(goal, adjust, count) : DesignDivider(goal, count);
    for (const Design& d : designs) {
        for (const Value R : {d.chain.R1, d.chain.R2, d.chain.R3, d.chain.R4, d.chain.R5})
            print(R);
        print(d.guaranteed);
        print(d.deviation);
        print(d.current);
        if (d.trimming) {
            print(d.trimming->R2);
            print(d.trimming->R4);
            print(d.trimming->current.low);
            print(d.trimming->current.high);
        }
        if (argc == 25)
            print(d.margin);
        std::printf("\n");
    }
    return 0;
}
