// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Gradient.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// paintGradient colours bands 0 to 63. channel divides by Bands - 1, so this must stay above 1.
constexpr int Bands = 64;
constexpr int DitherWidth = 16;

// Band 0 gives exactly `from` and band 63 exactly `to`. From 255 to 128, band 32 moves by -64.5,
// rounded to -65, which gives 190.
int channel(int from, int to, int band) {
    const double step = static_cast<double>(to - from) / (Bands - 1);
    return from + static_cast<int>(std::lround(band * step));
}

std::array<QRgb, Bands> bandColors(QColor from, QColor to) {
    std::array<QRgb, Bands> colors{};
    for (int i = 0; i < Bands; ++i) {
        colors[i] = qRgb(channel(from.red(), to.red(), i), channel(from.green(), to.green(), i),
                         channel(from.blue(), to.blue(), i));
    }
    return colors;
}

// The first row of a band: Windows' MulDiv(band, height, Bands) for non-negative values.
int bandStart(int band, int height) {
    // Band 64 starts at `height`, so the bands cover the image without gaps. Below 64 rows some
    // bands are empty: at height 21, bands 0 and 1 both start at row 0.
    return (band * height + Bands / 2) / Bands;
}

} // namespace

void paintGradient(QImage& image, int width, int height, QColor from, QColor to,
                   const std::function<int(int)>& randomBelow) {
    if (width <= 0 || height <= 0)
        return;
    image = QImage(width, height, QImage::Format_RGB32);
    const std::array<QRgb, Bands> colors = bandColors(from, to);
    image.fill(colors[0]);
    const int stripWidth = std::min(width, DitherWidth);
    for (int band = 0; band < Bands; ++band) {
        const int first = bandStart(band, height);
        for (int row = first; row < bandStart(band + 1, height); ++row)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)), width, colors[band]);
        if (band == 0)
            continue;
        // Scatters rows of the previous band's colour below the edge. At height 200, spread runs
        // from 0 to 3, reaching at most two rows below `first`; draws may hit the same row twice.
        for (int spread = 0; spread <= height / (Bands - 1); ++spread) {
            const int row = first + (spread > 0 ? randomBelow(spread) : 0);
            // A late band can start past the last row: at height 21, band 63 starts at row 21.
            if (row < height)
                std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)), stripWidth,
                            colors[band - 1]);
        }
    }
    // Starts at the second tile, so the dithered source strip is never overwritten. The last tile
    // is cut to fit: at width 70 it copies 6 pixels.
    for (int x = DitherWidth; x < width; x += DitherWidth) {
        for (int row = 0; row < height; ++row) {
            const QRgb* strip = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            std::copy_n(strip, std::min(DitherWidth, width - x),
                        reinterpret_cast<QRgb*>(image.scanLine(row)) + x);
        }
    }
}
