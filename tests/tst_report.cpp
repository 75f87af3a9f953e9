// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDocument.h"
#include "Patience.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// The board's report for a design review, as the command line and the File menu write it: the
// board, every kept design with its schematic, inputs and figures, and the bill of values, in
// HTML and PDF, in the user's number format; and each fault in one line.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the test of the same name, which then runs once
    // for each row added there; QFETCH reads a row's columns by name.
    void theHtmlHoldsTheBoard_data();
    void theHtmlHoldsTheBoard();
    void thePdfHoldsTheBoard();
    void faultsAreSaidInOneLine_data();
    void faultsAreSaidInOneLine();
    void theFileMenuExportsTheWindowsBoard();
};

namespace {

// Two chains that share 1M, one kept with a value left out, and a divider design of the design
// page's first row.
const char* const BoardJson = R"({
  "format": "voltmere-board",
  "version": 1,
  "kept": [
    {"name": "FB 3V3", "page": "divider",
     "inputs": {"U1": "5", "U2": "0", "R1": "1M", "R2": "0", "R3": "0", "R4": "0", "R5": "330k"}},
    {"name": "Half kept", "page": "divider", "inputs": {"U1": "5", "R1": "1M", "R5": "330k"}},
    {"name": "Rail taps", "page": "design", "row": 0,
     "inputs": {"U1": "12", "U2": "0", "U3": "5", "U4": "3.3", "currentMin": "0.1",
                "currentMax": "1", "temperatureMin": "25", "temperatureMax": "85",
                "load3CurrentMin": "0", "load3CurrentMax": "0", "load4CurrentMin": "0",
                "load4CurrentMax": "0"}},
    {"name": "Sense 12V", "page": "divider",
     "inputs": {"U1": "12", "U2": "0", "R1": "1M", "R2": "0", "R3": "0", "R4": "0", "R5": "100k"}}
  ]
})";

// A status of -1 stands for a program that crashed, could not start or ran past its time;
// otherwise it is the exit code.
struct Run {
    int status;
    QStringList said; // the program's own lines on standard error, not Qt's about its setting
};

// The program as a user runs it, in a home of its own, with no display, in the locale named.
Run run(const QStringList& arguments, const QString& locale = QStringLiteral("en_US.UTF-8")) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh, empty home keeps the settings and data of whoever runs the tests out of the result.
    const QTemporaryDir home;
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    // With both displays gone and the test's own platform choice not handed down, the program has
    // to manage without a screen by itself.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // LC_ALL outranks LANG and the other LC_ variables, so the caller's own locale has no say.
    environment.insert("LC_ALL", locale);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), arguments);
    // waitForFinished is also false when the program could not be started, so that case ends here
    // as well. A crash is caught by exitStatus, as the exit code means nothing then.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, {QStringLiteral("did not end")}};
    // Windows line ends become plain ones, so that no line keeps a stray carriage return when the
    // text is split below.
    const QString error = QString::fromLocal8Bit(program.readAllStandardError())
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList said;
    // Splitting text that ends in a line break leaves an empty last piece, so empty pieces are
    // dropped; a silent run thus gives an empty list.
    for (const QString& line : error.split(u'\n')) {
        if (!line.startsWith(QLatin1String("QStandardPaths:")) && !line.isEmpty())
            said << line;
    }
    return {program.exitCode(), said};
}

// Returns the path it was given, so that a caller can write the file and name it in one
// expression. The file is closed on return, so its contents are on disk before a program is
// started on it.
QString written(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

// A file that cannot be opened reads as empty text, which then fails the caller's first comparison
// of headings.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every table row of the HTML, a list of its cells' texts.
QList<QStringList> tableRows(const QString& html) {
    // The patterns below are lazy, so each match stops at the nearest closing tag, and their dot
    // crosses line breaks, so a row may span several lines. They suit flat tables: a table inside
    // a cell would end the outer row early.
    QList<QStringList> rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch& r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
            // Rendering the cell through a text document drops inner tags, decodes entities and
            // turns non-breaking spaces into plain ones, so a cell compares equal to what a reader
            // sees.
            QTextDocument text;
            text.setHtml(c.captured(1));
            cells << text.toPlainText().trimmed();
        }
        rows << cells;
    }
    return rows;
}

// Finds headings that carry no attributes and stand on one line. Both %1 take the level, so level
// 2 searches for <h2>(.*?)</h2>. The text is returned as it stands in the HTML, entities included.
QStringList headings(const QString& html, int level) {
    QStringList found;
    const QRegularExpression heading(QStringLiteral("<h%1>(.*?)</h%1>").arg(level));
    for (const QRegularExpressionMatch& match : heading.globalMatch(html))
        found << match.captured(1);
    return found;
}

} // namespace

void TestReport::theHtmlHoldsTheBoard_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mark"); // the decimal mark of its numbers
    addRow("English", QStringLiteral("en_US.UTF-8"), QStringLiteral("."));
    addRow("German", QStringLiteral("de_DE.UTF-8"), QStringLiteral(","));
}

void TestReport::theHtmlHoldsTheBoard() {
    QFETCH(QString, locale);
    QFETCH(QString, mark);
#ifdef Q_OS_WIN
    if (locale != u"en_US.UTF-8")
        QSKIP("A Windows program takes its number format from Windows' settings, not LC_ALL");
#endif
    const QTemporaryDir folder;
    const QString board = written(folder.filePath("psu.voltmere"), BoardJson);
    const QString out = folder.filePath("psu.html");
    const Run done = run({"--report", board, "-o", out}, locale);
    // What the program said is compared before its status, so that a failing run shows its message
    // and not just a number.
    QCOMPARE(done.said, QStringList());
    QCOMPARE(done.status, 0);
    const QString html = readText(out);
    QCOMPARE(headings(html, 1), QStringList{"psu.voltmere"});
    QVERIFY2(html.contains(QStringLiteral("Voltmere %1").arg(PROJECT_VERSION)), qPrintable(html));
    // Numbers follow the order of the board, and a design that cannot be worked out keeps its
    // place and number; the bill comes last, without one.
    QCOMPARE(headings(html, 2), QStringList({"1. FB 3V3", "2. Half kept", "3. Rail taps",
                                             "4. Sense 12V", "Bill of values"}));
    const QList<QStringList> rows = tableRows(html);
    // The chain's tap, 5 V · 330k / 1.33M, and the design's U4 as typed into the board.
    QVERIFY(rows.contains(QStringList({"U3", "1" + mark + "24 V"})));
    // The board holds 3.3 with a point whatever the locale; the German report must show it as 3,3.
    QVERIFY(rows.contains(QStringList({"U4", "3" + mark + "3"})));
    const auto window = std::ranges::find_if(
        rows, [](const QStringList& r) { return r.size() == 2 && r[0] == "U3 guaranteed"; });
    // Has to come before the row is used: dereferencing the end iterator would be undefined.
    QVERIFY(window != rows.end());
    // The mark is escaped because a bare point in a pattern matches any character, and the English
    // row would then accept any separator.
    const QString number =
        QStringLiteral("\\d+") + QRegularExpression::escape(mark) + QStringLiteral("\\d+");
    // Checks the form and not the figures: two numbers joined by a dash, the unit, then the spread
    // in percent. All three %1 take the same number pattern, which wants digits on both sides of
    // the mark.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1–%1 V, ±%1 %$").arg(number))
                 .match((*window)[1])
                 .hasMatch(),
             qPrintable((*window)[1]));
    QVERIFY(html.contains(QStringLiteral("<p>Guaranteed under 1 %</p>")));
    QVERIFY(html.contains(QStringLiteral("Gives no design:</b> A value of the chain is empty")));
    // The bill: 1M in both whole chains, the others once.
    const auto line = [&rows](const QString& value) {
        // A bill row has three cells, the value first and the count second. Asking for three cells
        // keeps out two-cell rows of figures, and a value that is not found gives an empty list,
        // so the comparison fails without touching the end iterator.
        const auto found = std::ranges::find_if(
            rows, [&](const QStringList& r) { return r.size() == 3 && r[0] == value; });
        return found == rows.end() ? QStringList() : found->mid(1, 1);
    };
    // 1M stands in FB 3V3, Half kept and Sense 12V, yet counts 2, and 330k counts 1 although Half
    // kept names it too: a design with a value left out adds nothing to the bill.
    QCOMPARE(line("1M"), QStringList{"2"});
    QCOMPARE(line("330k"), QStringList{"1"});
    QCOMPARE(line("100k"), QStringList{"1"});
    // A schematic inside the file for each design that gives one.
    const QRegularExpression picture(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(html)) {
        // Decoding each picture proves more than finding its tag: broken base64 or a damaged PNG
        // gives a null image.
        const QImage image =
            QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
        QVERIFY(!image.isNull());
        ++pictures;
    }
    // Four designs are kept, and Half kept has no schematic.
    QCOMPARE(pictures, 3);
}

void TestReport::thePdfHoldsTheBoard() {
    const QTemporaryDir folder;
    const QString board = written(folder.filePath("psu.voltmere"), BoardJson);
    const QString out = folder.filePath("psu.pdf");
    const Run done = run({"--report", board, "-o", out});
    QCOMPARE(done.said, QStringList());
    QCOMPARE(done.status, 0);
    QFile pdf(out);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The signature is checked before looking for pdftotext, so a machine without that tool still
    // tests that a PDF was written.
    QVERIFY(pdf.read(5) == "%PDF-");
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read");
    QProcess reader;
    // The last dash sends the text to standard output, and -layout keeps the words of a table row
    // on one line, as they stand on the page.
    reader.start(pdftotext, {QStringLiteral("-layout"), out, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // Each phrase has to be found whole, so one broken across two lines of the page would not
    // count. The run used the default English locale, hence the point in 1.24 V.
    for (const char* expected :
         {"psu.voltmere", "FB 3V3", "Half kept", "Rail taps", "Sense 12V", "U3 guaranteed",
          "1.24 V", "A value of the chain is empty", "Bill of values", "330k"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

void TestReport::faultsAreSaidInOneLine_data() {
    // BOARD stands for a board, OTHER for a file that is none, DIR for a folder of the test's.
    QTest::addColumn<QStringList>("arguments");
    // A part of the expected line; the folder in front of the file's name differs from run to run
    // and is left out.
    QTest::addColumn<QString>("said");
    addRow("no such board", QStringList{"--report", "DIR/none.voltmere", "-o", "DIR/out.html"},
           "none.voltmere: cannot be read");
    addRow("not a board", QStringList{"--report", "OTHER", "-o", "DIR/out.pdf"},
           "other.voltmere: not a Voltmere board");
    addRow("cannot write", QStringList{"--report", "BOARD", "-o", "DIR/no/such/out.pdf"},
           "out.pdf cannot be written");
    // The ending alone is wrong here: the board is sound and the folder exists, so no other fault
    // can be the one reported.
    addRow("unknown ending", QStringList{"--report", "BOARD", "-o", "DIR/out.txt"},
           "out.txt: a report is written as .pdf or .html, not .txt");
    addRow("no ending", QStringList{"--report", "BOARD", "-o", "DIR/out"}, "not without an ending");
}

void TestReport::faultsAreSaidInOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    const QTemporaryDir folder;
    const QString board = written(folder.filePath("psu.voltmere"), BoardJson);
    // Well-formed JSON, but its format is not voltmere-board.
    const QString other =
        written(folder.filePath("other.voltmere"), R"({"format": "spreadsheet"})");
    // Works on the fetched copy in place. Arguments without a placeholder, such as --report, pass
    // unchanged, while DIR/out.txt becomes a path in this test's folder.
    for (QString& argument : arguments) {
        argument.replace(QLatin1String("BOARD"), board)
            .replace(QLatin1String("OTHER"), other)
            .replace(QLatin1String("DIR"), folder.path());
    }
    const Run done = run(arguments);
    // Above zero rules out success and also the -1 that run() gives for a program that did not end
    // by itself.
    QVERIFY(done.status > 0);
    // Must come before front() below, which needs a line to be there.
    QCOMPARE(done.said.size(), 1);
    QVERIFY2(done.said.front().startsWith(QLatin1String("voltmere: ")) &&
                 done.said.front().contains(said),
             qPrintable(done.said.front()));
    // The last argument of every row is the report's path: after a fault no file may be left
    // there.
    QVERIFY(!QFile::exists(arguments.last()));
}

// Export report… follows Save As, and writes the board the window holds, named Untitled until it
// is saved; a kept design's figures are those its row shows on its page.
void TestReport::theFileMenuExportsTheWindowsBoard() {
    WindowFixture f;
    const auto* const file = f.window().findChild<QMenu*>("FileMenu");
    QVERIFY(file);
    QStringList commands;
    // Actions without an object name, as separators usually are, are passed over, so the position
    // below counts named commands.
    for (const QAction* action : file->actions()) {
        if (!action->objectName().isEmpty())
            commands << action->objectName();
    }
    // A missing FileExportReport gives -1 while the right side is at least 0, so a command that is
    // absent fails here too.
    QCOMPARE(commands.indexOf("FileExportReport"), commands.indexOf("FileSaveAs") + 1);
    Workbook chain;
    // In the order U1, U2, R1 to R5, as the board's JSON names them.
    chain.divider = {"24", "0", "47k", "0", "10k", "0", "10k"};
    f.window().kept().add({QStringLiteral("Bias"), QStringLiteral("divider"), chain, -1, {}});
    f.showPage("design");
    auto* const designs = f.find<QTableWidget>("DesignTable");
    // The table fills some time after the page is shown. Two rows are needed, because row 1, the
    // second, is kept and read below.
    QTRY_VERIFY_WITH_TIMEOUT(designs->rowCount() > 1, Patience);
    f.window().kept().add(
        {QStringLiteral("Taps"), QStringLiteral("design"), f.window().workbook(), 1, {}});
    const QTemporaryDir folder;
    const QString out = folder.filePath("untitled.html");
    // Takes the path directly, so the menu's action is looked up above but not triggered.
    QVERIFY(f.window().board().exportReportTo(out));
    const QString html = readText(out);
    QCOMPARE(headings(html, 1), QStringList{"Untitled"});
    QCOMPARE(headings(html, 2), QStringList({"1. Bias", "2. Taps", "Bill of values"}));
    const QList<QStringList> rows = tableRows(html);
    // The third cell is the power in the resistor: 24 V across 47k + 10k + 10k = 67k is 358.2 µA,
    // and its square times 47k is 6.0307 mW.
    QVERIFY(rows.contains(QStringList({"47k", "1", "6.0307 mW"})));
    // Each column's heading and its cell in row 1 must appear together as a two-cell row, so a
    // column added to the table is tested without a change here.
    for (int column = 0; column < designs->columnCount(); ++column) {
        const QStringList figure{designs->horizontalHeaderItem(column)->text(),
                                 designs->item(1, column)->text()};
        QVERIFY2(rows.contains(figure), qPrintable(figure.join(": ")));
    }
    QCOMPARE(f.takeFaults(), QStringList());
}

// The window and its table need a full QApplication, which this macro creates.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
