// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QWidget>

// A flat area in its own solid colour: by default no caption is drawn and there is no bevel. The
// texts on it (its controls' captions) take a fixed colour that reads on it.
class TMyPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool showCaption READ showCaption WRITE setShowCaption)
    Q_PROPERTY(TBevelCut bevelOuter READ bevelOuter WRITE setBevelOuter)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    explicit TMyPanel(QWidget* parent = nullptr);

    QColor color() const;
    void setColor(const QColor& color);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool showCaption() const { return showCaption_; }
    void setShowCaption(bool show);
    TBevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    bool showCaption_ = false;
    TBevelCut bevelOuter_ = bvNone;
};
