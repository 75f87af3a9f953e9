// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <initializer_list>

// Legibility of text as WCAG 2 measures it.

// The contrast ratio of two opaque colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// What normal text needs against its background (WCAG AA).
constexpr double ReadableContrast = 4.5;

// The first candidate that reads on the background, else the candidate that reads best.
QColor readableOn(const QColor& background, std::initializer_list<QColor> candidates);
