// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InfoPage.h"

#include "Contrast.h"
#include "LinkLabel.h"
#include "ui_InfoPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

const QColor clNavy(0, 0, 128);
// The links' colour where navy does not read: on a dark page.
const QColor LightLink(170, 205, 255);

void OpenHTTPLink(QString URL) {
    URL.replace(u'"', QStringLiteral("%22"));
    QDesktopServices::openUrl(QUrl(URL));
}

} // namespace

InfoPage::InfoPage(QWidget* parent)
    : QWidget(parent), WindowPage(Page::Info), ui(std::make_unique<Ui::InfoPage>()) {}

void InfoPage::make() {
    ui->setupUi(this);
    followPalette(palette().color(QPalette::Window));
}

InfoPage::~InfoPage() = default;

// The links take a colour that reads on the page.
void InfoPage::followPalette(const QColor& page) {
    if (!isBuilt())
        return;
    const QColor link = readableOn(page, {clNavy, LightLink});
    for (LinkLabel* label : {ui->LinkLabel1, ui->LinkLabel2, ui->LinkLabel3, ui->LinkLabel4,
                             ui->LinkLabel5, ui->LinkLabel6}) {
        QPalette colored = label->palette();
        colored.setColor(QPalette::WindowText, link);
        label->setPalette(colored);
    }
}

void InfoPage::LinkLabel1LinkClick(const QString& Link) {
    if (qobject_cast<LinkLabel*>(sender()))
        OpenHTTPLink(Link);
}
