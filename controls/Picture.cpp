// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Picture.h"

#include <QFileInfo>

QImage readPicture(const QString& file, qreal ratio) {
    if (ratio > 1) {
        const QFileInfo source(file);
        QImage doubled(source.path() + QLatin1Char('/') + source.completeBaseName() +
                       QLatin1String("@2x.") + source.suffix());
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2);
            return doubled;
        }
    }
    return QImage(file);
}
