// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The window is laid out in Tahoma's metrics. Where the system has no Tahoma (most Linux desktops),
// the metric-compatible one of Wine's fonts stands in, read from where its Debian package puts it
// rather than bundled, so that it is packaged and updated once for the whole system.
void provideWindowFont() {
    static const bool once = [] {
        // The families as installed, without resolving aliases: a substitute is no Tahoma.
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
            return true;
        for (const char* file : {"/tahoma.ttf", "/tahomabd.ttf"}) {
            const QString path = QStringLiteral(VOLTMERE_TAHOMA_DIR) + QLatin1String(file);
            if (QFontDatabase::addApplicationFont(path) < 0)
                qWarning("%s could not be read: the window falls back to a wider font",
                         qPrintable(path));
        }
        return true;
    }();
    Q_UNUSED(once);
}
