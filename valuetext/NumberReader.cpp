// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberReader.h"

#include "DecimalConversion.h"

#include <cstdint>
#include <string_view>

namespace valuetext {
namespace {

// Walks the text as the options present it, one code unit at a time.
class Cursor {
public:
    Cursor(std::u16string_view text, const ReadOptions& options) : text_(text), options_(options) {}

    bool atEnd() const { return position_ >= text_.size(); }

    char16_t peek() const {
        const char16_t c = text_[position_];
        if (position_ == options_.pointAt)
            return u'.';
        return expansion(c) > 1 ? u'0' : c;
    }

    void next() {
        if (++repeat_ < expansion(text_[position_]))
            return;
        repeat_ = 0;
        ++position_;
    }

private:
    int expansion(char16_t c) const {
        if (!options_.unitsAsZeros)
            return 1;
        if (c == u'k' || c == u'K')
            return 3;
        if (c == u'm' || c == u'M')
            return 6;
        return 1;
    }

    std::u16string_view text_;
    ReadOptions options_;
    std::size_t position_ = 0;
    int repeat_ = 0;
};

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The significant digits of the number, as many as decide an 80-bit value; the rest only counts
// and leaves a sticky digit, so that rounding still sees it.
class Digits {
public:
    static constexpr int Kept = 40;

    void add(char16_t digit, bool fraction) {
        fractionDigits_ += fraction;
        if (count_ == 0 && digit == u'0')
            return;
        if (count_ < Kept) {
            text_[count_++] = static_cast<char>(digit);
        } else {
            ++dropped_;
            sticky_ |= digit != u'0';
        }
    }

    // All digits × 10^exponent, correctly rounded; infinite beyond the range.
    Value scaled(std::int64_t exponent) {
        if (count_ == 0)
            return 0;
        int length = count_;
        std::int64_t power = exponent - fractionDigits_ + dropped_;
        if (sticky_) {
            text_[length++] = '1';
            --power;
        }
        return decimalValue(std::string_view(text_, static_cast<std::size_t>(length)), power);
    }

private:
    char text_[Kept + 1];
    int count_ = 0;
    std::int64_t fractionDigits_ = 0;
    std::int64_t dropped_ = 0;
    bool sticky_ = false;
};

void skipSpaces(Cursor& cursor) {
    while (!cursor.atEnd() && cursor.peek() == u' ')
        cursor.next();
}

bool readDigits(Cursor& cursor, Digits& digits, bool fraction) {
    bool any = false;
    for (; !cursor.atEnd() && isDigit(cursor.peek()); cursor.next()) {
        digits.add(cursor.peek(), fraction);
        any = true;
    }
    return any;
}

// An exponent stops at the digit that takes it to 500 or more; what follows is left over.
std::int64_t readExponent(Cursor& cursor) {
    bool negative = false;
    if (!cursor.atEnd() && (cursor.peek() == u'+' || cursor.peek() == u'-')) {
        negative = cursor.peek() == u'-';
        cursor.next();
    }
    std::int64_t exponent = 0;
    for (; !cursor.atEnd() && isDigit(cursor.peek()) && exponent < 500; cursor.next())
        exponent = exponent * 10 + (cursor.peek() - u'0');
    return negative ? -exponent : exponent;
}

} // namespace

std::optional<Value> readNumber(std::u16string_view text, const ReadOptions& options) {
    Cursor cursor(text, options);
    skipSpaces(cursor);
    bool negative = false;
    if (!cursor.atEnd() && (cursor.peek() == u'+' || cursor.peek() == u'-')) {
        negative = cursor.peek() == u'-';
        cursor.next();
    }
    Digits digits;
    bool isNumber = readDigits(cursor, digits, false);
    if (!cursor.atEnd() && cursor.peek() == u'.') {
        cursor.next();
        readDigits(cursor, digits, true);
        isNumber = true;
    }
    if (!isNumber)
        return std::nullopt;
    std::int64_t exponent = 0;
    if (!cursor.atEnd() && (cursor.peek() == u'e' || cursor.peek() == u'E')) {
        cursor.next();
        exponent = readExponent(cursor);
    }
    skipSpaces(cursor);
    if (!cursor.atEnd())
        return std::nullopt;

    const Value magnitude = digits.scaled(exponent + options.scale);
    if (isInfinite(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

} // namespace valuetext
