// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

// The window is laid out in Tahoma's design metrics. Windows has Tahoma, but draws it through GDI
// with every advance hinted to whole pixels, which makes some captions wider than their room;
// DirectWrite, which Qt uses for fonts that want vertical hinting only, keeps the design's
// advances. Every font of the form takes that preference from the application's. Where the
// system has no Tahoma (most Linux desktops), the metric-compatible one of Wine's fonts stands in,
// read from where its Debian package puts it rather than bundled, so that it is packaged and
// updated once for the whole system.
void provideWindowFont() {
#ifdef Q_OS_WIN
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(font);
#endif
#ifdef VOLTMERE_TAHOMA_DIR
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
#endif
}
