// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any 80-bit bit pattern through the four text forms, with English, German, no and odd
// separators: the forms write only their characters, and a text read back shows the same.
#include "Fuzzing.h"
#include "ValueText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace valuetext;
using fuzzing::require;

namespace {

constexpr NumberSettings Settings[] = {{u'.', u','}, {u',', u'.'},   {u'.', u'\0'},
                                       {u'/', u' '}, {u'\0', u'\''}, {u'\u066b', u'\u066c'}};

void requireCharacters(const std::u16string& text, const NumberSettings& settings) {
    require(!text.empty());
    for (const char16_t c : text) {
        const bool allowed =
            (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'E' || c == u'I' ||
            c == u'N' || c == u'F' || c == u'A' ||
            (c != u'\0' && (c == settings.DecimalSeparator || c == settings.ThousandSeparator));
        require(allowed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11)
        return 0;
    Value v = 0;
    std::memcpy(&v, data, 10);
    const NumberSettings& settings = Settings[data[10] % std::size(Settings)];

    const std::u16string fixed2 = FixedForm(v, 2, settings);
    const std::u16string fixed3 = FixedForm(v, 3, settings);
    const std::u16string exponent = ExponentForm(v, settings);
    const std::u16string pattern = PatternForm(v, settings);
    const std::u16string grouped = GroupedForm(v, settings);
    for (const std::u16string* text : {&fixed2, &fixed3, &exponent, &pattern, &grouped})
        requireCharacters(*text, settings);

    // Read back where GetFloat knows the decimal mark. Next to the smallest normal value a
    // rounded text can read as a subnormal, which every form shows as zero.
    const bool readable = settings.DecimalSeparator == u'.' || settings.DecimalSeparator == u',';
    if (readable && std::isfinite(v) && std::fabs(v) > 1e-4900L) {
        require(FixedForm(GetFloat(fixed2), 2, settings) == fixed2);
        require(FixedForm(GetFloat(fixed3), 3, settings) == fixed3);
        require(ExponentForm(GetFloat(exponent), settings) == exponent);
        require(PatternForm(GetFloat(pattern), settings) == pattern);
        // The grouped form keeps 18 digits, so at the top of the range its text can round up
        // beyond the largest value.
        if (settings.ThousandSeparator == u'\0' && std::fabs(v) < 1e4931L)
            require(GroupedForm(GetFloat(grouped), settings) == grouped);
    }
    return 0;
}
