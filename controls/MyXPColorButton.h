// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

class QShortcut;

// A push button in a flat XP look: a one-pixel rounded border around a vertical gradient, glyph
// and caption centred together. Its four gradients (background, pressed, mouse over, focused) are
// prepared images, rebuilt only when a colour, the size, the font or the enabled state changes;
// painting only copies them.
class TMYXPCOLORBUTTON : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor _BackColorFrom READ BackColorFrom WRITE SetBackColorFrom)
    Q_PROPERTY(QColor _ClickedColorFrom READ ClickedColorFrom WRITE SetClickedColorFrom)
    Q_PROPERTY(QColor _HighlightColorFrom READ HighlightColorFrom WRITE SetHighlightColorFrom)
    Q_PROPERTY(QColor _FocusedColorFrom READ FocusedColorFrom WRITE SetFocusedColorFrom)
    Q_PROPERTY(QColor _BackColorTo READ BackColorTo WRITE SetBackColorTo)
    Q_PROPERTY(QColor _ClickedColorTo READ ClickedColorTo WRITE SetClickedColorto)
    Q_PROPERTY(QColor _HighlightColorTo READ HighlightColorTo WRITE SetHighlightColorTo)
    Q_PROPERTY(QColor _FocusedColorTo READ FocusedColorTo WRITE SetFocusedColorTo)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool AutoGray READ AutoGray WRITE setAutoGray)
    Q_PROPERTY(bool SmoothEdges READ SmoothEdges WRITE setSmoothEdges)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(TLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(QString GlyphFile READ GlyphFile WRITE setGlyphFile)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)

public:
    enum DrawStateFlag { dsDefault = 0x1, dsHighlight = 0x2, dsClicked = 0x4, dsFocused = 0x8 };
    Q_DECLARE_FLAGS(TDrawState, DrawStateFlag)
    enum TLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TLayout)

    explicit TMYXPCOLORBUTTON(QWidget* parent = nullptr);
    ~TMYXPCOLORBUTTON() override;

    // The dither of every gradient draws on one generator, seeded once per run; tests seed it.
    static void SeedDither(unsigned seed);

    QColor BackColorFrom() const { return FBackColorFrom; }
    QColor ClickedColorFrom() const { return FClickedColorFrom; }
    QColor HighlightColorFrom() const { return FHighlightColorFrom; }
    QColor FocusedColorFrom() const { return FFocusedColorFrom; }
    QColor BackColorTo() const { return FBackColorTo; }
    QColor ClickedColorTo() const { return FClickedColorTo; }
    QColor HighlightColorTo() const { return FHighlightColorTo; }
    QColor FocusedColorTo() const { return FFocusedColorTo; }
    void SetBackColorFrom(const QColor& value);
    void SetClickedColorFrom(const QColor& value);
    void SetHighlightColorFrom(const QColor& value);
    void SetFocusedColorFrom(const QColor& value);
    void SetBackColorTo(const QColor& value);
    void SetClickedColorto(const QColor& value);
    void SetHighlightColorTo(const QColor& value);
    void SetFocusedColorTo(const QColor& value);

    TDrawState DrawState() const { return FDrawState; }
    bool IsSpecialDrawState(bool IgnoreDefault) const;
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool AutoGray() const { return FAutoGray; }
    void setAutoGray(bool value);
    bool SmoothEdges() const { return FSmoothEdges; }
    void setSmoothEdges(bool value);
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void setShowAccelChar(bool value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void setShowFocusRect(bool value);
    TLayout Layout() const { return FLayout; }
    void setLayout(TLayout value);
    int Spacing() const { return FSpacing; }
    void setSpacing(int value);
    QPixmap Glyph() const { return FGlyph; }
    void setGlyph(const QPixmap& value);
    // A picture file to take the glyph from, read when the button is first shown, for the screen
    // it is shown on: a button on a page nobody opened reads nothing.
    QString GlyphFile() const { return FGlyphFile; }
    void setGlyphFile(const QString& value);
    bool Default() const { return FDefault; }
    void setDefault(bool value);
    bool Cancel() const { return FCancel; }
    void setCancel(bool value);

    // While an update is held, nothing is invalidated.
    void BeginUpdate() { ++FIsLocked; }
    void EndUpdate() { --FIsLocked; }

    // Rebuilds the four gradients for the present size, state and colours, and redraws.
    void Repaint();

    // The prepared gradients, for inspection.
    const QImage& BackGradient() const { return FBackGradient; }
    const QImage& ClickedGradient() const { return FClickedGradient; }
    const QImage& HighlightGradient() const { return FHighlightGradient; }
    const QImage& FocusedGradient() const { return FFocusedGradient; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void NewPaint(QPainter& canvas) const;
    void drawCaption(QPainter& canvas, const QRect& rect, int flags) const;
    QRect measureCaption(const QRect& rect, int flags) const;
    int captionFlags() const;
    void setColor(QColor& field, const QColor& value);
    template <typename T> void setAndInvalidate(T& field, const T& value);
    void setState(TDrawState state);
    void LockedInvalidate();
    void prepareGlyph();
    void readGlyphFile();
    bool canTakeFocus() const;
    bool isSibling() const;
    void dialogKeyClick();
    void updateShortcuts();

    QColor FBackColorFrom;
    QColor FClickedColorFrom;
    QColor FHighlightColorFrom;
    QColor FFocusedColorFrom;
    QColor FBackColorTo;
    QColor FClickedColorTo;
    QColor FHighlightColorTo;
    QColor FFocusedColorTo;
    QImage FBackGradient;
    QImage FClickedGradient;
    QImage FHighlightGradient;
    QImage FFocusedGradient;

    TDrawState FDrawState = dsDefault;
    bool FDown = false;
    bool FAutoGray = true;
    bool FSmoothEdges = true;
    bool FWordWrap = true;
    bool FShowAccelChar = true;
    bool FShowFocusRect = false;
    TLayout FLayout = blGlyphLeft;
    int FSpacing = 3;
    QPixmap FGlyph;
    QString FGlyphFile;
    bool FGlyphFileRead = false;
    QPixmap FShownGlyph; // the glyph as painted: greyed while disabled with AutoGray
    bool FDefault = false;
    bool FCancel = false;
    int FIsLocked = 0;
    QShortcut* FDefaultShortcut = nullptr;
    QShortcut* FEnterShortcut = nullptr;
    QShortcut* FCancelShortcut = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMYXPCOLORBUTTON::TDrawState)
