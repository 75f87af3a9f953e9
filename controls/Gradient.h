// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <functional>

// A vertical gradient of 64 colour bands from `from` (top) to `to` (bottom). Band edges are
// dithered in a strip 16 pixels wide that is tiled across, so wide gradients cost no more than
// narrow ones. `randomBelow(n)` gives an integer in 0 .. n-1.
// A width or height of 0 or less leaves `image` as it was.
void paintGradient(QImage& image, int width, int height, QColor from, QColor to,
                   const std::function<int(int)>& randomBelow);
