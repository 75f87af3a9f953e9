// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Contrast.h"
#include "LinkLabel.h"
#include "MyXPColorButton.h"
#include "PictureBox.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// How the window reads on a desktop: whole captions in the window's font, the panel filling its
// page, legible texts in a light and a dark palette, sharp pictures on a dense screen, and names
// for screen readers.
class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void windowFontIsTahoma();
    void everyTextShowsWhole();
    void panelFillsItsPage();
    void textsReadOnWhatIsBehindThem_data();
    void textsReadOnWhatIsBehindThem();
    void picturesAreDrawnForTheScreenDensity();
    void everyControlHasAnAccessibleName();
};

namespace {

// The pages as the worked examples leave them.
void workTheExamples(WindowFixture& f) {
    // Tests that call this measure the texts these steps leave behind, so a different value here
    // changes the widths and areas they check. BuSumme is clicked again after RaBuR1 is chosen and
    // 25 is typed, so the page ends in the state of the second click.
    f.showPage("parallel");
    f.click("BuSumme");
    f.click("RaBuR1");
    f.retype("edResult", "25");
    f.click("BuSumme");
    f.recalculateDivider();
}

// A control's name; a field's caption is named after its field.
QString nameOf(const QWidget* widget) {
    // Captions are told apart by their buddy, so a failure message can point to the field
    // concerned.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
        return label->buddy()->objectName() + " caption";
    return widget->objectName();
}

QList<QWidget*> shownOnPage(WindowFixture& f, const char* page) {
    f.showPage(page);
    QCoreApplication::sendPostedEvents(); // the layouts that follow the new texts
    QList<QWidget*> shown;
    for (QWidget* widget : f.window().findChildren<QWidget*>()) {
        // isVisible() is false for a widget whose parent is hidden, so the controls of the other
        // tab pages drop out although findChildren() returns them too.
        if (widget->isVisible())
            shown << widget;
    }
    return shown;
}

// Where a control writes its text, in its own coordinates; empty for a control without one.
QRect textArea(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? QRect() : label->contentsRect();
    // The text starts at the top left and takes the size hint; the intersection keeps the area
    // inside a label smaller than its hint.
    if (auto* link = qobject_cast<LinkLabel*>(widget))
        return QRect(QPoint(0, 0), link->sizeHint()) & link->rect();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (field->text().isEmpty())
            return {};
        // Cutting 3 px from each side leaves the frame out, whose colour could otherwise pass for
        // the text's. The width then ends 2 px after the text: a field of 100 by 20 with a text 30
        // px wide gives 94 by 14 and then 32 by 14.
        const QRect inner = field->rect().adjusted(3, 3, -3, -3);
        return inner.intersected(
            QRect(inner.topLeft(), QSize(field->fontMetrics().horizontalAdvance(field->text()) + 2,
                                         inner.height())));
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // The style decides where the contents lie beside the indicator, and it needs the widget's
        // size, state and direction from initFrom() to do so.
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        const QFontMetrics metrics = group->fontMetrics();
        // The title is a single line at the top of the box; the 16 px allow for its indent.
        return {0, 0, metrics.horizontalAdvance(group->title()) + 16, metrics.height()};
    }
    // The inset of 5 px keeps the button's border out of the colours compared.
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<TMYXPCOLORBUTTON*>(widget))
        return widget->rect().adjusted(5, 5, -5, -5);
    // Pages, panels and other containers end here; the empty area makes the contrast test pass
    // over them.
    return {};
}

// The contrast of a text with what lies behind it: the area's most frequent colour against the
// colour that stands out most from it.
double contrastOf(const QImage& shot, const QRect& area) {
    // Colours are counted pixel by pixel, so the area must lie within the picture. Smoothed glyph
    // edges add many in-between shades, but these matter neither for the most frequent colour nor
    // for the one that stands out most. With 70 white, 20 grey and 10 black pixels, white is the
    // background and black gives the result.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // 1 is the ratio of a colour with itself, so an area of a single colour, where no text can be
    // seen, gives the lowest possible result.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

} // namespace

void TestLooks::windowFontIsTahoma() {
    WindowFixture f;
    // QFontInfo tells which font was really matched, while QFont would just repeat the family
    // asked for. The test therefore needs Tahoma, or a font reporting that name, to be available.
    QCOMPARE(QFontInfo(f.window().font()).family(), "Tahoma");
    QCOMPARE(QFontInfo(f.find<LinkLabel>("LinkLabel1")->font()).family(), "Tahoma");
    QVERIFY(QFontInfo(f.find<LinkLabel>("LinkLabel1")->font()).bold());
    QCOMPARE(QFontInfo(f.find<QWidget>("BuSumme")->font()).family(), "Tahoma");
}

void TestLooks::everyTextShowsWhole() {
    WindowFixture f;
    workTheExamples(f);
    // Each kind of control is measured in its own way. The order of the branches matters: a radio
    // button is also a QAbstractButton and would be measured as a push button if that branch came
    // first.
    for (const char* page : {"parallel", "divider", "info"}) {
        for (QWidget* widget : shownOnPage(f, page)) {
            const QString name = nameOf(widget);
            if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                // A field's text has the field less its frame and the line edit's margins.
                const int room = field->width() - 2 * 2 - 2 * 2;
                // A field 60 px wide has 52 px left for its text.
                QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) <= room,
                         qPrintable(name + ": " + field->text()));
            } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                // The caption is drawn into the room beside the indicator, and clipped to it.
                const int width = radio->fontMetrics().horizontalAdvance(radio->text());
                QVERIFY2(
                    width <= textArea(radio).width(),
                    qPrintable(
                        QString("%1: %2 > %3").arg(name).arg(width).arg(textArea(radio).width())));
            } else if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                       qobject_cast<LinkLabel*>(widget)) {
                QVERIFY2(widget->sizeHint().width() <= widget->width(),
                         qPrintable(QString("%1: %2 > %3")
                                        .arg(name)
                                        .arg(widget->sizeHint().width())
                                        .arg(widget->width())));
                QVERIFY2(widget->sizeHint().height() <= widget->height(), qPrintable(name));
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // The ampersand marks the shortcut letter and is not drawn as a character, so it
                // must not count towards the width. With 6 px kept free on each side, a caption of
                // 50 px needs a button of at least 62 px.
                const QString caption = QString(button->text()).remove(u'&');
                QVERIFY2(button->fontMetrics().horizontalAdvance(caption) + 2 * 6 <=
                             button->width(),
                         qPrintable(name));
            }
        }
    }
}

void TestLooks::panelFillsItsPage() {
    WindowFixture f;
    f.showPage("parallel");
    QWidget* const page = f.find<QWidget>("TabSheet1");
    const QWidget* const panel = f.find<QWidget>("MyPanel1");
    // The geometry of the panel is relative to its parent, so comparing it with the page's rect()
    // only makes sense if the page is that parent.
    QCOMPARE(panel->parentWidget(), page);
    QCOMPARE(panel->geometry(), page->rect());
    page->resize(page->size() + QSize(40, 30));
    // A resize may leave a layout request waiting in the event queue. Delivering those requests
    // here, for all receivers, lets the next line compare at once without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(panel->geometry(), page->rect());
    // The field keeps its place when the page grows by 40 by 30; only the panel stretches.
    QCOMPARE(f.find<QWidget>("edRp1")->pos(), QPoint(104, 350));
}

void TestLooks::textsReadOnWhatIsBehindThem_data() {
    QTest::addColumn<bool>("dark");
    addRow("light palette", false);
    addRow("dark palette", true);
}

void TestLooks::textsReadOnWhatIsBehindThem() {
    QFETCH(bool, dark);
    // The palette belongs to the application and outlives the window of this row, so it is kept
    // here and put back on the last line.
    const QPalette system = QApplication::palette();
    WindowFixture f;
    // The window already exists when the palette changes, so this also covers controls that have
    // to follow a change while running.
    if (dark)
        QApplication::setPalette(WindowFixture::darkPalette());
    workTheExamples(f);
    f.retype("EdR3", "10k");
    f.retype("EdR5", "10M");
    f.showPage("parallel");
    f.find<TMYXPCOLORBUTTON>("BuSumme")->setGlyph({}); // the caption alone, not the Sigma
    for (const char* page : {"parallel", "divider", "info"}) {
        const QList<QWidget*> shown = shownOnPage(f, page);
        // One picture of the whole window serves all controls of the page, so each area has to be
        // moved from the control's coordinates into the window's.
        const QImage shot = f.window().grab().toImage();
        // 21 : 1 is black on white, the highest ratio there is, so any lower contrast replaces it.
        // The lowest value and its name serve the report line only; the limit is checked for each
        // control by itself.
        double lowest = 21;
        QString lowestName;
        for (QWidget* widget : shown) {
            const QRect area = textArea(widget);
            // Disabled controls are not held to the limit, nor are controls without text.
            if (area.isEmpty() || !widget->isEnabled())
                continue;
            const double contrast =
                contrastOf(shot, QRect(widget->mapTo(&f.window(), area.topLeft()), area.size()));
            if (contrast < lowest) {
                lowest = contrast;
                lowestName = nameOf(widget);
            }
            QVERIFY2(contrast >= ReadableContrast, qPrintable(QString("%1 on page %2: %3 : 1")
                                                                  .arg(widget->objectName())
                                                                  .arg(page)
                                                                  .arg(contrast, 0, 'f', 2)));
        }
        // textArea() has no case for a tab bar, so the tabs are measured here one by one, each 4
        // px in from its edges: a tab of 80 by 24 gives 72 by 16.
        const QTabBar* tabs = f.find<QTabWidget>("PageControl1")->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QRect area = tabs->tabRect(tab).adjusted(4, 4, -4, -4);
            const double contrast =
                contrastOf(shot, QRect(tabs->mapTo(&f.window(), area.topLeft()), area.size()));
            QVERIFY2(contrast >= ReadableContrast, qPrintable(tabs->tabText(tab)));
        }
        qInfo("page %s: lowest contrast %.2f : 1 (%s)", page, lowest, qPrintable(lowestName));
    }
    QApplication::setPalette(system);
}

void TestLooks::picturesAreDrawnForTheScreenDensity() {
    WindowFixture f;
    const qreal ratio = f.window().devicePixelRatioF();
    // The expected sizes below hold for a ratio of 2 only; at any other ratio the test is reported
    // as skipped, not as passed.
    if (ratio != 2)
        QSKIP("runs at a device pixel ratio of 2 (QT_SCALE_FACTOR=2)");
    // Each at twice the size it has on a 96-dpi screen, in pixels of its own.
    const QList<std::pair<const char*, QSize>> pictures{
        {"Image2", {1186, 562}}, {"Image3", {514, 146}}, {"Image1", {616, 756}}};
    // Halved, the sizes are those in device-independent pixels: 1186 by 562 is 593 by 281, 514 by
    // 146 is 257 by 73, and 616 by 756 is 308 by 378.
    for (const auto& [name, size] : pictures) {
        f.showPage(QByteArray(name) == "Image1" ? "divider" : "parallel");
        const QPixmap& shown = f.find<PictureBox>(name)->shown();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(shown.size(), size);
    }
    const QPixmap glyph = f.find<TMYXPCOLORBUTTON>("BuSumme")->Glyph();
    QCOMPARE(glyph.devicePixelRatio(), ratio);
    QCOMPARE(glyph.size(), QSize(64, 64));
    // The size asked for is in device-independent pixels, so 48 at a ratio of 2 has to come back
    // as 96. A smaller result would mean that the icon has no picture large enough.
    const QPixmap icon = f.window().windowIcon().pixmap(QSize(48, 48), ratio);
    QCOMPARE(icon.size(), QSize(96, 96));
}

void TestLooks::everyControlHasAnAccessibleName() {
    WindowFixture f;
    workTheExamples(f);
    for (const char* page : {"parallel", "divider", "info"}) {
        for (QWidget* widget : shownOnPage(f, page)) {
            // These kinds tell the user something even when they cannot take the focus, so they
            // need a name in any case. Other widgets need one only if they can be focused; plain
            // containers are passed over.
            const bool informative =
                qobject_cast<QLabel*>(widget) || qobject_cast<LinkLabel*>(widget) ||
                qobject_cast<PictureBox*>(widget) || qobject_cast<QAbstractButton*>(widget);
            if (!informative && widget->focusPolicy() == Qt::NoFocus)
                continue;
            // The interface may be null, so it is checked before its text is read.
            QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible, qPrintable(nameOf(widget)));
            // Trimming makes a name of blanks count as none.
            QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(nameOf(widget)));
        }
    }
    for (const char* copy : {"SpeedButton1", "SpeedButton2"}) {
        const QWidget* button = f.find<QWidget>(copy);
        QVERIFY(button->toolTip().startsWith("Copy the proposed R"));
        // queryAccessibleInterface() takes a pointer to a non-const object, hence the cast; the
        // button is only read. The tooltip has to reach screen readers as the description, since
        // they may never see it pop up.
        QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(button))
                     ->text(QAccessible::Description),
                 button->toolTip());
    }
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
