// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A web link: one line of text in the palette's text colour (the link colour its owner gives it)
// and the font the form gives it, with its address. A click on it, or Enter or Space while it has
// the focus, emits linkActivated with the address; screen readers see a link named by its text and
// described by its address.
// It draws its text itself: a label that can take the focus lays its text out as a document,
// which cost the large bold captions much at start.
class LinkLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString url READ url WRITE setUrl)

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QString url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }

    QSize sizeHint() const override;

signals:
    void linkActivated(const QString& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text_;
    QString url_;
};
