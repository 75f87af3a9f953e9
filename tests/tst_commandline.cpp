// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "MainForm.h"
#include "TestRows.h"

#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// Tests the command line at two levels: CommandLine::read is called in-process on argument lists,
// and the built program is started as a child whose exit code and console text are compared. Each
// slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row,
// fetching the columns by name. Accepted requests are expected to carry exitStatus -1, refused
// ones 1 with the reason in answer. The last test leaves parsing out and switches pages on the
// window itself.
Q_DECLARE_METATYPE(CommandLine::Page)

// The program's command line: the window on the page asked for, help and version on the console,
// and a clear refusal of what it does not know, before any window shows.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void aBoardFileIsOpened();
    void refusals_data();
    void refusals();
    void theProgramAnswers_data();
    void theProgramAnswers();
    void theWindowOpensOnThePageAskedFor();
};

// Qt Test calls this before the first test. The values hold in this process only, so the child
// that theProgramAnswers starts does not see them.
void TestCommandLine::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("voltmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

void TestCommandLine::pages_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("page"); // -1: the window's own start page
    // The numbers are the enumerators of Page as integers, so reordering that enumeration breaks
    // these rows.
    addRow("none", QStringList{"voltmere"}, -1);
    addRow("divider", QStringList{"voltmere", "--page", "divider"}, 1);
    addRow("parallel", QStringList{"voltmere", "--page=parallel"}, 0);
    addRow("info", QStringList{"voltmere", "--page", "info"}, 2);
    addRow("design", QStringList{"voltmere", "--page", "design"}, 3);
    addRow("trips", QStringList{"voltmere", "--page", "trips"}, 4);
    addRow("adc", QStringList{"voltmere", "--page", "adc"}, 5);
    addRow("board", QStringList{"voltmere", "--page", "board"}, 6);
}

void TestCommandLine::pages() {
    QFETCH(QStringList, arguments);
    QFETCH(int, page);
    const CommandLine request = CommandLine::read(arguments);
    QCOMPARE(request.exitStatus, -1);
    // An empty page becomes -1 to fit the integer column: "--page divider" gives 1, no option
    // gives -1.
    QCOMPARE(request.page ? static_cast<int>(*request.page) : -1, page);
}

void TestCommandLine::aBoardFileIsOpened() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psu.voltmere"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file stays empty: read must accept the path without any board contents in it.
    file.close();
    const CommandLine request =
        CommandLine::read({QStringLiteral("voltmere"), QStringLiteral("--page=divider"), path});
    QCOMPARE(request.exitStatus, -1);
    QCOMPARE(request.board, path);
    QCOMPARE(request.page, std::optional(Page::Divider));
    // The same path twice is still refused, so it is the arguments that count, not distinct files.
    const CommandLine two = CommandLine::read({QStringLiteral("voltmere"), path, path});
    QCOMPARE(two.exitStatus, 1);
    QVERIFY2(two.answer.contains(QStringLiteral("one board at a time")), qPrintable(two.answer));
}

void TestCommandLine::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    addRow("unknown option", QStringList{"voltmere", "--colour"}, "Unknown option 'colour'");
    addRow("unknown page", QStringList{"voltmere", "--page", "home"}, "unknown page 'home'");
    // Page names are case-sensitive: "divider" is accepted above, "Divider" is not.
    addRow("page in capitals", QStringList{"voltmere", "--page", "Divider"},
           "unknown page 'Divider'");
    addRow("no page", QStringList{"voltmere", "--page"}, "Missing value after '--page'");
    addRow("a stray argument", QStringList{"voltmere", "divider"}, "unexpected argument 'divider'");
    // The board is the value of --report itself, so what this row lacks is only the output file.
    addRow("report without -o", QStringList{"voltmere", "--report", "psu.voltmere"},
           "--report needs -o");
    addRow("-o without a report", QStringList{"voltmere", "-o", "psu.pdf"}, "only with --report");
    addRow("report and a page",
           QStringList{"voltmere", "--report", "psu.voltmere", "-o", "psu.pdf", "--page", "adc"},
           "--report opens no window");
}

void TestCommandLine::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine request = CommandLine::read(arguments);
    QCOMPARE(request.exitStatus, 1);
    QVERIFY2(request.answer.startsWith("voltmere: ") && request.answer.contains(message),
             qPrintable(request.answer));
    QVERIFY(request.answer.contains("Try 'voltmere --help'"));
}

void TestCommandLine::theProgramAnswers_data() {
    // The program itself, as a user runs it: with no display for help and version.
    QTest::addColumn<QStringList>("arguments");
    // Without a display, a program that started its GUI before answering would fail, so these rows
    // also prove the order of work.
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    addRow("--help", QStringList{"--help"}, false, 0, "--page <page>");
    addRow("-h", QStringList{"-h"}, false, 0, "divider, parallel, info, design");
    addRow("--help names the report", QStringList{"--help"}, false, 0, "--report <board>");
    addRow("--version", QStringList{"--version"}, false, 0, "voltmere 1.0.0\n");
    // --platform is an option of Qt's own, listed once a GUI application exists, hence the
    // display.
    addRow("--help-all", QStringList{"--help-all"}, true, 0, "--platform");
    addRow("unknown option", QStringList{"--colour"}, true, 1, "Unknown option 'colour'");
    addRow("unknown page", QStringList{"--page", "home"}, true, 1, "unknown page 'home'");
}

void TestCommandLine::theProgramAnswers() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A home of its own: the program must neither read nor rewrite what the user chose.
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    environment.insert("HOME", home.path());
    // Set as well as HOME, because a value inherited from the user's session would take precedence
    // over the .config folder under HOME.
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // The offscreen plugin needs no display server; xcb needs one and, with DISPLAY removed,
    // cannot reach it.
    environment.insert("QT_QPA_PLATFORM", display ? "offscreen" : "xcb");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), arguments);
    // A window would keep the program running: it must answer and end on its own.
    QVERIFY(program.waitForFinished(20000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    // The console's own line ends: Windows writes CR LF.
    const QString text = QString::fromLocal8Bit(status == 0 ? program.readAllStandardOutput()
                                                            : program.readAllStandardError())
                             .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QVERIFY2(text.contains(output), qPrintable(text));
}

void TestCommandLine::theWindowOpensOnThePageAskedFor() {
    TFormADC window;
    const auto* const pages = window.findChild<QTabWidget*>("PageControl1");
    QCOMPARE(pages->currentWidget()->objectName(), "TabSheet3");
    window.showPage(Page::Divider);
    QCOMPARE(pages->currentWidget()->objectName(), "TabSheet2");
}

// Creates the QApplication that TFormADC, being a widget, needs before it is constructed.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
