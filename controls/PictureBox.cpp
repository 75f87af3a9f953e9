#include "PictureBox.h"

#include <QImage>
#include <QPainter>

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
    if (shown_.isNull())
        prepare();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    prepare();
}

void PictureBox::prepare() {
    if (!isVisible()) {
        shown_ = QPixmap();
        return;
    }
    const QImage image(picture_);
    const QImage part = stretch_
                            ? image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            : image.copy(rect() & image.rect());
    shown_ = QPixmap::fromImage(part);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, shown_);
}
