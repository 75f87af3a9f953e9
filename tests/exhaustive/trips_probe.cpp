// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The trip designs the library finds for a goal given on the command line, one per line, for a
// check that computes its own answer another way:
//   trips_probe [limits] series tolerance currentMin currentMax count trip [trip]
// where a trip is tap,supply,nominal,low,high,load3,I3min,I3max,load4,I4min,I4max with
// optionally ,lowest,highest: the limits of its window ("-" for no load resistance or no limit),
// and limits is any of hysteresis=low,high supplyMax=V tapMax=V. Each line holds R1, R3, R5 in
// ohms, the guaranteed figure, the nominal deviation and current and the margin, each with the
// 18 significant digits of the plain form.
#include "Trips.h"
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

std::optional<Value> optional(const std::string& text) {
    return text == "-" ? std::nullopt : std::optional(number(text));
}

void print(Value v) {
    const std::u16string text = valuetext::PlainForm(v, {u'.', u','});
    std::printf(" %s", std::string(text.begin(), text.end()).c_str());
}

std::optional<WantedTrip> trip(const char* text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    if (fields.size() != 11 && fields.size() != 13)
        return std::nullopt;
    return WantedTrip{{std::atoi(fields[0].c_str()),
                       {number(fields[2]), number(fields[3]), number(fields[4])},
                       {optional(fields[5]), number(fields[6]), number(fields[7])},
                       {optional(fields[8]), number(fields[9]), number(fields[10])}},
                      number(fields[1]),
                      fields.size() == 13 ? optional(fields[11]) : std::nullopt,
                      fields.size() == 13 ? optional(fields[12]) : std::nullopt};
}

// A goal's limit given as name=value; false where the argument is none.
struct Limits {
    std::optional<Span> hysteresis;
    std::optional<Value> supplyMax, tapMax;
};
bool limit(const std::string& argument, Limits& goal) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = argument.substr(0, equals), value = argument.substr(equals + 1);
    if (name == "hysteresis") {
        const auto comma = value.find(',');
        goal.hysteresis = Span{number(value.substr(0, comma)),
                               optional(value.substr(comma + 1)).value_or(INFINITY)};
    } else if (name == "supplyMax") {
        goal.supplyMax = number(value);
    } else if (name == "tapMax") {
        goal.tapMax = number(value);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Limits limits;
    int first = 1;
    while (first < argc && limit(argv[first], limits))
        ++first;
    argv += first - 1;
    argc -= first - 1;
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "trips_probe: 6 or 7 arguments expected after the limits\n");
        return 2;
    }
    TripGoal goal{0, {}, number(argv[3]), number(argv[4]), static_cast<ESeries>(std::atoi(argv[1])),
                  {}};
    goal.conditions.tolerance = number(argv[2]);
    goal.hysteresis = limits.hysteresis;
    goal.supplyMax = limits.supplyMax;
    goal.tapMax = limits.tapMax;
    for (int i = 6; i < argc; ++i) {
        const auto wanted = trip(argv[i]);
        if (!wanted) {
            std::fprintf(stderr, "trips_probe: a trip has 11 fields\n");
            return 2;
        }
        goal.trips.push_back(*wanted);
    }
    for (const TripDesign& d : DesignTrips(goal, static_cast<std::size_t>(std::atoi(argv[5])))) {
        for (const Value R : {d.chain.R1, d.chain.R3, d.chain.R5})
            print(R);
        print(d.guaranteed);
        print(d.deviation);
        print(d.current);
        print(d.margin);
        std::printf("\n");
    }
    return 0;
}
