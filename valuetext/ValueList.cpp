// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueList.h"

#include "FloatingPointError.h"
#include "ValueText.h"

#include <algorithm>
#include <map>
#include <optional>

namespace valuetext {

std::uint64_t MicrohmKey(Value ohms) {
    return static_cast<std::uint64_t>(ohms * Value(1000000) + Value(0.5L));
}

Value OnMicrohms(Value ohms) {
    return Value(MicrohmKey(ohms)) / Value(1000000);
}

namespace {

using Why = ListFault::Why;

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00a0';
}

bool isSeparator(char16_t c) {
    return isSpace(c) || c == u',' || c == u';';
}

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool endsWith(std::u16string_view s, std::u16string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A piece as a value, or why it is none.
struct Reading {
    std::optional<Value> value;
    Why why = Why::NotAValue;
};

Reading readPiece(std::u16string_view piece) {
    if (piece.size() >= 2 && piece.front() == u'"' && piece.back() == u'"')
        piece = trimmed(piece.substr(1, piece.size() - 2));
    for (const std::u16string_view unit : {std::u16string_view(u"ohms"), std::u16string_view(u"Ohms"),
                                           std::u16string_view(u"ohm"), std::u16string_view(u"Ohm"),
                                           std::u16string_view(u"\u03a9"), std::u16string_view(u"\u2126")}) {
        if (endsWith(piece, unit) && piece.size() > unit.size()) {
            piece.remove_suffix(unit.size());
            break;
        }
    }
    // Exactly the fields' notation, where a comma would be a decimal mark: here it separates.
    if (piece.empty() || piece.find(u',') != std::u16string_view::npos || !ReadsAsResistor(piece))
        return {};
    if (piece.find(u'm') != std::u16string_view::npos)
        return {std::nullopt, Why::Ambiguous};
    Value v = 0;
    try {
        v = GetR(piece);
    } catch (const FloatingPointError&) {
        return {std::nullopt, Why::BeyondTera};
    }
    if (!(v > 0))
        return {std::nullopt, Why::NotAbove0};
    if (v < Value(1) / 1000)
        return {std::nullopt, Why::BelowMilli};
    if (!isFinite(v) || v > Value(1e12L))
        return {std::nullopt, Why::BeyondTera};
    // As a list keeps it, on the grid of millionths: a value written with more digits would
    // read back as another, and a stored list would change, or find a value twice.
    return {OnMicrohms(v)};
}

// The line's pieces between separators; in a CSV row, between its delimiters, quotes kept
// together.
std::vector<std::u16string_view> pieces(std::u16string_view line, std::optional<char16_t> delimiter) {
    std::vector<std::u16string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        if (!end && line[i] == u'"')
            quoted = !quoted;
        const bool splits = end || (!quoted && (delimiter ? line[i] == *delimiter
                                                          : isSeparator(line[i])));
        if (!splits)
            continue;
        const std::u16string_view piece = trimmed(line.substr(start, i - start));
        if (delimiter || !piece.empty())
            out.push_back(piece);
        start = i + 1;
    }
    return out;
}

struct Line {
    int number;
    std::u16string_view text; // without its comment
};

std::vector<Line> contentLines(std::u16string_view text) {
    if (!text.empty() && text.front() == u'\ufeff')
        text.remove_prefix(1);
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        std::u16string_view line = text.substr(start, i - start);
        line = trimmed(line.substr(0, std::min(line.find(u'#'), line.size())));
        if (!line.empty())
            lines.push_back({number, line});
        // \r\n is one line break.
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        ++number;
        start = i + 1;
    }
    return lines;
}

} // namespace

ValueListReading ReadValueList(std::u16string_view text) {
    ValueListReading reading;
    std::map<std::uint64_t, int> seen; // each value's key and where it was first given
    const auto take = [&](int line, std::u16string_view piece) {
        const Reading read = readPiece(piece);
        if (!read.value) {
            reading.faults.push_back({line, std::u16string(piece), read.why});
            return;
        }
        const auto [at, fresh] = seen.emplace(MicrohmKey(*read.value), line);
        if (fresh)
            reading.values.push_back(*read.value);
        else
            reading.faults.push_back({line, std::u16string(piece), Why::Again, at->second});
    };

    const std::vector<Line> lines = contentLines(text);
    // A CSV header: a first line of several fields of which some are no value.
    std::optional<char16_t> delimiter;
    if (!lines.empty()) {
        const std::u16string_view first = lines.front().text;
        const char16_t mark =
            first.find(u';') != std::u16string_view::npos ? u';' : u',';
        const auto isValue = [](std::u16string_view piece) {
            return readPiece(piece).value.has_value();
        };
        const std::vector<std::u16string_view> words = pieces(first, std::nullopt);
        // A table has rows below the header, as wide as it.
        const std::size_t width = pieces(first, mark).size();
        if (width >= 2 && lines.size() >= 2 && pieces(lines[1].text, mark).size() == width &&
            !std::ranges::all_of(words, isValue))
            delimiter = mark;
    }
    if (!delimiter) {
        for (const Line& line : lines) {
            for (const std::u16string_view piece : pieces(line.text, std::nullopt))
                take(line.number, piece);
        }
        return reading;
    }
    // The column: one the header names as values; else the first whose every cell is a value
    // (a column of designators, R1, R2, ..., reads as values too, so the name comes first); else
    // the first with a value at all.
    std::vector<std::vector<std::u16string_view>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back(pieces(lines[i].text, delimiter));
    const std::vector<std::u16string_view> header = pieces(lines.front().text, delimiter);
    const auto named = [](std::u16string_view name) {
        std::u16string lower(name);
        for (char16_t& c : lower)
            c = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        for (const std::u16string_view word : {std::u16string_view(u"value"),
                                               std::u16string_view(u"resistance"),
                                               std::u16string_view(u"ohm")})
            if (lower.find(word) != std::u16string::npos)
                return true;
        return false;
    };
    const auto cellReads = [&](const std::vector<std::u16string_view>& row, std::size_t c) {
        return c < row.size() && readPiece(row[c]).value.has_value();
    };
    std::optional<std::size_t> column;
    for (std::size_t c = 0; c < header.size() && !column; ++c) {
        if (named(header[c]))
            column = c;
    }
    for (std::size_t c = 0; c < header.size() && !column; ++c) {
        if (!rows.empty() && std::ranges::all_of(rows, [&](const auto& row) { return cellReads(row, c); }))
            column = c;
    }
    for (std::size_t c = 0; c < header.size() && !column; ++c) {
        if (std::ranges::any_of(rows, [&](const auto& row) { return cellReads(row, c); }))
            column = c;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = lines[i + 1].number;
        if (column && *column < rows[i].size())
            take(line, rows[i][*column]);
        else
            reading.faults.push_back({line, std::u16string(lines[i + 1].text)});
    }
    return reading;
}

} // namespace valuetext
