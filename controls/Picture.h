// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

// A picture file read for a screen of the given device pixel ratio: on a high-density screen the
// @2x file beside it, when there is one, so that nothing is enlarged from 96 dpi.
QImage readPicture(const QString& file, qreal ratio);
