#include "NumberReader.h"
#include "ValueText.h"

#include <algorithm>

namespace valuetext {
namespace {

constexpr Value Kilo = 1000;
constexpr Value Mega = 1000000;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isKilo(char16_t c) {
    return c == u'K' || c == u'k';
}
bool isMega(char16_t c) {
    return c == u'M' || c == u'm';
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

std::u16string CleanValueText(std::u16string_view text) {
    std::u16string clean;
    clean.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(clean),
                 [](char16_t c) { return isDigit(c) || isKilo(c) || isMega(c); });
    return clean;
}

Value GetR(std::u16string_view S) {
    std::int32_t unitAt = CheckKilo(S);
    Value factor = Kilo;
    if (unitAt == 0) {
        unitAt = CheckMega(S);
        factor = Mega;
    }
    if (unitAt == 0)
        return GetFloat(S);
    ReadOptions options = firstCommaAsPoint(S);
    options.leftOut = static_cast<std::size_t>(unitAt - 1);
    return Mul(readNumber(S, options).value_or(0), factor);
}

std::u16string GetFormatedNumber(std::u16string text, const NumberSettings& settings) {
    ReadOptions options = firstCommaAsPoint(text);
    options.unitsAsZeros = true;
    return GroupedForm(readNumber(text, options).value_or(0), settings);
}

} // namespace valuetext
