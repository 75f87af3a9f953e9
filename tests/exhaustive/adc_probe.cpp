// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ADC input designs the library finds for a goal given on the command line, one per line,
// for a check that computes its own answer another way:
//   adc_probe series tolerance tempco temperatureMin temperatureMax inputMin inputMax
//             fullScale,low,high bits pinResistance,Imin,Imax sampleC,switchR,sampleT,filterC
//             currentMin currentMax count
// ("-" for no pin resistance). Each line holds R1 and R5 in ohms, the use, the larger |end| of
// the error, the nominal current, each with the 18 significant digits of the plain form, then the
// multiplier and the shift.
#include "AdcInput.h"
#include "ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace circuits;
using valuetext::Value;

namespace {

// Read and written by the program's own number forms, so that the software 80-bit type reads and
// writes them as the native one does.
Value number(const std::string& text) {
    return valuetext::ReadingForm(std::u16string(text.begin(), text.end())).value_or(NAN);
}

void print(Value v) {
    const std::u16string text = valuetext::PlainForm(v, {u'.', u','});
    std::printf(" %s", std::string(text.begin(), text.end()).c_str());
}

std::vector<std::string> fields(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ',');)
        out.push_back(field);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 15) {
        std::fprintf(stderr, "adc_probe: 14 arguments expected\n");
        return 2;
    }
    const auto fullScale = fields(argv[8]);
    const auto pin = fields(argv[10]);
    const auto sample = fields(argv[11]);
    if (fullScale.size() != 3 || pin.size() != 3 || sample.size() != 4) {
        std::fprintf(stderr, "adc_probe: 3, 3 and 4 fields expected\n");
        return 2;
    }
    AdcGoal goal{number(argv[6]),
                 number(argv[7]),
                 {{number(fullScale[0]), number(fullScale[1]), number(fullScale[2])},
                  std::atoi(argv[9]),
                  {pin[0] == "-" ? std::nullopt : std::optional(number(pin[0])), number(pin[1]),
                   number(pin[2])},
                  number(sample[0]),
                  number(sample[1]),
                  number(sample[2]),
                  number(sample[3])},
                 number(argv[12]),
                 number(argv[13]),
                 static_cast<ESeries>(std::atoi(argv[1])),
                 {}};
    goal.conditions.tolerance = number(argv[2]);
    goal.conditions.tempco = number(argv[3]);
    goal.conditions.temperatureMin = number(argv[4]);
    goal.conditions.temperatureMax = number(argv[5]);
    for (const AdcDesign& d : DesignAdcInput(goal, static_cast<std::size_t>(std::atoi(argv[14])))) {
        print(d.chain.R1);
        print(d.chain.R5);
        print(d.use);
        print(std::max(valuetext::magnitude(d.error.low), valuetext::magnitude(d.error.high)));
        print(d.current);
        std::printf(" %u %d\n", static_cast<unsigned>(d.multiplier), d.shift);
    }
    return 0;
}
