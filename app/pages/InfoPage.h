// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WindowPage.h"

#include <QWidget>
#include <memory>

namespace Ui {
class InfoPage;
}

// The links to the program's home, its sources and its makers.
class InfoPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    explicit InfoPage(QWidget* parent = nullptr);
    ~InfoPage() override;

    QWidget* sheet() override { return this; }
    void followPalette(const QColor& page) override;

public slots: // bound by the form
    void LinkLabel1LinkClick(const QString& Link);

protected:
    void make() override;

private:
    std::unique_ptr<Ui::InfoPage> ui;
};
