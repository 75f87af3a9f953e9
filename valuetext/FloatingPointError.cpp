// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FloatingPointError.h"

namespace valuetext {
namespace {

// Supplies the fixed German text for each kind of fault; the constructor passes it to
// std::runtime_error, so what() returns the text while kind() keeps the cause for callers that
// branch on it.
const char* messageOf(FloatingPointError::Kind kind) {
    switch (kind) {
    case FloatingPointError::Kind::DivisionByZero:
        return "Gleitkommadivision durch Null";
    case FloatingPointError::Kind::InvalidOperation:
        return "Ungültige Gleitkommaoperation";
    case FloatingPointError::Kind::Overflow:
        return "Gleitkommaüberlauf";
    }
    // Reached only by a Kind value that matches none of the enumerators.
    return "";
}

} // namespace

FloatingPointError::FloatingPointError(Kind kind)
    : std::runtime_error(messageOf(kind)), kind_(kind) {}

} // namespace valuetext
