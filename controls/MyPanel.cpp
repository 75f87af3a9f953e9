// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MyPanel.h"

#include "Contrast.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TMyPanel::TMyPanel(QWidget* parent) : QWidget(parent) {
    // Its own colour, not the page's themed background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

QColor TMyPanel::color() const {
    return palette().color(QPalette::Window);
}

void TMyPanel::setColor(const QColor& color) {
    if (color == this->color())
        return;
    QPalette colored = palette();
    colored.setColor(QPalette::Window, color);
    // The texts of the controls on the panel stand on its colour, whatever the system's palette;
    // disabled texts keep the system's look.
    const QColor text = readableOn(color, {Qt::black, Qt::white});
    colored.setColor(QPalette::Active, QPalette::WindowText, text);
    colored.setColor(QPalette::Inactive, QPalette::WindowText, text);
    setPalette(colored);
}

void TMyPanel::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TMyPanel::setShowCaption(bool show) {
    if (show == showCaption_)
        return;
    showCaption_ = show;
    update();
}

void TMyPanel::setBevelOuter(TBevelCut bevel) {
    if (bevel == bevelOuter_)
        return;
    bevelOuter_ = bevel;
    update();
}

void TMyPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bevelOuter_ == bvLowered || bevelOuter_ == bvRaised) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = 1;
        frame.frameShape = QFrame::Panel;
        frame.state |= bevelOuter_ == bvRaised ? QStyle::State_Raised : QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
    if (showCaption_)
        painter.drawText(rect(), Qt::AlignCenter, caption_);
}
