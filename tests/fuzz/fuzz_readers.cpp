// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text, as UTF-16 code units from the input bytes, through the readers, the classifiers and
// the cleaning, checking what each promises.
#include "ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace valuetext;

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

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

// What GetR must read, built another way: the text around its one unit letter, with the letter
// either after the whole number or in the place of the decimal point.
Value expectedResistance(const std::u16string& text, Value number) {
    const auto units = std::count_if(text.begin(), text.end(), isUnit);
    if (units == 0)
        return number;
    if (units > 1)
        return 0;
    const auto unit = std::find_if(text.begin(), text.end(), isUnit);
    const Value factor = isKilo(*unit) ? 1000 : isMega(*unit) ? 1000000 : 1;
    const std::u16string before(text.begin(), unit);
    const std::u16string after(unit + 1, text.end());
    if (after.empty())
        return Mul(GetFloat(before), factor);
    if (!std::all_of(after.begin(), after.end(), isDigit))
        return 0;
    return Mul(ReadingForm(before + u'.' + after).value_or(0), factor);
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
    const bool bothKinds = text.find(u'.') != std::u16string::npos &&
                           text.find(u',') != std::u16string::npos;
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
    return 0;
}
