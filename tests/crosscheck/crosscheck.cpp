// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic and the texts of the value text library, and the circuits' calculators, on
// generated cases, reduced to one
// digest: a build whose Value is computed another way (another processor, another compiler, a
// software type) must give the same digest as the native x87 one.
//   crosscheck                 prints the number of cases and the digest
//   crosscheck --expect HEX    the same, and fails unless the digest is HEX
//   crosscheck --dump          every case and its result, one a line, to find where two differ
// The cases come from a fixed generator, so that every build sees the same ones.

#include "Divider.h"
#include "Parallel.h"
#include "ValueSet.h"
#include "ValueText.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

using namespace valuetext;

namespace {

// splitmix64: small, fast and the same everywhere.
class Generator {
public:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_ = 20261216;
};

// The results, folded into FNV-1a and, when dumping, printed.
class Record {
public:
    explicit Record(bool dump) : dump_(dump) {}

    void add(const std::string& what, const std::string& result) {
        for (const char c : what + '=' + result + '\n')
            digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        ++cases_;
        if (dump_)
            std::printf("%s=%s\n", what.c_str(), result.c_str());
    }

    std::uint64_t digest() const { return digest_; }
    long cases() const { return cases_; }

private:
    bool dump_;
    std::uint64_t digest_ = 0xcbf29ce484222325ULL;
    long cases_ = 0;
};

// A value by its sign, exponent and significand: the bits of the 80-bit format, whatever the type.
std::string bitsOf(Value v) {
    if (isNaN(v))
        return "nan";
    if (isInfinite(v))
        return v < 0 ? "-inf" : "inf";
    // As frexp writes it: v = 0.1b…b × 2^exponent.
    const int exponent = v == 0 ? 0 : binaryExponent(v) + 1;
    const auto significand =
        static_cast<std::uint64_t>(timesPowerOfTwo(magnitude(v), 64 - exponent));
    char text[64];
    std::snprintf(text, sizeof text, "%c%016" PRIx64 "p%d", hasSignBit(v) ? '-' : '+', significand,
                  exponent);
    return text;
}

std::string utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

template <typename Operation> std::string faultOr(Operation operation) {
    try {
        return operation();
    } catch (const FloatingPointError& fault) {
        return "fault" + std::to_string(static_cast<int>(fault.kind()));
    }
}

// A finite value from anywhere in the range: normal, subnormal, zero, or the largest.
Value anyValue(Generator& random) {
    switch (random.below(8)) {
    case 0:
        return 0;
    case 1: {
        // One draw a statement: the order of a call's arguments differs between compilers.
        const int exponent = -16445 + random.below(60);
        return timesPowerOfTwo(static_cast<Value>(random.next()), exponent);
    }
    case 2:
        return std::numeric_limits<Value>::max() * (random.below(2) ? 1 : -1);
    default: {
        const Value significand =
            timesPowerOfTwo(static_cast<Value>(random.next() | (1ULL << 63)), -64);
        const int exponent =
            random.below(4) == 0 ? random.below(32760) - 16380 : random.below(140) - 70;
        return timesPowerOfTwo(significand, exponent) * (random.below(2) ? 1 : -1);
    }
    }
}

// A text a user might type, or a long decimal with an exponent anywhere in the range.
std::u16string anyText(Generator& random) {
    static const char16_t Alphabet[] = u"0123456789012345678901234.,eE+- kKmMrRV";
    std::u16string text;
    if (random.below(2)) {
        const int length = random.below(13);
        for (int i = 0; i < length; ++i)
            text += Alphabet[random.below(static_cast<int>(std::size(Alphabet)) - 1)];
        return text;
    }
    const int digits = 1 + random.below(28);
    for (int i = 0; i < digits; ++i) {
        text += static_cast<char16_t>(u'0' + random.below(10));
        if (i == digits / 2 && random.below(2))
            text += random.below(2) ? u'.' : u',';
    }
    text += u'e';
    for (const char c : std::to_string(random.below(10000) - 5000))
        text += static_cast<char16_t>(c);
    return text;
}

void readings(Generator& random, Record& record, int count) {
    for (int i = 0; i < count; ++i) {
        const std::u16string text = anyText(random);
        const std::string name = utf8(text);
        record.add("GetFloat " + name, bitsOf(GetFloat(text)));
        record.add("GetR " + name, faultOr([&] { return bitsOf(GetR(text)); }));
    }
}

// A decimal longer than 128 bits hold: long integer and fraction parts, leading zeros, and the
// digits of 2^64 and 2^128 and their neighbours, where a reader that keeps too few bits fails.
std::u16string longText(Generator& random) {
    static const char* const Boundaries[] = {"18446744073709551615",
                                             "18446744073709551616",
                                             "18446744073709551617",
                                             "340282366920938463463374607431768211455",
                                             "340282366920938463463374607431768211456",
                                             "340282366920938463463374607431768211457"};
    std::string text(random.below(3) == 0 ? static_cast<std::size_t>(random.below(30)) : 0, '0');
    const auto digits = [&](int count) {
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random.below(10));
    };
    if (random.below(3) == 0)
        text += Boundaries[random.below(6)];
    else
        digits(random.below(70));
    if (random.below(4)) {
        text += '.';
        if (random.below(3) == 0)
            text += std::string(static_cast<std::size_t>(random.below(40)), '0');
        digits(random.below(70));
    }
    if (random.below(2)) {
        text += 'e';
        text += std::to_string(random.below(200) - 100);
    }
    return {text.begin(), text.end()};
}

void longReadings(Generator& random, Record& record, int count) {
    for (int i = 0; i < count; ++i) {
        const std::u16string text = longText(random);
        const std::optional<Value> value = ReadingForm(text);
        record.add("ReadingForm " + utf8(text), value ? bitsOf(*value) : "none");
    }
}

void operations(Generator& random, Record& record, int count) {
    for (int i = 0; i < count; ++i) {
        const Value a = anyValue(random);
        const Value b =
            random.below(4) ? anyValue(random) : a * static_cast<Value>(random.below(3) - 1);
        const std::string pair = bitsOf(a) + ' ' + bitsOf(b);
        record.add("Add " + pair, faultOr([&] { return bitsOf(Add(a, b)); }));
        record.add("Sub " + pair, faultOr([&] { return bitsOf(Sub(a, b)); }));
        record.add("Mul " + pair, faultOr([&] { return bitsOf(Mul(a, b)); }));
        record.add("Div " + pair, faultOr([&] { return bitsOf(Div(a, b)); }));
    }
}

void forms(Generator& random, Record& record, int count) {
    const NumberSettings settings{u',', u'.'};
    for (int i = 0; i < count; ++i) {
        const Value v = anyValue(random);
        const std::string name = bitsOf(v);
        record.add("Fixed2 " + name, utf8(FixedForm(v, 2, settings)));
        record.add("Fixed3 " + name, utf8(FixedForm(v, 3, settings)));
        record.add("Exponent " + name, utf8(ExponentForm(v, settings)));
        record.add("Pattern " + name, utf8(PatternForm(v, settings)));
        record.add("Grouped " + name, utf8(GroupedForm(v, settings)));
        record.add("Resistance " + name, utf8(ResistanceForm(v, settings)));
        record.add("Quantity " + name, utf8(QuantityForm(v, u"V", settings)));
        // Within the magnitudes a proposal has; far out it writes thousands of zeros.
        if (isFinite(v) && (v == 0 || std::abs(binaryExponent(v)) < 200))
            record.add("Plain " + name, utf8(PlainForm(v, settings)));
    }
}

std::string spanOf(const circuits::Span& span) {
    return bitsOf(span.low) + ' ' + bitsOf(span.high);
}

void standardValues(Generator& random, Record& record, int count) {
    for (int i = 0; i < count; ++i) {
        const Value r = timesPowerOfTwo(static_cast<Value>(random.next() >> 11), -53) * 1e7L + 1;
        const auto series = static_cast<circuits::ESeries>(random.below(7));
        const std::string name = bitsOf(r) + " E" + std::to_string(static_cast<int>(series));
        record.add("Nearest " + name, bitsOf(circuits::Nearest(r, series)));
        const circuits::Combination pair = circuits::BestPair(r, series);
        record.add("BestPair " + name, bitsOf(pair.first) + ' ' + bitsOf(pair.second) +
                                           (pair.parallel ? " || " : " + ") + bitsOf(pair.total));
    }
}

void dividers(Generator& random, Record& record, int count) {
    const auto resistor = [&] {
        return static_cast<Value>(random.below(5) ? random.below(100000) : 0);
    };
    for (int i = 0; i < count; ++i) {
        const circuits::Chain chain{static_cast<Value>(random.below(30)) - 5,
                                    static_cast<Value>(random.below(10)) - 5,
                                    resistor(),
                                    resistor(),
                                    resistor(),
                                    resistor(),
                                    resistor()};
        const std::string name = bitsOf(chain.U1) + ' ' + bitsOf(chain.U2) + ' ' +
                                 bitsOf(chain.R1) + ' ' + bitsOf(chain.R2) + ' ' +
                                 bitsOf(chain.R3) + ' ' + bitsOf(chain.R4) + ' ' + bitsOf(chain.R5);
        const auto spread = [](const std::optional<circuits::Window>& s) {
            return s ? spanOf(s->current) + ' ' + spanOf(s->U3) + ' ' + spanOf(s->U4)
                     : std::string("none");
        };
        const auto travel = circuits::TrimmerTravel(chain);
        record.add("TrimmerTravel " + name,
                   spread(travel ? std::optional(travel->window) : std::nullopt));
        circuits::Conditions tolerance;
        tolerance.tolerance = 0.05L;
        record.add("ToleranceSpread " + name, spread(circuits::GuaranteedWindow(chain, tolerance)));
        const auto powers = travel ? travel->peak : std::nullopt;
        std::string text = powers ? "" : "none";
        for (const Value p : powers.value_or(std::array<Value, 5>{}))
            text += powers ? bitsOf(p) + ' ' : "";
        record.add("PeakPowers " + name, text);
        const Value tap = static_cast<Value>(random.below(40)) / 4 - 5;
        const auto proposal = [](std::optional<Value> r) { return r ? bitsOf(*r) : "none"; };
        record.add("Proposals " + name + ' ' + bitsOf(tap), faultOr([&] {
                       return proposal(circuits::ProposedR1(chain, tap)) + ' ' +
                              proposal(circuits::ProposedR5(chain, tap));
                   }));
    }
}

// Resistors in parallel: each field given or not, values of a few digits over many decades, and
// totals that often sit exactly at, above or below what the others give.
void parallels(Generator& random, Record& record, int count) {
    const auto resistor = [&random] {
        Value r = static_cast<Value>(1 + random.below(999));
        for (int decade = random.below(9) - 2; decade > 0; --decade)
            r *= 10;
        for (int decade = random.below(3); decade > 0; --decade)
            r /= 10;
        return r;
    };
    for (int i = 0; i < count; ++i) {
        circuits::Parallel p{};
        const std::pair<Value*, bool*> fields[] = {
            {&p.R1, &p.b1}, {&p.R2, &p.b2}, {&p.R3, &p.b3}, {&p.Rx, &p.b4}, {&p.Rresult, &p.b5}};
        std::string name;
        for (const auto& [value, given] : fields) {
            *given = random.below(4) != 0;
            *value = *given ? resistor() : Value(0);
            name += bitsOf(*value) + ' ';
        }
        // Half the totals from the others' own values: 2 x 100 || 100 is exactly 100.
        if (p.b2 && random.below(2) == 0) {
            p.Rresult = p.R2 / static_cast<Value>(1 + random.below(4));
            p.b5 = true;
        }
        name += bitsOf(p.Rresult);
        record.add("Parallel " + name, faultOr([&] {
                       const std::optional<Value> total = circuits::ParallelTotal(p);
                       const auto missing = circuits::MissingR1(p);
                       const auto* R1 = std::get_if<Value>(&missing);
                       return (total ? bitsOf(*total) : std::string("none")) + ' ' +
                              (R1 ? bitsOf(*R1)
                                  : std::string(std::get<circuits::MissingR1Fault>(missing) ==
                                                        circuits::MissingR1Fault::NoTotal
                                                    ? "no-total"
                                                    : "too-big"));
                   }));
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    const char* const expected =
        argc > 2 && std::strcmp(argv[1], "--expect") == 0 ? argv[2] : nullptr;
    Generator random;
    Record record(dump);
    readings(random, record, 20000);
    longReadings(random, record, 10000);
    operations(random, record, 10000);
    forms(random, record, 10000);
    standardValues(random, record, 3000);
    dividers(random, record, 3000);
    parallels(random, record, 3000);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, record.digest());
    if (!dump)
        std::printf("%ld cases, digest %s\n", record.cases(), digest);
    if (expected && std::strcmp(expected, digest) != 0) {
        std::printf("expected the digest %s: results differ from the native 80-bit ones\n",
                    expected);
        return 1;
    }
    return 0;
}
