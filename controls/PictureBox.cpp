// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include "Picture.h"

#include <QImage>
#include <QPainter>

// Keeps one prepared pixmap of a picture file and paints from it. Setters, resizes and showing
// lead to prepare(), which reads the file again and rebuilds the pixmap for the present size and
// pixel ratio. paintEvent then just draws the result, so reading and scaling stay out of painting.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QString& picture) {
    if (picture == picture_)
        return;
    picture_ = picture;
    prepare();
}

void PictureBox::setStretch(bool stretch) {
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    prepare();
}

void PictureBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_.isNull() || shown_.devicePixelRatio() != devicePixelRatioF())
        prepare();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    prepare();
}

void PictureBox::prepare() {
    // A change made while hidden only drops the pixmap; showEvent finds it null and prepares it
    // then.
    if (!isVisible()) {
        shown_ = QPixmap();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QImage image = readPicture(picture_, ratio);
    const QSize device = size() * ratio;
    QImage part;
    if (stretch_) {
        part = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // With a @2x image at ratio 1.5, scale is 0.75: a control 100 wide takes 200 image pixels
        // and keeps 150 device pixels.
        const qreal scale = ratio / image.devicePixelRatio();
        const QRect source(QPoint(0, 0), size() * image.devicePixelRatio());
        part = image.copy(source & image.rect());
        if (scale != 1)
            part =
                part.scaled(part.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    part.setDevicePixelRatio(ratio);
    shown_ = QPixmap::fromImage(part);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, shown_);
}
