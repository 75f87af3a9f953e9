// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardReport.h"

#include "ChainPicture.h"
#include "Choices.h"
#include "KeptDesigns.h"
#include "PageDesk.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace {

// The schematics' pixels per pixel of the document: sharp on paper.
constexpr int PictureScale = 4;

// Names, notes and faults may hold characters that mean something in HTML. A design called "A & B"
// must show as typed, so text from the board passes through here before it enters the markup.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The one link between an image in the HTML and the resource that document() registers, so both
// take the name from here. Design 0 gives "chain-1.png"; no file of that name is written.
QString pictureName(std::size_t design) {
    return QStringLiteral("chain-%1.png").arg(design + 1);
}

// A table of two columns, the names in the first.
QString pairs(const std::vector<std::pair<QString, QString>>& rows) {
    QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    // Both texts go in by one arg() call, which replaces them in a single pass: a "%2" inside a
    // name stays as it is.
    for (const auto& [name, text] : rows)
        table += QStringLiteral("<tr><td style=\"white-space: nowrap\"><i>%1</i>&nbsp;&nbsp;</td>"
                                "<td>%2</td></tr>")
                     .arg(escaped(name), escaped(text));
    return table + QStringLiteral("</table>");
}

QString pageTitle(const KeptDesign& design) {
    // A page name that pageNamed() doesn't know is shown as it was kept, so that the heading is
    // not left blank.
    const std::optional<Page> page = pageNamed(design.page);
    return page ? QString::fromUtf8(entryOf(*page).title) : design.page;
}

// The report's HTML; pictureSource says where each design's schematic is found.
QString htmlOf(const BoardReport& report,
               const std::function<QString(std::size_t design)>& pictureSource) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1 – board "
                       "report</title></head><body>\n<h1>%1</h1>\n<p>Board report, %2, "
                       "Voltmere %3. Set of values: %4.</p>\n")
            .arg(escaped(report.name), report.date.toString(Qt::ISODate), escaped(report.version),
                 escaped(report.set));
    if (report.kept.empty())
        html += QStringLiteral("<p>No design is kept on this board.</p>\n");
    // kept and opened are read side by side by one index, unchecked, so opened must hold an entry
    // for each kept design in the same order.
    for (std::size_t i = 0; i < report.kept.size(); ++i) {
        const KeptDesign& design = report.kept[i];
        html += QStringLiteral("<h2>%1. %2</h2>\n<p>%3 page</p>\n")
                    .arg(i + 1)
                    .arg(escaped(design.name), escaped(pageTitle(design)));
        // An opened design holds either its figures or the text of why it gives none; a null
        // pointer here means the text.
        const auto* figures = std::get_if<KeptFigures>(&report.opened[i]);
        const QString inputs = QStringLiteral("<h3>Inputs</h3>") +
                               pairs(boardfile::filledFields(design.page, design.inputs));
        if (!figures) {
            html += inputs + QStringLiteral("<p><b>Gives no design:</b> %1</p>\n")
                                 .arg(escaped(std::get<QString>(report.opened[i])));
            // Leaves before pictureSource is called: pictureOf() would throw for a design without
            // figures.
            continue;
        }
        // The size in the document's pixels, not the image's. An image 840 pixels wide is shown at
        // a width of 210, which packs four of its pixels into each one of the page.
        const QSize size = chainpicture::logicalSize(figures->chain, figures->trimmed);
        std::vector<std::pair<QString, QString>> shown;
        for (const ShownFigure& figure : figures->row)
            shown.emplace_back(figure.name, figure.text);
        // The arguments go in one after another, so each must be free of place markers for the
        // later ones. The picture's source is a short name or base64, which has no percent sign,
        // and the design's name, which might have one, goes in last.
        html +=
            QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr><td "
                           "width=\"%2\" valign=\"top\"><img src=\"%1\" width=\"%2\" height=\"%3\" "
                           "alt=\"Schematic of %4\"></td><td width=\"70%\" valign=\"top\">")
                .arg(pictureSource(i))
                .arg(size.width())
                .arg(size.height())
                .arg(escaped(design.name)) +
            inputs +
            (figures->conditions.isEmpty()
                 ? QString()
                 : QStringLiteral("<p>Guaranteed under %1</p>").arg(escaped(figures->conditions))) +
            QStringLiteral("<h3>Figures</h3>") + pairs(shown) +
            QStringLiteral("</td></tr></table>\n");
    }
    html += QStringLiteral("<h2>Bill of values</h2>\n");
    if (report.bill.empty()) {
        html += QStringLiteral("<p>No values: no kept design gives one.</p>\n");
    } else {
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">"
                               "<tr><th>Value</th><th>Count</th><th>Largest power</th></tr>\n");
        // One row for each line of the bill, in the bill's order; a trimmer is told from a fixed
        // resistor of the same value by the word after its code.
        for (const circuits::BillLine& line : report.bill) {
            html += QStringLiteral("<tr><td>%1%2</td><td align=\"right\">%3</td><td "
                                   "align=\"right\">%4</td></tr>\n")
                        .arg(QString::fromStdU16String(valuetext::resistorCode(line.resistance)),
                             line.trimmer ? QStringLiteral(" trimmer") : QString())
                        .arg(line.count)
                        .arg(QString::fromStdU16String(
                            valuetext::QuantityForm(line.largestPower, u"W", report.settings)));
        }
        html += QStringLiteral("</table>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

// The design must have figures, else std::get throws. document() tests for them first, and
// htmlOf() has already moved on to the next design.
QImage pictureOf(const BoardReport& report, std::size_t design) {
    const auto& figures = std::get<KeptFigures>(report.opened[design]);
    return chainpicture::drawn(figures.chain, figures.trimmed, report.settings, PictureScale);
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file ending to tell it by.
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

namespace report {

BoardReport gathered(PageDesk& desk, const std::function<WindowPage&(Page)>& pageOf,
                     const QString& path) {
    // The values go in by position, so they must follow the order of the struct's fields. Name,
    // version and set are all strings, and the compiler would not notice two of them swapped. The
    // two empty braces are opened and bill, filled below.
    BoardReport report{boardName(path),
                       QDate::currentDate(),
                       QCoreApplication::applicationVersion(),
                       desk.choices().work().set,
                       desk.kept().all(),
                       {},
                       {},
                       desk.numberSettings()};
    // Order matters: the designs are opened from the report's own list, which keeps the two in
    // step, and the bill is then counted from what opening them gave.
    report.opened = openKept(report.kept, desk.choices().work(), pageOf);
    report.bill = billOf(report.opened);
    return report;
}

QString boardName(const QString& path) {
    // Drops the folders and keeps the ending: "boards/amp.txt" becomes "amp.txt".
    return path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
}

std::unique_ptr<QTextDocument> document(const BoardReport& report) {
    auto document = std::make_unique<QTextDocument>();
    // The schematics are registered before the HTML that names them, so that each is there when
    // the document looks it up. A design without figures has no image in the HTML and gets no
    // resource.
    for (std::size_t i = 0; i < report.opened.size(); ++i) {
        if (std::holds_alternative<KeptFigures>(report.opened[i]))
            document->addResource(QTextDocument::ImageResource, QUrl(pictureName(i)),
                                  pictureOf(report, i));
    }
    document->setHtml(htmlOf(report, pictureName));
    return document;
}

QString html(const BoardReport& report) {
    // Each schematic is drawn when htmlOf() asks for it and put into the image's address as
    // base64, so the HTML needs no file beside it.
    return htmlOf(report, [&](std::size_t design) {
        return QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(pngOf(pictureOf(report, design)).toBase64());
    });
}

QString endingFault(const QString& path) {
    // Only what follows the last dot counts, in either case: "amp.v2.PDF" gives "pdf".
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"pdf" || ending == u"html" || ending == u"htm")
        return {};
    return QStringLiteral("%1: a report is written as .pdf or .html, not %2")
        .arg(path, ending.isEmpty() ? QStringLiteral("without an ending") : u'.' + ending);
}

QString write(const BoardReport& report, const QString& path) {
    // Tested before anything is drawn, and it settles the branches below: an ending that is not
    // pdf can then only be html or htm.
    if (QString fault = endingFault(path); !fault.isEmpty())
        return fault;
    const QString ending = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (ending == u"pdf") {
        // The whole report is made in memory first, so the file is opened only once its bytes are
        // complete. The writer is declared after the buffer and so is destroyed before the device
        // it writes to.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Left, top, right, bottom: of A4's 210 mm, 174 are left for the text's width.
        pdf.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        pdf.setTitle(report.name + QStringLiteral(" – board report"));
        pdf.setCreator(QStringLiteral("Voltmere ") + report.version);
        document(report)->print(&pdf);
    } else {
        bytes = html(report).toUtf8();
    }
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit().
    // If opening, writing or committing fails, or fewer bytes are written than asked, the old file
    // stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
    return {};
}

} // namespace report
