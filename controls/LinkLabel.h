// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A web link as a label: its text, drawn in the palette's text colour (the link colour its owner
// gives it) with the font the form gives it, and its address. A click on it, or Enter while it
// has the focus, emits linkActivated with the address. Plain text, so that it needs no document
// layout, which would cost a large bold caption much at start.
class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl)

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString url_;
};
