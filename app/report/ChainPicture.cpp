// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChainPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <array>
#include <vector>

using valuetext::Value;

namespace {

// All measures are logical pixels, before scaling. The chain runs down at x = 80, with the taps'
// labels to its left and the values in the 130 to its right.
constexpr int Width = 210;
constexpr int ChainX = 80;
constexpr int Terminal = 22; // the room of U1's and U2's labels and wires
// With a body of 30, this leaves 11 of wire above and below it.
constexpr int Part = 52;     // a resistor with its wires
constexpr int Node = 18;     // a tap's junction
constexpr int Body = 30;     // a resistor's body, 12 wide

// What the picture shows from top to bottom.
struct Item {
    enum Kind { Resistor, Trimmer, Tap } kind;
    QString label;
};

// Both logicalSize() and drawn() walk this list, which keeps the picture's height and its contents
// in agreement.
std::vector<Item> items(const circuits::Chain& chain, bool trimmed) {
    const std::array<Value, 5> parts{chain.R1, chain.R2, chain.R3, chain.R4, chain.R5};
    std::vector<Item> shown;
    const auto part = [&](std::size_t i) {
        // Indices 1 and 3 are R2 and R4, the two that become trimmers. A trimmer is shown even at
        // 0, where a fixed part would be left out.
        const bool trimmer = trimmed && (i == 1 || i == 3);
        if (!trimmer && parts[i] == 0)
            return;
        shown.push_back({trimmer ? Item::Trimmer : Item::Resistor,
                         QStringLiteral("R%1 %2").arg(i + 1).arg(
                             QString::fromStdU16String(valuetext::resistorCode(parts[i])))});
    };
    part(0);
    part(1);
    // U3 lies below R2, U4 above R4: without R3 they are one node.
    if (chain.R3 == 0) {
        shown.push_back({Item::Tap, QStringLiteral("U3, U4")});
    } else {
        shown.push_back({Item::Tap, QStringLiteral("U3")});
        part(2);
        shown.push_back({Item::Tap, QStringLiteral("U4")});
    }
    part(3);
    part(4);
    return shown;
}

} // namespace

namespace chainpicture {

QSize logicalSize(const circuits::Chain& chain, bool trimmed) {
    // For example, an untrimmed chain with only R1, R2 and R4 has three parts and one joint tap:
    // 44 + 3 × 52 + 18 = 218.
    int height = 2 * Terminal;
    for (const Item& item : items(chain, trimmed))
        height += item.kind == Item::Tap ? Node : Part;
    return {Width, height};
}

QImage drawn(const circuits::Chain& chain, bool trimmed, const valuetext::NumberSettings& settings,
             int scale) {
    const QSize size = logicalSize(chain, trimmed);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image has size times scale real pixels; from here on all coordinates are logical, and
    // lines and text grow with them.
    painter.scale(scale, scale);
    painter.setPen(QPen(Qt::black, 1.2));
    QFont font = painter.font();
    // Set in pixels rather than points, so that the text keeps its proportion to the drawing
    // whatever resolution the image reports.
    font.setPixelSize(11);
    painter.setFont(font);
    const auto volts = [&](const char* name, Value value) {
        return QStringLiteral("%1  %2").arg(
            QLatin1String(name),
            QString::fromStdU16String(valuetext::QuantityForm(value, u"V", settings)));
    };
    // Leaves the white brush set, so a caller that goes on to draw outlines must reset it.
    const auto terminal = [&](int y, const QString& label) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(ChainX, y), 3, 3);
        painter.drawText(QPointF(ChainX + 10, y + 4), label);
    };
    // The circle's centre is at 11 and its radius is 3, so the wire starts at 14 and ends at 22,
    // where the first item begins.
    int y = Terminal / 2;
    terminal(y, volts("U1", chain.U1));
    painter.drawLine(QPointF(ChainX, y + 3), QPointF(ChainX, Terminal));
    y = Terminal;
    painter.setBrush(Qt::NoBrush);
    for (const Item& item : items(chain, trimmed)) {
        if (item.kind == Item::Tap) {
            painter.drawLine(QPointF(ChainX, y), QPointF(ChainX, y + Node));
            const qreal middle = y + Node / 2.0;
            painter.setBrush(Qt::black);
            painter.drawEllipse(QPointF(ChainX, middle), 2.5, 2.5);
            painter.setBrush(Qt::NoBrush);
            // The lead ends at x = 56, just where the open circle around 53 begins; the label is
            // set flush right and ends at 46.
            painter.drawLine(QPointF(ChainX, middle), QPointF(ChainX - 24, middle));
            painter.drawEllipse(QPointF(ChainX - 27, middle), 3, 3);
            painter.drawText(QRectF(0, middle - 6, ChainX - 34, 12),
                             Qt::AlignRight | Qt::AlignVCenter, item.label);
            // Each item moves y on by the same height that logicalSize() counted for it; a change
            // to one must be made in the other.
            y += Node;
            continue;
        }
        // The body is centred in its room: 11 below y, with wires filling the rest.
        const qreal top = y + (Part - Body) / 2.0;
        painter.drawLine(QPointF(ChainX, y), QPointF(ChainX, top));
        painter.drawRect(QRectF(ChainX - 6, top, 12, Body));
        painter.drawLine(QPointF(ChainX, top + Body), QPointF(ChainX, y + Part));
        if (item.kind == Item::Trimmer) {
            // The wiper's arrow across the body.
            const QPointF from(ChainX - 14, top + Body - 2), to(ChainX + 14, top + 2);
            painter.drawLine(from, to);
            QPainterPath head;
            head.moveTo(to);
            head.lineTo(to + QPointF(-7, 1.5));
            head.lineTo(to + QPointF(-2.5, 6.5));
            head.closeSubpath();
            painter.fillPath(head, Qt::black);
        }
        painter.drawText(QPointF(ChainX + 18, top + Body / 2.0 + 4),
                         item.kind == Item::Trimmer ? item.label + QStringLiteral(" trimmer")
                                                    : item.label);
        y += Part;
    }
    // The wire stops 3 short of the centre, at the circle's edge. y is now the height less 22, so
    // the circle has 11 below it, as U1's has above.
    painter.drawLine(QPointF(ChainX, y), QPointF(ChainX, y + Terminal / 2 - 3));
    terminal(y + Terminal / 2, volts("U2", chain.U2));
    return image;
}

} // namespace chainpicture
