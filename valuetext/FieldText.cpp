// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FloatingPointError.h"
#include "NumberReader.h"
#include "ValueText.h"

#include <algorithm>

namespace valuetext {
namespace {

const Value Kilo = 1000;
const Value Mega = 1000000;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isKilo(char16_t c) {
    return c == u'K' || c == u'k';
}
bool isMega(char16_t c) {
    return c == u'M' || c == u'm';
}
bool isOhm(char16_t c) {
    return c == u'R' || c == u'r';
}
bool isUnit(char16_t c) {
    return isKilo(c) || isMega(c) || isOhm(c);
}

Value factorOf(char16_t unit) {
    if (isKilo(unit))
        return Kilo;
    return isMega(unit) ? Mega : 1;
}

std::int32_t lastPosition(std::u16string_view S, bool (*matches)(char16_t)) {
    const auto found = std::find_if(S.rbegin(), S.rend(), matches);
    return static_cast<std::int32_t>(S.rend() - found);
}

// Where CheckKomma would put the full stop.
ReadOptions firstCommaAsPoint(std::u16string_view S) {
    return {.pointAt = S.find(u',')};
}

} // namespace

std::optional<Value> ReadingForm(std::u16string_view text) {
    return readNumber(text, {});
}

std::optional<Value> ReadTypedNumber(std::u16string_view text) {
    std::u16string S(text);
    CheckKomma(S);
    return ReadingForm(S);
}

void ReplaceChar(std::u16string& S, char16_t What, char16_t With) {
    const auto at = S.find(What);
    if (at != std::u16string::npos)
        S[at] = With;
}

tUnit CheckInputR(std::u16string_view S) {
    for (const char16_t c : S) {
        if (isKilo(c))
            return tUnit::uKilo;
        if (isMega(c))
            return tUnit::uMega;
    }
    return tUnit::uNone;
}

bool CheckInputU(std::u16string_view S) {
    return std::all_of(S.begin(), S.end(), [](char16_t c) {
        return isDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == u'V' ||
               c == u'v';
    });
}

std::int32_t CheckKilo(std::u16string_view S) {
    return lastPosition(S, isKilo);
}

std::int32_t CheckMega(std::u16string_view S) {
    return lastPosition(S, isMega);
}

void CheckKomma(std::u16string& S) {
    ReplaceChar(S, u',', u'.');
}

Value GetFloat(std::u16string_view S) {
    return readNumber(S, firstCommaAsPoint(S)).value_or(0);
}

std::u16string GetString(Value S, const NumberSettings& settings) {
    return PatternForm(S, settings);
}

// A number pasted from anywhere, this program included, may carry grouping marks: with both
// marks in it the last is the decimal mark and the others group; one mark written more than once
// groups throughout ("1,000,000"); a lone mark is the decimal mark, either one.
std::u16string CleanValueText(std::u16string_view text) {
    const std::size_t last = text.find_last_of(u".,");
    std::size_t kept = last;
    if (last != std::u16string_view::npos) {
        const char16_t other = text[last] == u'.' ? u',' : u'.';
        const bool grouped = text.find(other) != std::u16string_view::npos;
        const bool repeated = text.find(text[last]) != last;
        if (!grouped && repeated)
            kept = std::u16string_view::npos;
    }
    std::u16string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigit(text[i]) || isUnit(text[i]) || i == kept)
            clean += text[i];
    }
    return clean;
}

namespace {

std::u16string_view withoutSpaces(std::u16string_view s) {
    constexpr std::u16string_view spaces = u" \t\u00a0\u202f\r\n";
    const std::size_t first = s.find_first_not_of(spaces);
    if (first == std::u16string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(spaces) + 1 - first);
}

// Removes the ending where S ends with it.
bool dropEnding(std::u16string_view& S, std::u16string_view ending) {
    if (S.size() <= ending.size() || S.substr(S.size() - ending.size()) != ending)
        return false;
    S.remove_suffix(ending.size());
    return true;
}

} // namespace

std::optional<std::u16string> PastedResistance(std::u16string_view text,
                                               const NumberSettings& settings) {
    std::u16string_view number = withoutSpaces(text);
    bool symbol = false;
    constexpr std::u16string_view units[] = {u"ohms", u"Ohms", u"ohm", u"Ohm", u"\u03a9", u"\u2126"};
    for (const std::u16string_view unit : units) {
        if (dropEnding(number, unit)) {
            symbol = true;
            break;
        }
    }
    // The prefix of the unit symbol: 4.7 kΩ, 2.2 MΩ, 0.5 mΩ (milli, as the symbol says).
    char16_t prefix = 0;
    number = withoutSpaces(number);
    if (symbol && !number.empty() &&
        std::u16string_view(u"kKMGm\u00b5u").find(number.back()) != std::u16string_view::npos) {
        prefix = number.back();
        number = withoutSpaces(number.substr(0, number.size() - 1));
    }
    const bool exponent = number.find_first_of(u"eE") != std::u16string_view::npos;
    if (number.empty() || (!symbol && !exponent))
        return std::nullopt;
    try {
        std::optional<Value> value;
        if (exponent) {
            std::u16string plain(number);
            ReplaceChar(plain, u',', u'.');
            value = ReadingForm(plain);
        } else {
            const std::u16string clean = CleanValueText(number);
            const bool lettered = std::find_if(clean.begin(), clean.end(), isUnit) != clean.end();
            if (prefix != 0 && lettered)
                return std::nullopt; // 4k7 kΩ names no one value
            // Ohms, kilo and mega in the fields' own letters: 4.7 kΩ is 4.7k, as typed.
            if (prefix == 0 || prefix == u'k' || prefix == u'K' || prefix == u'M') {
                std::u16string written = prefix == 0 ? clean : clean + prefix;
                if (!ReadsAsResistor(written))
                    return std::nullopt; // no number before the symbol
                return written;
            }
            if (ReadsAsResistor(clean))
                value = GetR(clean);
        }
        // A resistor field takes no sign, typed or pasted.
        if (value)
            value = magnitude(*value);
        if (!value || !isFinite(*value))
            return std::nullopt;
        switch (prefix) {
        case u'k':
        case u'K':
            *value = Mul(*value, 1000);
            break;
        case u'M':
            *value = Mul(*value, 1000000);
            break;
        case u'G':
            *value = Mul(*value, 1000000000);
            break;
        case u'm':
            *value = Div(*value, 1000);
            break;
        case u'\u00b5':
        case u'u':
            *value = Div(*value, 1000000);
            break;
        default:
            break;
        }
        return PlainForm(*value, settings);
    } catch (const FloatingPointError&) {
        return std::nullopt;
    }
}

namespace {

struct ResistorReading {
    std::optional<Value> value; // the number times the letter's factor, rounded once
    Value number, factor;       // as read and as written, where the value overflows
};

// What a resistor text stands for; empty when it stands for no value.
std::optional<ResistorReading> readResistor(std::u16string_view S) {
    const auto unit = std::find_if(S.begin(), S.end(), isUnit);
    if (unit == S.end()) {
        const std::optional<Value> number = readNumber(S, firstCommaAsPoint(S));
        return number ? std::optional(ResistorReading{number, *number, 1}) : std::nullopt;
    }
    if (std::find_if(unit + 1, S.end(), isUnit) != S.end())
        return std::nullopt; // 1k2M names no one value
    const auto at = static_cast<std::size_t>(unit - S.begin());
    const std::u16string_view after = S.substr(at + 1);
    ReadOptions options;
    std::u16string_view number;
    if (after.empty()) {
        number = S.substr(0, at);
        options = firstCommaAsPoint(number);
    } else if (std::all_of(after.begin(), after.end(), isDigit)) {
        // The resistance code (4k7, R47): the letter is the decimal point, with only digits after
        // it, and the reader takes nothing before it but spaces, a sign and digits.
        number = S;
        options.pointAt = at;
    } else {
        return std::nullopt;
    }
    const std::optional<Value> plain = readNumber(number, options);
    if (!plain)
        return std::nullopt;
    // 16k2 is 16200 exactly, not 16.2 rounded and then multiplied.
    options.scale = isKilo(*unit) ? 3 : isMega(*unit) ? 6 : 0;
    return ResistorReading{readNumber(number, options), *plain, factorOf(*unit)};
}

} // namespace

Value GetR(std::u16string_view S) {
    const std::optional<ResistorReading> reading = readResistor(S);
    if (!reading)
        return 0;
    // Beyond the range only as the multiplication overflows, which reports it.
    return reading->value ? *reading->value : Mul(reading->number, reading->factor);
}

bool ReadsAsResistor(std::u16string_view S) {
    return readResistor(S).has_value();
}

// The digits as PlainForm writes them, with the letter in place of the decimal point.
std::u16string resistorCode(Value ohms) {
    if (!(ohms > 0) || !isFinite(ohms))
        return {};
    const std::u16string plain = PlainForm(ohms, {u'.', u','});
    const std::size_t point = std::min(plain.find(u'.'), plain.size());
    std::u16string digits = plain;
    if (point < plain.size())
        digits.erase(point, 1);
    // Where the letter goes: after the thousands, the millions, or at the decimal point.
    const auto [letter, shift] = point > 6   ? std::pair{u'M', std::size_t(6)}
                                 : point > 3 ? std::pair{u'k', std::size_t(3)}
                                             : std::pair{u'R', std::size_t(0)};
    const std::size_t head = point - shift;
    const std::size_t last = digits.find_last_not_of(u'0');
    const std::u16string tail = last == std::u16string::npos || last < head
                                    ? std::u16string()
                                    : digits.substr(head, last + 1 - head);
    if (tail.empty())
        return digits.substr(0, head) +
               (letter == u'R' ? std::u16string() : std::u16string(1, letter));
    return digits.substr(0, head) + letter + tail;
}

std::u16string GetFormatedNumber(std::u16string text, const NumberSettings& settings) {
    ReadOptions options = firstCommaAsPoint(text);
    options.unitsAsZeros = true;
    return GroupedForm(readNumber(text, options).value_or(0), settings);
}

} // namespace valuetext
