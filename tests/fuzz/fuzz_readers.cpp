// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text, as UTF-16 code units from the input bytes, through the readers, the classifiers and
// the cleaning, checking what each promises.
#include "Fuzzing.h"
#include "ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace valuetext;
using fuzzing::require;

namespace {

bool isKilo(char16_t c) {
    return c == u'k' || c == u'K';
}
bool isMega(char16_t c) {
    return c == u'm' || c == u'M';
}
bool isUnit(char16_t c) {
    return isKilo(c) || isMega(c) || c == u'r' || c == u'R';
}
bool isMark(char16_t c) {
    return c == u'.' || c == u',';
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool same(Value a, Value b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// A number text (a full stop for its decimal point) times 10^shift, read as one text: the shift
// moves into the exponent, written out or added. Empty when it is no number, or when the text
// already holds an exponent too long to shift this simply (such a text is no number either).
std::optional<Value> shiftedReading(std::u16string text, int shift) {
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    const std::size_t e = text.find_first_of(u"eE");
    if (e == std::u16string::npos)
        return ReadingForm(text + u"E" + std::u16string(1, static_cast<char16_t>(u'0' + shift)));
    std::u16string_view written = std::u16string_view(text).substr(e + 1);
    const bool negative = !written.empty() && written.front() == u'-';
    if (!written.empty() && (written.front() == u'-' || written.front() == u'+'))
        written.remove_prefix(1);
    // Leading zeros make an exponent no longer (1e00111 is 1e111).
    while (written.size() > 1 && written.front() == u'0')
        written.remove_prefix(1);
    // A sign with no digits after it is an exponent of 0, as the reader takes it (1e+ is 1).
    if (written.size() > 4 || !std::all_of(written.begin(), written.end(), isDigit))
        return std::nullopt;
    int exponent = 0;
    for (const char16_t c : written)
        exponent = exponent * 10 + (c - u'0');
    if (!ReadingForm(text))
        return std::nullopt;
    const std::string shifted = std::to_string((negative ? -exponent : exponent) + shift);
    return ReadingForm(text.substr(0, e + 1) + std::u16string(shifted.begin(), shifted.end()));
}

// What GetR must read, built another way: the text around its one unit letter, with the letter
// either after the whole number or in the place of the decimal point, the letter's power of ten
// moved into the number's exponent. Overflows as the multiplication by the letter's factor does.
Value expectedResistance(const std::u16string& text, Value number) {
    const auto units = std::count_if(text.begin(), text.end(), isUnit);
    if (units == 0)
        return number;
    if (units > 1)
        return 0;
    const auto unit = std::find_if(text.begin(), text.end(), isUnit);
    const int shift = isKilo(*unit) ? 3 : isMega(*unit) ? 6 : 0;
    std::u16string before(text.begin(), unit);
    const std::u16string after(unit + 1, text.end());
    if (after.empty()) {
        CheckKomma(before);
        const std::optional<Value> plain = ReadingForm(before);
        if (!plain)
            return 0;
        return shiftedReading(before, shift).value_or(Mul(*plain, Value(std::pow(10.0L, shift))));
    }
    if (!std::all_of(after.begin(), after.end(), isDigit))
        return 0;
    const std::optional<Value> plain = ReadingForm(before + u'.' + after);
    if (!plain)
        return 0;
    return shiftedReading(before + u'.' + after, shift)
        .value_or(Mul(*plain, Value(std::pow(10.0L, shift))));
}

// The grouped form writes digits, its separators, a minus sign and E only.
void requireGroupedCharacters(const std::u16string& text, const NumberSettings& settings) {
    for (const char16_t c : text)
        require(isDigit(c) || c == u'-' || c == u'E' || c == settings.DecimalSeparator ||
                c == settings.ThousandSeparator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));

    const std::optional<Value> read = ReadingForm(text);
    require(!read || std::isfinite(*read));

    std::u16string pointed = text;
    CheckKomma(pointed);
    const Value number = GetFloat(text);
    require(same(number, ReadingForm(pointed).value_or(0)));

    const std::int32_t kilo = CheckKilo(text);
    const std::int32_t mega = CheckMega(text);
    require(kilo == 0 ||
            (isKilo(text[kilo - 1]) && std::none_of(text.begin() + kilo, text.end(), isKilo)));
    require(kilo != 0 || std::none_of(text.begin(), text.end(), isKilo));
    require(mega == 0 ||
            (isMega(text[mega - 1]) && std::none_of(text.begin() + mega, text.end(), isMega)));
    require(mega != 0 || std::none_of(text.begin(), text.end(), isMega));
    bool overflows = false;
    Value expected = 0;
    try {
        expected = expectedResistance(text, number);
    } catch (const FloatingPointError&) {
        overflows = true;
    }
    try {
        const Value resistance = GetR(text);
        require(!overflows && std::isfinite(resistance) && same(resistance, expected));
    } catch (const FloatingPointError& fault) {
        require(overflows && fault.kind() == FloatingPointError::Kind::Overflow);
    }

    // The one mark kept: a lone one, or the last where both kinds stand; one kind written more
    // than once groups throughout.
    const auto marks = std::count_if(text.begin(), text.end(), isMark);
    const bool bothKinds =
        text.find(u'.') != std::u16string::npos && text.find(u',') != std::u16string::npos;
    const std::size_t decimalMark =
        marks == 1 || bothKinds ? text.find_last_of(u".,") : std::u16string::npos;
    std::u16string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigit(text[i]) || isUnit(text[i]) || i == decimalMark)
            clean += text[i];
    }
    require(CleanValueText(text) == clean);
    const auto firstUnit =
        std::find_if(text.begin(), text.end(), [](char16_t c) { return isKilo(c) || isMega(c); });
    const tUnit unit = CheckInputR(text);
    require(firstUnit == text.end() ? unit == tUnit::uNone
                                    : unit == (isKilo(*firstUnit) ? tUnit::uKilo : tUnit::uMega));
    require(CheckInputU(text) == std::all_of(text.begin(), text.end(), [](char16_t c) {
                return isDigit(c) ||
                       std::u16string_view(u"+,-.Vv").find(c) != std::u16string_view::npos;
            }));

    for (const NumberSettings settings : {NumberSettings{u'.', u','}, NumberSettings{u',', u'.'}})
        requireGroupedCharacters(GetFormatedNumber(text, settings), settings);
    // A paste read as written gives a text the resistor fields keep as it is and read as a
    // value of 0 or more, in either number format, or nothing (the field then cleans the paste).
    for (const NumberSettings settings : {NumberSettings{u'.', u','}, NumberSettings{u',', u'.'}}) {
        if (const std::optional<std::u16string> pasted = PastedResistance(text, settings)) {
            require(!pasted->empty() && CleanValueText(*pasted) == *pasted);
            require(ReadsAsResistor(*pasted));
            try {
                const Value ohms = GetR(*pasted);
                require(std::isfinite(ohms) && ohms >= 0);
            } catch (const FloatingPointError& fault) {
                require(fault.kind() == FloatingPointError::Kind::Overflow);
            }
        }
    }
    return 0;
}
