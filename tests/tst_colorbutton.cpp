// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Gradient.h"
#include "MyPanel.h"
#include "MyXPColorButton.h"
#include "Patience.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// The gradient button, rendered into images in each of its states.
class TestColorButton : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every test function, and once more for each
    // data row, so no test sees a button another has changed.
    void init();
    void cleanup();

    void gradientBandsDitherAndTile();
    void gradientOfNoSizeKeepsTheImage();
    void normalState();
    void mouseOverShowsARing();
    void pressedInsideOffsetsGlyphAndCaption();
    void pressedThenMovedOutside();
    void keyboardFocusShowsTheFocusedRing();
    // Qt Test pairs this with disabledLooks() by the _data suffix. Renaming one without the other
    // would leave QFETCH with no data.
    void disabledLooks_data();
    void disabledLooks();
    void rebuildOnlyOnNewColours();
    void rebuildInASpecialStateLeavesAStrip();
    void doubleClickGivesTwoClicks();
    void spaceClicksOnRelease();
    void defaultAndCancelAnswerTheDialogKeys();
    void panelIsFlatAndCaptionless();
    void aHeldUpdateRepaintsNothing();

private:
    // grab() paints the button at once, so a test sees the current state without waiting for a
    // queued repaint.
    QImage render() const { return button->grab().toImage(); }
    QRect glyphAt(const QImage& image) const;
    void hover(bool inside);

    // The panel is the parent of the button and the line edit and deletes both. The raw button
    // pointer is therefore valid only from init() until cleanup() resets the panel.
    std::unique_ptr<TMyPanel> panel;
    TMYXPCOLORBUTTON* button = nullptr;
};

namespace {

const QColor MoneyGreen(192, 220, 192);
const QColor SkyBlue(166, 202, 240);
const QColor Border(0, 56, 115);
const QColor Edge(123, 158, 173);
const QColor DisabledBorder(206, 199, 189);
const QColor Red(255, 0, 0);

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Only x 8 to 23 and y 4 to 27 of the pixmap are red. The transparent margin counts in the layout
// but not in glyphAt(), so expected positions must add 8 or 4.
QPixmap redGlyph() {
    QPixmap glyph(32, 32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.fillRect(8, 4, 16, 24, Red);
    return glyph;
}

} // namespace

void TestColorButton::init() {
    TMYXPCOLORBUTTON::SeedDither(1);
    panel = std::make_unique<TMyPanel>();
    panel->setColor(MoneyGreen);
    panel->resize(300, 120);
    button = new TMYXPCOLORBUTTON(panel.get());
    // With a size of 121 by 41 the last pixel is (120, 40), which is where the far-edge
    // coordinates in the tests come from.
    button->setGeometry(20, 20, 121, 41);
    button->setText("&Go");
    QFont bold("Tahoma", 10);
    bold.setBold(true);
    button->setFont(bold);
    button->setGlyph(redGlyph());
    button->SetBackColorTo(SkyBlue);
    // The engraving's colours, of a hue no grey of the gradient or of a text's soft edge can match
    // by chance, whatever the style's palette.
    QPalette engraving = button->palette();
    engraving.setColor(QPalette::Light, QColor(255, 236, 179));
    engraving.setColor(QPalette::Dark, QColor(128, 64, 0));
    button->setPalette(engraving);
    auto* const other = new QLineEdit(panel.get());
    other->setObjectName("other");
    other->setGeometry(160, 20, 100, 21);
    panel->show();
    panel->activateWindow();
    // Keyboard focus needs an active window. If this fails, init() returns early and Qt Test does
    // not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(panel.get(), Patience));
    // Focus is parked on the line edit so that the button starts without it; otherwise the normal
    // state could not be told from the focused one.
    other->setFocus();
}

void TestColorButton::cleanup() {
    panel.reset();
}

// Grows a rectangle around every pixel that is exactly Red. Without such a pixel the result is a
// null rectangle, as with a glyph drawn in grey, so measure before disabling the button.
QRect TestColorButton::glyphAt(const QImage& image) const {
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == Red)
                found |= QRect(x, y, 1, 1);
    return found;
}

void TestColorButton::hover(bool inside) {
    if (inside) {
        // The event is sent straight to the button, so the real cursor plays no part. Local (60,
        // 20) becomes (80, 40) in the window because the button sits at (20, 20).
        QEnterEvent enter(QPointF(60, 20), QPointF(80, 40), QPointF(80, 40));
        QApplication::sendEvent(button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
}

void TestColorButton::gradientBandsDitherAndTile() {
    // 130 rows: band 63 owns rows 128 and 129, and its dither may reach 130 / 63 = 2 rows deep.
    const QColor from(0, 0, 0);
    // The channels rise by 1, 2 and 4 per band over 63 steps, so band n is exactly (n, 2n, 4n)
    // without rounding; band 62 is (62, 124, 248).
    const QColor to(63, 126, 252);
    const QColor band62(62, 124, 248);
    QImage shallow;
    // The callback receives a bound and 0 is its shallowest answer: band 62 then spills into row
    // 128 alone, and row 129 keeps the end colour.
    paintGradient(shallow, 40, 130, from, to, [](int) { return 0; });
    QCOMPARE(shallow.size(), QSize(40, 130));
    QCOMPARE(at(shallow, 39, 0), from);
    for (int x = 0; x < 40; ++x) {
        QCOMPARE(at(shallow, x, 128), band62);
        QCOMPARE(at(shallow, x, 129), to);
    }
    QImage deep;
    // The deepest answer, n - 1, carries band 62 one row further, over row 129 too, so the end
    // colour is gone from the bottom row.
    paintGradient(deep, 40, 130, from, to, [](int n) { return n - 1; });
    for (int x = 0; x < 40; ++x)
        QCOMPARE(at(deep, x, 129), band62);
}

void TestColorButton::gradientOfNoSizeKeepsTheImage() {
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::green);
    // Throws if it is ever asked for a value, so the test also shows that a zero or negative size
    // ends the work before any dithering.
    const auto never = [](int) -> int { throw std::logic_error("no dither expected"); };
    paintGradient(image, 0, 10, Qt::white, Qt::black, never);
    paintGradient(image, 10, -1, Qt::white, Qt::black, never);
    QCOMPARE(image.size(), QSize(5, 5));
    QCOMPARE(at(image, 2, 2), QColor(Qt::green));
}

void TestColorButton::normalState() {
    const QImage image = render();
    QCOMPARE(image.size(), QSize(121, 41));
    // The corner pixels are not part of the button's outline; the panel's colour shows there. The
    // pixels next to them take the softer Edge colour.
    QCOMPARE(at(image, 0, 0), MoneyGreen);
    QCOMPARE(at(image, 120, 40), MoneyGreen);
    QCOMPARE(at(image, 60, 0), Border);
    QCOMPARE(at(image, 60, 40), Border);
    QCOMPARE(at(image, 0, 20), Border);
    QCOMPARE(at(image, 120, 20), Border);
    QCOMPARE(at(image, 0, 1), Edge);
    QCOMPARE(at(image, 119, 0), Edge);
    QCOMPARE(at(image, 0, 39), Edge);
    // The background fills (1, 1) to (W - 2, H - 2): white at the top; the bottom row is the
    // colour of band 62, as every row but the first takes the band before its own.
    QCOMPARE(button->BackGradient().size(), QSize(119, 39));
    QCOMPARE(at(image, 5, 1), QColor(255, 255, 255));
    QCOMPARE(at(image, 100, 1), QColor(255, 255, 255));
    // Band 62 lies 62/63 of the way from white to SkyBlue: red is 255 - 89 * 62 / 63, about 167,
    // one short of SkyBlue's 166.
    QCOMPARE(at(image, 5, 39), QColor(167, 203, 240));
    // The gradient is drawn from (1, 1), so image pixel (119, 20) is gradient pixel (118, 19).
    QCOMPARE(at(image, 119, 20), at(button->BackGradient().copy(), 118, 19));
    // Glyph and caption centred as one block; the glyph at y = (41 - 32) / 2.
    const QRect glyph = glyphAt(image);
    // The pixmap starts at y = 4, and its first red row lies 4 rows further down.
    QCOMPARE(glyph.top(), 4 + 4);
    // The horizontal position depends on the caption's width in the font at hand, so only a range
    // is checked.
    QVERIFY(glyph.left() > 8 && glyph.left() < 50);
}

void TestColorButton::mouseOverShowsARing() {
    hover(true);
    QVERIFY(button->DrawState().testFlag(TMYXPCOLORBUTTON::dsHighlight));
    const QImage image = render();
    const QImage ring = button->HighlightGradient();
    // The ring is 2 pixels wide and its gradient also starts at (1, 1), so x = 1 and x = 2 map to
    // gradient columns 0 and 1.
    QCOMPARE(at(image, 1, 20), at(ring, 0, 19));
    QCOMPARE(at(image, 2, 20), at(ring, 1, 19));
    QCOMPARE(at(image, 118, 20), at(ring, 117, 19));
    QCOMPARE(at(image, 60, 2), at(ring, 59, 1));
    // The background built in the normal state shows from (3, 3) with extent (W - 6, H - 6).
    QCOMPARE(at(image, 3, 3), at(button->BackGradient(), 0, 0));
    // The background is shifted here, not scaled: 117 - 3 = 114 and 37 - 3 = 34, the last pixel of
    // a 115 by 35 area.
    QCOMPARE(at(image, 117, 37), at(button->BackGradient(), 114, 34));
    QCOMPARE(at(image, 0, 1), Edge);
    hover(false);
    QCOMPARE(at(render(), 1, 20), at(button->BackGradient(), 0, 19));
}

void TestColorButton::pressedInsideOffsetsGlyphAndCaption() {
    // The resting position has to be taken before the press, as the pressed button moves the glyph
    // by (1, 1).
    const QRect normal = glyphAt(render());
    hover(true);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 20));
    const QImage image = render();
    QCOMPARE(at(image, 60, 1), at(button->ClickedGradient(), 59, 0));
    // At x = 2 a hovered button would show its ring; pressed, the clicked gradient covers that
    // column too.
    QCOMPARE(at(image, 2, 20), at(button->ClickedGradient(), 1, 19));
    QCOMPARE(glyphAt(image), normal.translated(1, 1));
    // The spy is created after the press, so the single click it counts must come from the
    // release.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!button->DrawState().testFlag(TMYXPCOLORBUTTON::dsClicked));
}

void TestColorButton::pressedThenMovedOutside() {
    const QRect normal = glyphAt(render());
    hover(true);
    // This spy precedes the press, so a click from either the press or the release would be
    // counted.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 20));
    // x = 200 is beyond the button's width of 121 while the mouse button is still down. The look
    // changes to the focused ring around the normal background, with the glyph back in place.
    QTest::mouseMove(button, QPoint(200, 20));
    QVERIFY(button->IsSpecialDrawState(true));
    const QImage image = render();
    QCOMPARE(at(image, 1, 20), at(button->FocusedGradient(), 0, 19));
    QCOMPARE(at(image, 3, 3), at(button->BackGradient(), 0, 0));
    QCOMPARE(glyphAt(image), normal);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 20));
    QCOMPARE(clicked.count(), 0);
}

void TestColorButton::keyboardFocusShowsTheFocusedRing() {
    // The button was created before the line edit and so comes before it in the tab order; Backtab
    // from the line edit lands on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(button->hasFocus());
    const QImage image = render();
    QCOMPARE(at(image, 1, 20), at(button->FocusedGradient(), 0, 19));
    QCOMPARE(at(image, 1, 20), QColor(button->FocusedGradient().pixelColor(0, 19)));
    // No dotted rectangle: just inside the ring is the background.
    QCOMPARE(at(image, 3, 20), at(button->BackGradient(), 0, 17));
}

void TestColorButton::disabledLooks_data() {
    // The values streamed into each row must follow the order and types of these columns.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("autoGray");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("glyph");
    QTest::newRow("disabled, AutoGray") << false << true << DisabledBorder << QColor(185, 185, 185);
    QTest::newRow("disabled, no AutoGray") << false << false << DisabledBorder << Red;
    QTest::newRow("enabled, no AutoGray") << true << false << Border << Red;
}

void TestColorButton::disabledLooks() {
    QFETCH(bool, enabled);
    QFETCH(bool, autoGray);
    QFETCH(QColor, border);
    QFETCH(QColor, glyph);
    // Taken while the glyph is still red, since a greyed glyph would give glyphAt() nothing to
    // find.
    const QPoint glyphCentre = glyphAt(render()).center();
    button->setAutoGray(autoGray);
    button->setEnabled(enabled);
    button->Repaint();
    const QImage image = render();
    QCOMPARE(at(image, 60, 0), border);
    QCOMPARE(at(image, 0, 1), enabled ? Edge : DisabledBorder);
    // White to grey: band 62 of 64 at the bottom.
    QCOMPARE(at(image, 5, 1), QColor(255, 255, 255));
    // All three rows expect the grey background, the enabled one included. Only the border, the
    // glyph and the caption tell them apart.
    QCOMPARE(at(image, 5, 39), QColor(130, 130, 130));
    QCOMPARE(at(image, glyphCentre.x(), glyphCentre.y()), glyph);
    // The caption right of the glyph: engraved (light under dark) when disabled.
    QSet<QRgb> caption;
    // The red block's centre is column 15 of the pixmap, so 20 further is column 35, past its last
    // column, 31. The other limits keep the border and ring out of the sample.
    for (int y = 5; y < 36; ++y)
        for (int x = glyphCentre.x() + 20; x < 115; ++x)
            caption << image.pixel(x, y);
    const QPalette& palette = button->palette();
    QCOMPARE(caption.contains(palette.color(QPalette::Light).rgb()), !enabled);
    QCOMPARE(caption.contains(palette.color(QPalette::Dark).rgb()), !enabled);
    // A widget's palette answers for its current state, so the Active group is named to get the
    // enabled text colour even when the button is disabled.
    QCOMPARE(caption.contains(palette.color(QPalette::Active, QPalette::WindowText).rgb()),
             enabled);
}

void TestColorButton::rebuildOnlyOnNewColours() {
    // A QImage's cache key changes when its pixels are replaced or modified, so equal keys show
    // that no gradient was rebuilt.
    const auto keys = [this] {
        return QList<qint64>{
            button->BackGradient().cacheKey(), button->ClickedGradient().cacheKey(),
            button->HighlightGradient().cacheKey(), button->FocusedGradient().cacheKey()};
    };
    const QList<qint64> before = keys();
    // Setting a colour to the value it already has must leave all four images alone, through the
    // setter as well as through the property.
    button->SetClickedColorto(QColor(247, 243, 235));
    button->setProperty("_BackColorTo", SkyBlue);
    QCOMPARE(keys(), before);
    hover(true);
    QCOMPARE(keys(), before);
    button->SetClickedColorto(QColor(10, 20, 30));
    const QList<qint64> after = keys();
    // One new colour rebuilds all four gradients, not just the clicked one.
    for (int i = 0; i < 4; ++i)
        QVERIFY(after[i] != before[i]);
    // Row 38 is the last of 39 and holds band 62, so it stops 3 short of the end colour (10, 20,
    // 30) in each channel.
    QCOMPARE(button->ClickedGradient().pixelColor(0, 38), QColor(13, 23, 33));
}

void TestColorButton::rebuildInASpecialStateLeavesAStrip() {
    hover(true);
    button->resize(121, 41);
    button->Repaint();
    // Rebuilt while hovered, the background only gets the area inside the ring: 121 - 6 by 41 - 6.
    QCOMPARE(button->BackGradient().size(), QSize(115, 35));
    // Leaving does not rebuild it. The small image is now drawn from (1, 1) and reaches x = 115
    // and y = 35; beyond that the panel's colour shows up to the border.
    hover(false);
    const QImage image = render();
    QCOMPARE(at(image, 115, 20), at(button->BackGradient(), 114, 19));
    QCOMPARE(at(image, 116, 20), MoneyGreen);
    QCOMPARE(at(image, 119, 20), MoneyGreen);
    QCOMPARE(at(image, 60, 39), MoneyGreen);
}

void TestColorButton::doubleClickGivesTwoClicks() {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // As the window system delivers it: press, release, double click, release.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 20));
    // The double-click event takes the place of the second press, so the button has to treat it as
    // one for the next release to click.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(60, 20),
                       button->mapToGlobal(QPointF(60, 20)), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(button, &second);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(clicked.count(), 2);
}

void TestColorButton::spaceClicksOnRelease() {
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyPress(button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
    // Top 8 at rest plus the pressed offset of 1: holding the space bar looks like holding the
    // mouse button.
    QCOMPARE(glyphAt(render()).top(), 9);
    QTest::keyRelease(button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!button->DrawState().testFlag(TMYXPCOLORBUTTON::dsClicked));
}

void TestColorButton::defaultAndCancelAnswerTheDialogKeys() {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QWindow* const window = panel->windowHandle();
    // Keys go to the window while the line edit keeps the focus, so the button can only answer
    // through its default or cancel role. With neither set, nothing is clicked.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 0);
    button->setDefault(true);
    QVERIFY(button->IsSpecialDrawState(false));
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    button->setCancel(true);
    QTest::keyClick(window, Qt::Key_Escape);
    // The spy's count is cumulative: one click from Return and one from Escape.
    QCOMPARE(clicked.count(), 2);
}

void TestColorButton::panelIsFlatAndCaptionless() {
    TMyPanel plain;
    QCOMPARE(plain.bevelOuter(), TMyPanel::bvNone);
    QVERIFY(!plain.showCaption());
    // The caption is set while showCaption is off, so the flat image below also proves that a
    // hidden caption leaves no mark.
    plain.setCaption("MyPanel1");
    plain.setColor(MoneyGreen);
    plain.resize(100, 40);
    const QImage flat = plain.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(50, 20), QPoint(99, 39)})
        QCOMPARE(at(flat, p.x(), p.y()), MoneyGreen);
    plain.setShowCaption(true);
    const QImage captioned = plain.grab().toImage();
    QVERIFY(captioned != flat);
    QCOMPARE(at(captioned, 0, 0), MoneyGreen);
}

void TestColorButton::aHeldUpdateRepaintsNothing() {
    // Paints are counted as they arrive, so the count is of what a state change asked for.
    int paints = 0;
    struct Counter : QObject {
        int& count;
        explicit Counter(int& count) : count(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Adds 1 for a paint event and 0 for others; returning false lets the event go on to
            // the button.
            count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    button->installEventFilter(&counter);
    // Delivers paints still pending from init() before the counter is reset, so they are not
    // blamed on the hover.
    QCoreApplication::processEvents();
    paints = 0;
    button->BeginUpdate();
    // Holds nest: two calls need two EndUpdate() calls, and the first one alone must not let a
    // repaint through.
    button->BeginUpdate();
    hover(true);
    QCoreApplication::processEvents();
    QCOMPARE(paints, 0);
    button->EndUpdate(); // still held once
    hover(false);
    QCoreApplication::processEvents();
    QCOMPARE(paints, 0);
    button->EndUpdate();
    hover(true);
    // The paint comes through the event loop at a time the platform chooses, so the check is
    // retried until Patience runs out.
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, Patience);
    button->removeEventFilter(&counter);
}

// Creates the QApplication that widgets need and runs the private slots. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
