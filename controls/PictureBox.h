// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QWidget>

// A picture from a file or a resource, shown stretched to the control or at its natural size from
// the top-left corner, clipped. The picture is read when the control is first shown, and only the
// part it shows, at the size it shows it, is kept: pictures on pages nobody opened cost nothing.
class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    // What is painted; null until the control has been shown.
    const QPixmap& shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();

    QString picture_;
    bool stretch_ = false;
    QPixmap shown_;
};
