// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The value text functions beside the conversions they stand on, in one binary: each text form
// against a bare std::to_chars(v, scientific, 17) and snprintf("%.17Le"), the reader against
// strtold. scripts/bench prints the ratios.
#include "ValueText.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace valuetext;

namespace {

const NumberSettings German{u',', u'.'};

// Small, large, negative, and next to the rounding edges of the forms.
const std::array<long double, 12> NativeValues{5.0L / 59000.0L, 1.694915254237288L,
                                               2.675L,          -0.005L,
                                               999999.5L,       1234567.0L,
                                               -123456789.0L,   47000.0L,
                                               9.999995L,       12345678901234567.89L,
                                               1.5e20L,         0.0049L};
// The same in the program's type, native or in software.
const std::array<Value, 12> Values = [] {
    std::array<Value, 12> values;
    std::copy(NativeValues.begin(), NativeValues.end(), values.begin());
    return values;
}();

// What users type into voltage and resistor fields, and what the program itself writes.
const std::array<std::u16string, 10> Texts{u"5",     u"-5,5",      u"39000",      u"4k7",
                                           u"2M2",   u"1.5k",      u"1,23457E06", u"0.85",
                                           u"10000", u"8,47458E-5"};
const std::array<std::string, 10> PlainTexts{"5",    "-5.5",       "39000", "4700",  "2200000",
                                             "1500", "1.23457E06", "0.85",  "10000", "8.47458E-5"};

// Runs `work` on the inputs in turn, so that no single input decides the figure.
template <typename Inputs, typename Work>
void cycle(benchmark::State& state, const Inputs& inputs, Work work) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(inputs[i]));
        i = (i + 1) % inputs.size();
    }
}

template <typename Form> void benchmarkForm(benchmark::State& state, Form form) {
    cycle(state, Values, form);
}

// The C library's conversions of the native long double, the floor of the forms.
template <typename Conversion> void benchmarkNative(benchmark::State& state, Conversion convert) {
    cycle(state, NativeValues, convert);
}

void ToCharsScientific17(benchmark::State& state) {
    char text[64];
    benchmarkNative(state, [&text](long double v) {
        return std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 17).ptr;
    });
}

void SnprintfLe17(benchmark::State& state) {
    char text[64];
    benchmarkNative(
        state, [&text](long double v) { return std::snprintf(text, sizeof text, "%.17Le", v); });
}

void Fixed2(benchmark::State& state) {
    benchmarkForm(state, [](Value v) { return FixedForm(v, 2, German); });
}

void Fixed3(benchmark::State& state) {
    benchmarkForm(state, [](Value v) { return FixedForm(v, 3, German); });
}

void Exponent(benchmark::State& state) {
    benchmarkForm(state, [](Value v) { return ExponentForm(v, German); });
}

void Pattern(benchmark::State& state) {
    benchmarkForm(state, [](Value v) { return PatternForm(v, German); });
}

void Grouped(benchmark::State& state) {
    benchmarkForm(state, [](Value v) { return GroupedForm(v, German); });
}

void Strtold(benchmark::State& state) {
    cycle(state, PlainTexts,
          [](const std::string& text) { return std::strtold(text.c_str(), nullptr); });
}

template <typename Reader> void benchmarkReader(benchmark::State& state, Reader read) {
    cycle(state, Texts, read);
}

void Reading(benchmark::State& state) {
    benchmarkReader(state, [](const std::u16string& text) { return ReadingForm(text); });
}

void ReadResistor(benchmark::State& state) {
    benchmarkReader(state, [](const std::u16string& text) { return GetR(text); });
}

void FormatedNumber(benchmark::State& state) {
    benchmarkReader(state,
                    [](const std::u16string& text) { return GetFormatedNumber(text, German); });
}

} // namespace

BENCHMARK(ToCharsScientific17);
BENCHMARK(SnprintfLe17);
BENCHMARK(Fixed2);
BENCHMARK(Fixed3);
BENCHMARK(Exponent);
BENCHMARK(Pattern);
BENCHMARK(Grouped);
BENCHMARK(Strtold);
BENCHMARK(Reading);
BENCHMARK(ReadResistor);
BENCHMARK(FormatedNumber);

BENCHMARK_MAIN();
