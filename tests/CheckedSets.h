// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueSet.h"

// The sets the searches are checked with against exhaustive ones: a shelf of the user's own,
// given in no order and with a repeat (21 values), and the common union with three values taken
// out.
inline circuits::ValueSet OwnList() {
    return circuits::ValueSet::List({4700, 10, 3.3L, 1e6L, 220, 4700, 68000, 1.5e5L, 820, 15, 2200,
                                     33000, 5600, 470, 1000, 390000, 47, 12000, 8200, 100, 2.7e6L,
                                     330});
}

inline circuits::ValueSet UnionLessThree() {
    return circuits::ValueSet::Union({circuits::ESeries::E24, circuits::ESeries::E96})
        .Without({4700, 10000, 1.5L});
}
