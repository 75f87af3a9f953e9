// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Divider.h"
#include "ValueText.h"

#include <QImage>
#include <QSize>

// A design's chain as a schematic for the board's report: U1 at the top, the resistors it uses
// (a part of 0 Ω is none) in series down to U2, each with its value, trimmers with their arrow,
// and the taps U3 and U4 marked where they lie. Black on white, as paper has it.
namespace chainpicture {

// The picture's size in the report, in the document's pixels; the image holds `scale` times as
// many, so that paper shows it sharp.
QSize logicalSize(const circuits::Chain& chain, bool trimmed);
QImage drawn(const circuits::Chain& chain, bool trimmed, const valuetext::NumberSettings& settings,
             int scale);

} // namespace chainpicture
