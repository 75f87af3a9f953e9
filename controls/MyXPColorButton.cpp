// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MyXPColorButton.h"

#include "Gradient.h"
#include "Picture.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <random>

namespace {

const QColor BorderEnabled(0, 56, 115);
const QColor BorderDisabled(206, 199, 189);
const QColor EdgeEnabled(123, 158, 173);
const QColor GrayFrom(255, 255, 255);
const QColor GrayTo(128, 128, 128);
// Both insets are totals over two opposite sides. Together they make 6, the amount NewPaint takes
// off the background when it leaves room for a ring.
constexpr int SpecialInset = 4;
constexpr int BackgroundInset = 2;

// One generator serves all buttons and is seeded at random on first use. It has no lock, so it
// belongs to the GUI thread, as the widgets do.
std::mt19937& ditherGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The distribution includes both ends, hence bound - 1. `bound` must be at least 1; paintGradient
// asks only for a positive spread.
int randomBelow(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(ditherGenerator());
}

// A disabled glyph: g = (R + G + B) / 3 + 100, at most 255, on every pixel; alpha stays.
QPixmap grayed(const QPixmap& glyph) {
    // ARGB32 keeps colours unmultiplied by alpha, so the mean below is of the true colour, and it
    // lets a scan line be read as QRgb.
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // For example (0, 56, 115) has the mean 57 and becomes 157. A mean of 155 or more
            // becomes white.
            const int g =
                std::min(255, (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3 + 100);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

// Draws from (x0, y0) towards (x1, y1), leaving out the last point, as a pen's line-to does.
void drawLineExclusive(QPainter& canvas, QPoint from, QPoint to) {
    // Takes one point per step along the longer axis. Equal ends give 0 steps, so the loop, and
    // its division, is not entered. From (0, 1) to (2, 0) it draws (0, 1) and (1, 1), because the
    // half step in y truncates to 0.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i < steps; ++i) {
        const int x = from.x() + (to.x() - from.x()) * i / steps;
        const int y = from.y() + (to.y() - from.y()) * i / steps;
        canvas.drawPoint(x, y);
    }
}

// The outline of a rectangle with corners cut by an ellipse 5 pixels across.
void drawRoundBorder(QPainter& canvas, int width, int height) {
    const int right = width - 1;
    const int bottom = height - 1;
    // The sides stop two pixels short of the corners and one diagonal point joins them. At width
    // 73 the top runs from x = 2 to 70, and the points at x = 1 and 71 lie one row lower.
    canvas.drawLine(2, 0, right - 2, 0);
    canvas.drawLine(2, bottom, right - 2, bottom);
    canvas.drawLine(0, 2, 0, bottom - 2);
    canvas.drawLine(right, 2, right, bottom - 2);
    canvas.drawPoint(1, 1);
    canvas.drawPoint(right - 1, 1);
    canvas.drawPoint(1, bottom - 1);
    canvas.drawPoint(right - 1, bottom - 1);
}

} // namespace

TMYXPCOLORBUTTON::TMYXPCOLORBUTTON(QWidget* parent)
    : QAbstractButton(parent), FBackColorFrom(255, 255, 255), FClickedColorFrom(214, 207, 198),
      FHighlightColorFrom(255, 243, 206), FFocusedColorFrom(206, 231, 255),
      FBackColorTo(239, 235, 231), FClickedColorTo(247, 243, 235), FHighlightColorTo(231, 150, 0),
      FFocusedColorTo(109, 132, 239) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so NewPaint has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    resize(73, 21);
    // A hidden widget gets its resize event only when shown, so the first gradients are made here,
    // after the size is set.
    Repaint();
}

TMYXPCOLORBUTTON::~TMYXPCOLORBUTTON() = default;

// Reseeds the generator shared by all buttons, which makes later gradients repeatable. Gradients
// already made keep their dither until their button runs Repaint again.
void TMYXPCOLORBUTTON::SeedDither(unsigned seed) {
    ditherGenerator().seed(seed);
}

// For the gradient colours. They are baked into the cached images, so a change has to rebuild
// these; scheduling a paint alone would show the old colour.
void TMYXPCOLORBUTTON::setColor(QColor& field, const QColor& value) {
    if (field == value)
        return;
    field = value;
    Repaint();
}

void TMYXPCOLORBUTTON::SetBackColorFrom(const QColor& value) {
    setColor(FBackColorFrom, value);
}
void TMYXPCOLORBUTTON::SetClickedColorFrom(const QColor& value) {
    setColor(FClickedColorFrom, value);
}
void TMYXPCOLORBUTTON::SetHighlightColorFrom(const QColor& value) {
    setColor(FHighlightColorFrom, value);
}
void TMYXPCOLORBUTTON::SetFocusedColorFrom(const QColor& value) {
    setColor(FFocusedColorFrom, value);
}
void TMYXPCOLORBUTTON::SetBackColorTo(const QColor& value) {
    setColor(FBackColorTo, value);
}
void TMYXPCOLORBUTTON::SetClickedColorto(const QColor& value) {
    setColor(FClickedColorTo, value);
}
void TMYXPCOLORBUTTON::SetHighlightColorTo(const QColor& value) {
    setColor(FHighlightColorTo, value);
}
void TMYXPCOLORBUTTON::SetFocusedColorTo(const QColor& value) {
    setColor(FFocusedColorTo, value);
}

// For fields that NewPaint or its helpers read while painting: storing the value and scheduling a
// paint is enough, and the gradients, with their dither, stay as they are.
template <typename T> void TMYXPCOLORBUTTON::setAndInvalidate(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    LockedInvalidate();
}

// Holds the pressed look without the mouse or a key: NewPaint and IsSpecialDrawState test FDown
// beside the draw state.
void TMYXPCOLORBUTTON::SetDown(bool value) {
    setAndInvalidate(FDown, value);
}
void TMYXPCOLORBUTTON::setSmoothEdges(bool value) {
    setAndInvalidate(FSmoothEdges, value);
}
void TMYXPCOLORBUTTON::setWordWrap(bool value) {
    setAndInvalidate(FWordWrap, value);
}
void TMYXPCOLORBUTTON::setShowFocusRect(bool value) {
    setAndInvalidate(FShowFocusRect, value);
}
void TMYXPCOLORBUTTON::setLayout(TLayout value) {
    setAndInvalidate(FLayout, value);
}
void TMYXPCOLORBUTTON::setSpacing(int value) {
    // Clamped before the comparison, so setting 300 twice stores 255 once and the second call does
    // nothing.
    setAndInvalidate(FSpacing, std::clamp(value, 0, 255));
}

void TMYXPCOLORBUTTON::setAutoGray(bool value) {
    setAndInvalidate(FAutoGray, value);
    prepareGlyph();
}

void TMYXPCOLORBUTTON::setShowAccelChar(bool value) {
    setAndInvalidate(FShowAccelChar, value);
    // Without the accelerator character an ampersand is just text.
    setShortcut(value ? QKeySequence::mnemonic(text()) : QKeySequence());
}

void TMYXPCOLORBUTTON::setGlyph(const QPixmap& value) {
    // The key identifies shared pixel data, not equal pictures: a copy of the same pixmap is
    // skipped, while the same file loaded again counts as new.
    if (FGlyph.cacheKey() == value.cacheKey())
        return;
    FGlyph = value;
    prepareGlyph();
    LockedInvalidate();
}

void TMYXPCOLORBUTTON::setGlyphFile(const QString& value) {
    FGlyphFile = value;
    // Marks the new name as unread, so that a hidden button reads it in showEvent. A visible
    // button may get no further show event and reads it at once.
    FGlyphFileRead = false;
    if (isVisible())
        readGlyphFile();
}

void TMYXPCOLORBUTTON::readGlyphFile() {
    // Set before reading and whatever the result, so showing the button again does not repeat the
    // read until setGlyphFile is called.
    FGlyphFileRead = true;
    setGlyph(QPixmap::fromImage(readPicture(FGlyphFile, devicePixelRatioF())));
}

void TMYXPCOLORBUTTON::setDefault(bool value) {
    FDefault = value;
    updateShortcuts();
}

void TMYXPCOLORBUTTON::setCancel(bool value) {
    FCancel = value;
    updateShortcuts();
}

// Tells whether NewPaint draws a coloured ring around the background. Hover or focus gives one.
// While pressed, the ring appears only if the pointer has left the button and FDown is off. The
// default button also has one as long as no button of this class holds the focus; IgnoreDefault
// leaves that case out.
bool TMYXPCOLORBUTTON::IsSpecialDrawState(bool IgnoreDefault) const {
    bool special;
    if (FDrawState.testFlag(dsClicked) || FDown)
        special = !FDrawState.testFlag(dsHighlight) && !FDown;
    else
        special = FDrawState.testFlag(dsHighlight) || FDrawState.testFlag(dsFocused);
    if (!IgnoreDefault && FDefault && canTakeFocus() && !isSibling())
        special = true;
    return special;
}

// While FIsLocked is not 0 no paint is scheduled, though callers have already stored their
// changes. update() only queues a paint, so several changes in a row are painted together.
void TMYXPCOLORBUTTON::LockedInvalidate() {
    if (FIsLocked == 0)
        update();
}

// The event handlers change FDrawState through here, so an event that alters nothing, such as a
// mouse move inside the button, costs no paint.
void TMYXPCOLORBUTTON::setState(TDrawState state) {
    if (state == FDrawState)
        return;
    FDrawState = state;
    LockedInvalidate();
}

// Rebuilds the four cached gradients for the current size, then schedules a paint; it draws
// nothing on screen itself. At 73 x 21 the ring and pressed images are 71 x 19. Every call draws
// new random dither, so mouse and focus changes go through setState instead, which keeps the
// pattern still. A size of 0 or less leaves the earlier image in place.
void TMYXPCOLORBUTTON::Repaint() {
    const int W = width();
    const int H = height();
    const int inset = (IsSpecialDrawState(true) ? SpecialInset : 0) + BackgroundInset;
    if (FAutoGray && isEnabled())
        paintGradient(FBackGradient, W - inset, H - inset, FBackColorFrom, FBackColorTo,
                      randomBelow);
    else
        paintGradient(FBackGradient, W - inset, H - inset, GrayFrom, GrayTo, randomBelow);
    paintGradient(FClickedGradient, W - 2, H - 2, FClickedColorFrom, FClickedColorTo, randomBelow);
    paintGradient(FFocusedGradient, W - 2, H - 2, FFocusedColorFrom, FFocusedColorTo, randomBelow);
    paintGradient(FHighlightGradient, W - 2, H - 2, FHighlightColorFrom, FHighlightColorTo,
                  randomBelow);
    LockedInvalidate();
}

// Keeps the glyph ready for painting, so the pixel loop in grayed does not run at every paint. It
// must be called again whenever the glyph, FAutoGray or the enabled state changes.
void TMYXPCOLORBUTTON::prepareGlyph() {
    FShownGlyph = FAutoGray && !isEnabled() && !FGlyph.isNull() ? grayed(FGlyph) : FGlyph;
}

bool TMYXPCOLORBUTTON::canTakeFocus() const {
    return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

// True when the window's focus widget is a button of this class, this one included. Callers that
// mean another button must test hasFocus() as well.
bool TMYXPCOLORBUTTON::isSibling() const {
    return qobject_cast<const TMYXPCOLORBUTTON*>(window()->focusWidget()) != nullptr;
}

// Enter and Escape as the window's dialog keys.
void TMYXPCOLORBUTTON::updateShortcuts() {
    // Takes the pointer by reference to create or clear it in place. A shortcut that exists and is
    // still wanted is left alone, so repeated calls are harmless. The button is the parent and
    // deletes what remains.
    const auto make = [this](QShortcut*& shortcut, bool wanted, QKeySequence key) {
        if (wanted && !shortcut) {
            shortcut = new QShortcut(key, this, this, &TMYXPCOLORBUTTON::dialogKeyClick,
                                     Qt::WindowShortcut);
        } else if (!wanted) {
            delete shortcut;
            // Without this reset a later call would take the deleted shortcut for a live one and
            // create none.
            shortcut = nullptr;
        }
    };
    make(FDefaultShortcut, FDefault, QKeySequence(Qt::Key_Return));
    // Return and the keypad's Enter are different keys to Qt, so the default button needs a
    // shortcut for both.
    make(FEnterShortcut, FDefault, QKeySequence(Qt::Key_Enter));
    make(FCancelShortcut, FCancel, QKeySequence(Qt::Key_Escape));
}

// Must be reached through a shortcut's signal, because sender() tells which key it was.
void TMYXPCOLORBUTTON::dialogKeyClick() {
    if (!canTakeFocus())
        return;
    const auto* const shortcut = qobject_cast<const QShortcut*>(sender());
    // Escape clicks wherever the focus is. Return and Enter click if this button has the focus or
    // no button of this class has it; with the focus on another such button they do nothing here.
    if (shortcut == FCancelShortcut || hasFocus() || !isSibling())
        click();
}

// Events

void TMYXPCOLORBUTTON::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    // The flag limits this to the first show after a name is set; hiding and showing again keeps
    // the glyph.
    if (!FGlyphFileRead && !FGlyphFile.isEmpty())
        readGlyphFile();
}

void TMYXPCOLORBUTTON::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    Repaint();
}

void TMYXPCOLORBUTTON::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Both the glyph copy and the background gradient depend on the enabled state, so both are
        // remade.
        prepareGlyph();
        Repaint();
        break;
    case QEvent::FontChange:
        Repaint();
        break;
    case QEvent::PaletteChange:
        // The gradients use the button's own colours. Palette colours are read while painting, so
        // a new paint is enough.
        LockedInvalidate();
        break;
    default:
        break;
    }
}

void TMYXPCOLORBUTTON::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setState(FDrawState | dsHighlight);
}

void TMYXPCOLORBUTTON::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setState(FDrawState & ~TDrawState(dsHighlight));
}

void TMYXPCOLORBUTTON::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (!hasFocus() && canTakeFocus())
            setFocus(Qt::MouseFocusReason);
        setState(FDrawState | dsClicked);
    }
    // For the mouse, the base class tracks the press and sends the click on release; dsClicked
    // here serves the drawing.
    QAbstractButton::mousePressEvent(event);
}

// While the button is held the pointer may leave it; it is then no longer highlighted.
void TMYXPCOLORBUTTON::mouseMoveEvent(QMouseEvent* event) {
    if (FDrawState.testFlag(dsClicked)) {
        // Qt sends no leave event while the mouse button is held, so the highlight follows the
        // position instead. Dragging off leaves dsClicked alone, which shows the ring and not the
        // pressed look; dragging back presses the button again.
        const bool inside = rect().contains(event->position().toPoint());
        setState(inside ? FDrawState | dsHighlight : FDrawState & ~TDrawState(dsHighlight));
    }
    QAbstractButton::mouseMoveEvent(event);
}

void TMYXPCOLORBUTTON::mouseReleaseEvent(QMouseEvent* event) {
    // The state is cleared before the base class sends the click, so a connected slot finds the
    // button released, and nothing here touches the button afterwards.
    if (event->button() == Qt::LeftButton)
        setState(FDrawState & ~TDrawState(dsClicked));
    QAbstractButton::mouseReleaseEvent(event);
}

void TMYXPCOLORBUTTON::keyPressEvent(QKeyEvent* event) {
    // Keys on the keypad carry their own modifier, which must not count, or the keypad's Enter
    // would never be plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_Space && plain) {
        if (!event->isAutoRepeat()) {
            if (!hasFocus() && canTakeFocus())
                setFocus(Qt::OtherFocusReason);
            // NewPaint needs both flags for the pressed look, so Space sets the highlight even
            // when the pointer is elsewhere.
            setState(FDrawState | dsHighlight | dsClicked);
        }
        // Returns without the base class, whose own handling of Space would run a second press
        // beside this one. The click follows in keyReleaseEvent, whereas Enter below clicks as
        // soon as it goes down.
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        click();
        return;
    }
    // Accepts the accelerator letter without Alt while the button has the focus: for the shortcut
    // Alt+O, key() drops the Alt and a plain O matches. The isEmpty() test must come first, since
    // [0] needs an entry.
    if (plain && FShowAccelChar && !shortcut().isEmpty() &&
        QKeySequence(event->key()) == QKeySequence(shortcut()[0].key())) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TMYXPCOLORBUTTON::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats as pairs of release and press. Passing the repeats to the base class
    // keeps a held Space from clicking again and again.
    if (!FDrawState.testFlag(dsClicked) || event->isAutoRepeat()) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    // Space had set the highlight itself, so it stays only if the pointer really is over the
    // button. The new state is built first and set once.
    TDrawState state = FDrawState & ~TDrawState(dsClicked);
    if (!underMouse())
        state &= ~TDrawState(dsHighlight);
    setState(state);
    // Comes last, because a connected slot may delete the button.
    click();
}

void TMYXPCOLORBUTTON::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    setState(FDrawState | dsFocused);
}

void TMYXPCOLORBUTTON::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    // Dropping dsClicked with the focus cancels a Space still held down: its release finds no
    // press and does not click.
    setState(FDrawState & ~TDrawState(dsFocused | dsClicked));
}

// Drawing

void TMYXPCOLORBUTTON::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    NewPaint(canvas);
}

// Measuring and drawing share these flags, so both break the lines alike. Alignment is left and
// top because NewPaint centres the measured block itself.
int TMYXPCOLORBUTTON::captionFlags() const {
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

// The extent of the caption from the rectangle's top left, as the text would be laid out; a lone
// accelerator mark measures as one space.
QRect TMYXPCOLORBUTTON::measureCaption(const QRect& rect, int flags) const {
    QString caption = text();
    if (FShowAccelChar && caption == QLatin1String("&"))
        caption += u' ';
    const QRect extent = fontMetrics().boundingRect(rect, flags, caption);
    // Only the size of the extent is used. The corner stays that of the rectangle, since NewPaint
    // reads the room kept for the glyph from it, even where the text is aligned right.
    return QRect(rect.topLeft(), QSize(extent.width(), extent.height()));
}

void TMYXPCOLORBUTTON::drawCaption(QPainter& canvas, const QRect& rect, int flags) const {
    if (text().isEmpty())
        return;
    canvas.setFont(font());
    const QString caption = text();
    if (isEnabled()) {
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.drawText(rect, flags, caption);
    } else {
        // Engraved: a light copy one pixel down and right under the shadow-coloured text.
        canvas.setPen(palette().color(QPalette::Light));
        canvas.drawText(rect.translated(1, 1), flags, caption);
        canvas.setPen(palette().color(QPalette::Dark));
        canvas.drawText(rect, flags, caption);
    }
}

void TMYXPCOLORBUTTON::NewPaint(QPainter& canvas) const {
    const int W = width();
    const int H = height();
    // Covers every pixel, as WA_OpaquePaintEvent demands. This colour stays visible at the corners
    // that the gradients and the border leave free.
    canvas.fillRect(rect(), palette().color(QPalette::Window));

    const bool special = IsSpecialDrawState(false);
    if (special) {
        // Hover wins over focus. A default button that is neither hovered nor focused gets the
        // focus colours.
        const QImage& ring =
            FDrawState.testFlag(dsHighlight) ? FHighlightGradient : FFocusedGradient;
        // The source rectangle is larger than the image, so QPainter cuts it to the image and
        // draws it unscaled, inside the one-pixel border.
        canvas.drawImage(QPoint(1, 1), ring, QRect(0, 0, W, H));
    }
    const bool drawPressed =
        FDown || (FDrawState.testFlag(dsHighlight) && FDrawState.testFlag(dsClicked));
    if (drawPressed) {
        // Has the size of the ring image and so covers it: a pressed button shows no ring.
        canvas.drawImage(QPoint(1, 1), FClickedGradient, QRect(0, 0, W, H));
    } else {
        const int offset = special ? 2 : 0;
        // With a ring, a 73 x 21 button gets a 67 x 15 background at (3, 3), which leaves two
        // pixels of the ring visible on every side. Without one it starts at (1, 1) and fills the
        // border.
        canvas.drawImage(QPoint(offset + 1, offset + 1), FBackGradient,
                         QRect(0, 0, W - 3 * offset, H - 3 * offset));
    }

    canvas.setPen(isEnabled() ? BorderEnabled : BorderDisabled);
    drawRoundBorder(canvas, W, H);
    if (FSmoothEdges) {
        canvas.setPen(isEnabled() ? EdgeEnabled : BorderDisabled);
        // These lines go over the border just drawn: this one recolours (1, 1) and adds (0, 1).
        // The order matters, as the border would cover the shared corner points.
        drawLineExclusive(canvas, {0, 1}, {2, 0});
        drawLineExclusive(canvas, {W - 2, 0}, {W, 2});
        drawLineExclusive(canvas, {0, H - 2}, {2, H});
        drawLineExclusive(canvas, {W - 3, H}, {W, H - 3});
    }

    int flags = captionFlags();
    QRect textRect = rect();
    const QPixmap& glyph = FShownGlyph;
    // A glyph drawn for a high-density screen takes the room of its 96-dpi size.
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    const int GW = glyphSize.width();
    const int GH = glyphSize.height();
    const bool hasGlyph = !glyph.isNull();
    if (hasGlyph && !text().isEmpty()) {
        switch (FLayout) {
        case blGlyphLeft:
            // Moving the left edge keeps room for the glyph and narrows the width for wrapping.
            // With a 16-pixel glyph, spacing 4 and a 30-pixel caption on a 73-pixel button, the
            // text starts at 20 and is centred to 31; the glyph then goes to 11, and the whole
            // block spans 11 to 60.
            textRect.setLeft(textRect.left() + GW + FSpacing);
            break;
        case blGlyphRight:
            // Mirrors the left layout with a negative start. With the same numbers the rectangle
            // runs from -20 to 32, still 53 pixels for wrapping; centring moves the text to 11 and
            // the glyph goes to 45.
            textRect.setLeft(textRect.left() - GW - FSpacing);
            textRect.setRight(textRect.right() - 2 * (GW + FSpacing));
            flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
            break;
        case blGlyphTop:
            textRect.setTop(textRect.top() + GH + FSpacing);
            break;
        case blGlyphBottom:
            // A negative top makes the centring below lift the caption by half the glyph's room.
            // At height 40, with glyph 16, spacing 4 and text 13 high, the top goes from -20 to 3
            // and the glyph to 20.
            textRect.setTop(textRect.top() - GH - FSpacing);
            break;
        }
    }
    if (!text().isEmpty()) {
        textRect = measureCaption(textRect, flags);
        // Left and top still hold the glyph's room, so adding them to the text's size centres
        // caption and glyph as one block.
        textRect.translate((W - (textRect.left() + textRect.width())) / 2,
                           (H - (textRect.top() + textRect.height())) / 2);
    }
    // The pressed look moves the content one pixel right and down. A glyph coordinate taken from
    // textRect below already includes this shift, so P is added only to the other one.
    const int P = drawPressed ? 1 : 0;
    textRect.translate(P, P);
    if (hasGlyph) {
        // This position is final when there is no caption: the glyph is centred alone and the
        // layout plays no part.
        QPoint at((W - GW) / 2 + P, (H - GH) / 2 + P);
        if (!text().isEmpty()) {
            switch (FLayout) {
            case blGlyphLeft:
                at = {textRect.left() - GW - FSpacing, (H - GH) / 2 + P};
                break;
            case blGlyphRight:
                at = {textRect.left() + textRect.width() + FSpacing, (H - GH) / 2 + P};
                break;
            case blGlyphTop:
                at = {(W - GW) / 2 + P, textRect.top() - GH - FSpacing};
                break;
            case blGlyphBottom:
                at = {(W - GW) / 2 + P, textRect.top() + textRect.height() + FSpacing};
                break;
            }
        }
        canvas.drawPixmap(at, glyph);
    }
    if (FDrawState.testFlag(dsFocused) && FShowFocusRect) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Both corners are inclusive, leaving three pixels free on every side: on a 73-pixel width
        // it runs from 3 to 69.
        focus.rect = QRect(QPoint(3, 3), QPoint(W - 4, H - 4));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
    }
    // The caption is drawn last, so it lies over the glyph and the focus rectangle where they
    // meet.
    drawCaption(canvas, textRect, flags);
}
