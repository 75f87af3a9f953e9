// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The pictures, the icons, what installs the program where a desktop finds it, and the licence.
class TestResources : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void windowsIconHoldsNineImages();
    void desktopEntryValidates();
    void metainfoValidates();
    void windowsResourceScriptCompiles();
    void installPutsEverythingInPlace();
    void boardFilesOpenInTheProgram();
    void debianPackageHoldsTheInstall();
    void everyFileStatesItsLicence();
    void oneVersionEverywhere();

private:
    static QString source(const QString& path) { return QDir(SOURCE_DIR).filePath(path); }
    // Runs a tool; skips the test when it is not installed.
    static QString run(const QString& tool, const QStringList& arguments, int timeoutMs = 60000);
};

// Gives an empty string when the tool is not found, and otherwise text that begins with ok, failed
// or timed out. The caller has to test for the empty string and call QSKIP itself, since that
// macro returns only from the function it stands in.
QString TestResources::run(const QString& tool, const QStringList& arguments, int timeoutMs) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess process;
    // Tools differ in where they write their complaints; merging both channels puts them all into
    // the text that a failing test prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs))
        return "timed out: " + tool;
    const QString output = QString::fromLocal8Bit(process.readAll());
    // The exit status is asked first, because the exit code of a crashed process means nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "failed: " + tool + "\n" + output;
    // The leading ok tells a tool that succeeded in silence from one that is not installed.
    return "ok\n" + output;
}

void TestResources::pictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("divider") << "resources/pictures/divider.png" << QSize(308, 378) << false;
    QTest::newRow("parallel") << "resources/pictures/parallel.png" << QSize(1357, 500) << false;
    QTest::newRow("formula") << "resources/pictures/formula.png" << QSize(317, 94) << false;
    QTest::newRow("sigma") << "resources/pictures/sigma.png" << QSize(32, 32) << true;
    // The 2x pictures are exactly twice their plain ones on each side, 308 x 378 becoming 616 x
    // 756; Qt picks them by the @2x in the name on dense screens.
    QTest::newRow("divider 2x") << "resources/pictures/divider@2x.png" << QSize(616, 756) << false;
    QTest::newRow("parallel 2x") << "resources/pictures/parallel@2x.png" << QSize(2714, 1000)
                                 << false;
    QTest::newRow("formula 2x") << "resources/pictures/formula@2x.png" << QSize(634, 188) << false;
    QTest::newRow("sigma 2x") << "resources/pictures/sigma@2x.png" << QSize(64, 64) << true;
    QTest::newRow("icon") << "resources/pictures/voltmere.png" << QSize(256, 256) << true;
    // Icon themes look a size up by its folder, so the image inside must have the very side the
    // folder is named for. Both %1 take that side: 48 gives 48x48.
    for (const int side : {16, 32, 48, 96, 256}) {
        const QByteArray name = "hicolor " + QByteArray::number(side);
        QTest::newRow(name.constData())
            << QString("resources/icons/hicolor/%1x%1/apps/org.voltmere.Voltmere.png").arg(side)
            << QSize(side, side) << true;
    }
}

void TestResources::pictures() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    // An image that cannot be loaded has the size 0 x 0, so the comparison below fails before a
    // pixel is read.
    const QImage image(source(file));
    QCOMPARE(image.size(), size);
    // A picture with transparency must have a fully clear top left corner; one without must end in
    // plain white at the bottom right, whose last pixel is at width - 1 and height - 1.
    if (alpha) {
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    } else {
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    }
}

void TestResources::windowsIconHoldsNineImages() {
    QImageReader reader(source("resources/windows/voltmere.ico"));
    if (!reader.canRead())
        QSKIP("no icon image plugin");
    // Checked before the loop, so that a wrong count is reported as such and not as a list of
    // different length.
    QCOMPARE(reader.imageCount(), 9);
    QList<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        sides << reader.read().width();
    }
    // The order in the file matters as well as the sizes: 16 and 32 occur three times, 48 twice
    // and 256 once, which makes the nine.
    QCOMPARE(sides, QList<int>({32, 16, 48, 32, 16, 256, 48, 32, 16}));
}

void TestResources::desktopEntryValidates() {
    const QString result =
        run("desktop-file-validate", {source("resources/org.voltmere.Voltmere.desktop")});
    if (result.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    // Compares the whole output, so a mere hint from the validator fails the test even when its
    // exit code is 0.
    QCOMPARE(result.trimmed(), "ok");
}

void TestResources::metainfoValidates() {
    const QString result =
        run("appstreamcli", {"validate", "--no-net", "--pedantic",
                             source("resources/org.voltmere.Voltmere.metainfo.xml")});
    if (result.isEmpty())
        QSKIP("appstreamcli is not installed");
    // Only the beginning is compared, because this tool prints a summary on success too.
    QVERIFY2(result.startsWith("ok"), qPrintable(result));
}

void TestResources::windowsResourceScriptCompiles() {
    // The compiled file goes to a folder that is removed when the test returns, leaving the source
    // tree untouched.
    QTemporaryDir out;
    const QString result = run("x86_64-w64-mingw32-windres",
                               {"--preprocessor=cpp", "--include-dir", source("resources/windows"),
                                "-i", source("resources/windows/voltmere.rc"), "-o",
                                out.filePath("voltmere.res"), "-O", "coff"});
    if (result.isEmpty())
        QSKIP("x86_64-w64-mingw32-windres is not installed");
    QVERIFY2(result.startsWith("ok"), qPrintable(result));
    // A missing file has the size 0 and fails here as well as one that holds too little.
    QVERIFY(QFileInfo(out.filePath("voltmere.res")).size() > 40000);
}

void TestResources::installPutsEverythingInPlace() {
    QTemporaryDir prefix;
    // Installs from the build folder, so the program must have been built before. The prefix given
    // here takes the place of the configured one, and nothing reaches the system. There is no
    // skip: without cmake the result is empty and the next check fails.
    const QString result = run("cmake", {"--install", BINARY_DIR, "--prefix", prefix.path()});
    QVERIFY2(result.startsWith("ok"), qPrintable(result));
    for (const char* file : {"bin/voltmere", "share/applications/org.voltmere.Voltmere.desktop",
                             "share/metainfo/org.voltmere.Voltmere.metainfo.xml",
                             "share/mime/packages/org.voltmere.Voltmere.xml",
                             "share/icons/hicolor/16x16/apps/org.voltmere.Voltmere.png",
                             "share/icons/hicolor/32x32/apps/org.voltmere.Voltmere.png",
                             "share/icons/hicolor/48x48/apps/org.voltmere.Voltmere.png",
                             "share/icons/hicolor/96x96/apps/org.voltmere.Voltmere.png",
                             "share/icons/hicolor/256x256/apps/org.voltmere.Voltmere.png",
                             "share/icons/hicolor/scalable/apps/org.voltmere.Voltmere.svg"})
        QVERIFY2(QFileInfo::exists(prefix.filePath(file)), file);
}

// The desktop takes the installed type in as Debian's trigger does: a board is known by its name's
// ending, shown with the program's icon, and opened by the program, which takes the file's path.
void TestResources::boardFilesOpenInTheProgram() {
    // Makes an install of its own instead of sharing one with the test above, so either can run
    // alone.
    QTemporaryDir prefix;
    const QString installed = run("cmake", {"--install", BINARY_DIR, "--prefix", prefix.path()});
    QVERIFY2(installed.startsWith("ok"), qPrintable(installed));
    const QString mime = prefix.filePath("share/mime");
    // Reads the type's description from the packages folder and writes the globs2 and icons files
    // that are read below.
    const QString result = run("update-mime-database", {"-V", mime});
    if (result.isEmpty())
        QSKIP("update-mime-database (shared-mime-info) is not installed");
    // The tool may print a complaint and still exit with 0, so its words are searched too.
    QVERIFY2(result.startsWith("ok") && !result.contains("Error") && !result.contains("Warning"),
             qPrintable(result));
    // Each line holds a weight, a type and a pattern, with 50 the usual weight. Splitting into
    // lines makes the whole line match and not just a part of one.
    QFile globs(QDir(mime).filePath("globs2"));
    QVERIFY(globs.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(globs.readAll())
                .split(u'\n')
                .contains(QStringLiteral("50:application/x-voltmere-board:*.voltmere")));
    QFile icons(QDir(mime).filePath("icons"));
    QVERIFY(icons.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(icons.readAll())
                .contains(QStringLiteral("application/x-voltmere-board:org.voltmere.Voltmere")));
    // The type named here must be the one found in globs2 above, or the desktop would know the
    // file but not which program opens it. The %f stands for a single file.
    QFile entry(source("resources/org.voltmere.Voltmere.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("MimeType=application/x-voltmere-board;")));
    QVERIFY(lines.contains(QStringLiteral("Exec=voltmere %f")));
}

void TestResources::debianPackageHoldsTheInstall() {
    // Asked for before packaging, because it works out which libraries the package depends on, and
    // the Depends field is checked below.
    if (QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
        QSKIP("dpkg-shlibdeps (dpkg-dev) is not installed");
    QTemporaryDir packages;
    const QString built =
        run("cpack",
            {"-G", "DEB", "--config", QDir(BINARY_DIR).filePath("CPackConfig.cmake"), "-B",
             packages.path()},
            180000);
    QVERIFY2(built.startsWith("ok"), qPrintable(built));
    // The version is written out here and again in the field check below, so both change with the
    // project's version.
    const QString deb = packages.filePath("voltmere_1.0.0_amd64.deb");
    QVERIFY(QFileInfo::exists(deb));
    const QString info = run("dpkg-deb", {"--field", deb, "Package", "Version", "Depends"});
    QVERIFY2(info.contains("Package: voltmere") && info.contains("Version: 1.0.0") &&
                 info.contains("libqt6widgets6"),
             qPrintable(info));
    const QString contents = run("dpkg-deb", {"--contents", deb});
    for (const char* file :
         {"./usr/bin/voltmere", "./usr/share/applications/org.voltmere.Voltmere.desktop",
          "./usr/share/metainfo/org.voltmere.Voltmere.metainfo.xml",
          "./usr/share/mime/packages/org.voltmere.Voltmere.xml",
          "./usr/share/icons/hicolor/scalable/apps/org.voltmere.Voltmere.svg",
          "./usr/share/man/man1/voltmere.1.gz", "./usr/share/doc/voltmere/copyright",
          "./usr/share/doc/voltmere/changelog.gz"})
        QVERIFY2(contents.contains(file), file);
    // Debian's own checks: no error and no warning (notes for information may remain).
    const QString checked = run("lintian", {"--tag-display-limit", "0", deb}, 180000);
    if (checked.isEmpty())
        QSKIP("lintian is not installed");
    // Errors begin with E: and warnings with W: at the start of a line; other lines pass. A
    // display limit of 0 means no limit, so no complaint is held back from this filter.
    const QStringList complaints =
        checked.split(u'\n').filter(QRegularExpression(QStringLiteral("^[EW]: ")));
    QVERIFY2(checked.startsWith("ok") && complaints.isEmpty(), qPrintable(checked));
}

void TestResources::everyFileStatesItsLicence() {
    const QString result = run("reuse", {"--root", SOURCE_DIR, "lint"});
    if (result.isEmpty())
        QSKIP("reuse is not installed");
    QVERIFY2(result.startsWith("ok"), qPrintable(result));
}

void TestResources::oneVersionEverywhere() {
    // The project's version is the metainfo's newest release and the Windows version information.
    const auto read = [](const QString& path) {
        // A file that cannot be opened reads as empty text, so each check on it fails.
        QFile file(source(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString version = QStringLiteral(PROJECT_VERSION);
    // The tag is left open after the version, since further attributes may follow it.
    QVERIFY(read("resources/org.voltmere.Voltmere.metainfo.xml")
                .contains(QString("<release version=\"%1\"").arg(version)));
    const QString rc = read("resources/windows/voltmere.rc");
    // The resource script writes its number as four parts with commas: 1.0.0 becomes 1, 0, 0 and,
    // with the last part added below, FILEVERSION 1, 0, 0, 0. The text form keeps its points and
    // becomes 1.0.0.0.
    QString commas = version;
    commas.replace(u'.', QStringLiteral(", "));
    QVERIFY(rc.contains(QString("FILEVERSION %1, 0").arg(commas)));
    QVERIFY(rc.contains(QString("\"ProductVersion\", \"%1.0\"").arg(version)));
    // A Debian changelog has its newest entry on top, so the file has to begin with the current
    // version.
    QVERIFY(read("resources/debian/changelog").startsWith(QString("voltmere (%1)").arg(version)));
}

// No window is opened here, and QImage works without a GUI application, so these tests need no
// display.
QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
