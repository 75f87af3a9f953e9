// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardFile.h"
#include "Choices.h"
#include "TestRows.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// A board in a file: what one window saves, another opens as it was, in either locale; what is
// no board is refused with where it fails; a save that fails leaves the file before it.
class TestBoardFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row its _data twin adds, so the first test runs four
    // times, and it runs the slots without a twin once.
    void everyPagesInputsComeBackInAFreshHome_data();
    void everyPagesInputsComeBackInAFreshHome();
    void aBoardWrittenByHandOpensAndKeepsWhatItDoesNotKnow();
    void whatIsNoBoardIsRefusedSayingWhere_data();
    void whatIsNoBoardIsRefusedSayingWhere();
    void aSaveThatFailsLeavesTheFileBefore();
};

namespace {

// Fields of every page with what is typed into them, in English; the design page's and the
// conditions' in their fields of the choices.
const std::pair<const char*, const char*> Typed[] = {{"edRp2", "1.5k"},
                                                     {"edRp3", "22k"},
                                                     {"edResult", "4k7"},
                                                     {"EdU1", "2.5"},
                                                     {"EdU2", "-1"},
                                                     {"EdR1", "47k"},
                                                     {"EdR3", "4k7"},
                                                     {"EdR5", "1.2k"},
                                                     {"AidTrimmerR2Value", "2k2"},
                                                     {"DesignU1", "12.5"},
                                                     {"DesignU4", "3.3"},
                                                     {"DesignU3High", "5.2"},
                                                     {"ConditionTemperatureMax", "85"},
                                                     {"ConditionLoad3", "10k"},
                                                     {"Trip1Supply", "4.75"},
                                                     {"TripsHysteresisMin", "0.2"},
                                                     {"TripsOwnR1", "100k"},
                                                     {"TripsOwnR5", "8.2k"},
                                                     {"AdcInputMax", "9.6"},
                                                     {"AdcSampleTime", "2.5"}};

// Picks the page by prefix, and case matters: edRp2 is on the parallel page, EdR1 on the divider.
// A name that matches no prefix falls through to the trips page, so a field of a further page
// needs its own test here.
Page pageOf(const char* field) {
    const QByteArray name(field);
    if (name.startsWith("ed"))
        return Page::Parallel;
    if (name.startsWith("Ed") || name.startsWith("Aid"))
        return Page::Divider;
    if (name.startsWith("Design") || name.startsWith("Condition"))
        return Page::Design;
    if (name.startsWith("Adc"))
        return Page::Adc;
    return Page::Trips;
}

// A file that cannot be opened or holds no JSON object gives an empty object, so the caller's
// comparisons fail on missing values.
QJsonObject jsonOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Every field the user types into, on every page, as "name=text": its number in English form
// when written in the locale's.
QStringList fieldsOf(WindowFixture& f, const QLocale& locale) {
    f.find("TripsOwnR1"); // every page made
    QStringList fields;
    // The search covers the whole window, shown or hidden pages alike. Read-only fields are left
    // out because they are not typed into, and names starting with qt_ belong to line edits that
    // Qt makes inside its own widgets.
    for (const QLineEdit* field : f.window().findChildren<QLineEdit*>()) {
        if (!field->isReadOnly() && !field->objectName().isEmpty() &&
            !field->objectName().startsWith(QLatin1String("qt_")))
            fields << field->objectName() + u'=' + WindowFixture::localized(field->text(), locale);
    }
    // Sorted so that two windows compare equal whatever order their fields are found in.
    fields.sort();
    return fields;
}

// What kept the file from being a board, if anything did.
QString refusal(const std::variant<Board, QString>& read) {
    // An empty string stands for a board that was read, so callers compare with QString() before
    // they take the Board out.
    return std::holds_alternative<QString>(read) ? std::get<QString>(read) : QString();
}

// False on a short write as well as on a failed open. The QFile closes as it leaves scope, so the
// bytes are in the file before the caller opens the path again.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Both locales on each side, so that a decimal comma typed in one window has to come back as a
// point in the other, and the reverse.
void TestBoardFile::everyPagesInputsComeBackInAFreshHome_data() {
    QTest::addColumn<QLocale>("saved");
    QTest::addColumn<QLocale>("opened");
    addRow("English to English", WindowFixture::english(), WindowFixture::english());
    addRow("German to English", WindowFixture::german(), WindowFixture::english());
    addRow("English to German", WindowFixture::english(), WindowFixture::german());
    addRow("German to German", WindowFixture::german(), WindowFixture::german());
}

// Fills a window in the one locale, saves its workbook, wipes the settings, restarts in the other
// locale and opens the file there. Texts are compared through fieldsOf, while the radio button,
// the lists and the check box need checks of their own.
void TestBoardFile::everyPagesInputsComeBackInAFreshHome() {
    QFETCH(QLocale, saved);
    QFETCH(QLocale, opened);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("board.voltmere"));
    WindowFixture f(saved);
    f.window().showPage(Page::Parallel);
    f.click("RaBuR1");
    // The second trip first: its fields take keys only while it is wanted.
    f.window().showPage(Page::Trips);
    // A list's choice is no line edit, so fieldsOf does not see it; it is checked by itself after
    // the reopening.
    f.find<QComboBox>("Trip1Tap")->setCurrentText(QStringLiteral("U3"));
    f.find<QCheckBox>("Trip2Wanted")->setChecked(true);
    for (const auto& [name, text] : Typed) {
        f.window().showPage(pageOf(name));
        f.retype(name, WindowFixture::localized(QString::fromLatin1(text), saved));
    }
    // save returns an empty string on success and the fault otherwise. The other two members of
    // the Board stay empty, as this test is about the window's inputs.
    QCOMPARE(boardfile::save(Board{f.window().workbook(), {}, {}}, path), QString());
    const QStringList before = fieldsOf(f, saved);
    // A field nobody filled must be in the list as an empty text, or the comparison at the end
    // could not tell that it came back empty.
    QVERIFY(before.contains(QStringLiteral("DesignU3Low=")));

    // Numbers with a point, resistors as typed, whatever the locale.
    const QJsonObject pages = jsonOf(path).value(QStringLiteral("pages")).toObject();
    // EdU1 was typed as 2.5 in the English window and with a comma in the German one, and the file
    // must hold "2.5" for both. The resistor 4k7 stays as typed and is not turned into 4700.
    const QJsonObject divider = pages.value(QStringLiteral("divider")).toObject();
    QCOMPARE(divider.value(QStringLiteral("U1")).toString(), QStringLiteral("2.5"));
    QCOMPARE(divider.value(QStringLiteral("R3")).toString(), QStringLiteral("4k7"));
    QCOMPARE(divider.value(QStringLiteral("trimmerR2")).toString(), QStringLiteral("2k2"));
    QCOMPARE(pages.value(QStringLiteral("parallel")).toObject().value(QStringLiteral("R2")),
             QStringLiteral("1.5k"));

    // Without this the new window could take its inputs from remembered settings, and the test
    // would pass without the file. The default locale is set before the restart so that the new
    // window starts in it.
    userSettings().clear();
    QLocale::setDefault(opened);
    f.restart();
    const auto board = boardfile::open(path);
    // Checked before std::get, which throws when the variant holds the other alternative; a failed
    // QCOMPARE leaves the test here.
    QCOMPARE(refusal(board), QString());
    f.window().openInputs(std::get<Board>(board).work);
    for (const auto& [name, text] : Typed)
        QCOMPARE(f.text(name), WindowFixture::localized(QString::fromLatin1(text), opened));
    QVERIFY(f.find<QRadioButton>("RaBuR1")->isChecked());
    QCOMPARE(f.find<QComboBox>("Trip1Tap")->currentText(), QStringLiteral("U3"));
    QVERIFY(f.find<QCheckBox>("Trip2Wanted")->isChecked());
    // The fields not typed into too, not as a fresh home's defaults: every field as it was.
    QCOMPARE(fieldsOf(f, opened), before);
}

// Keys of a later program, at the top, in a page and in a kept design, outlive a save of this one.
void TestBoardFile::aBoardWrittenByHandOpensAndKeepsWhatItDoesNotKnow() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hand.voltmere"));
    // U2, R2, R3 and R4 are absent on purpose, as in a file somebody wrote with just the values
    // they care about. The keys author, note and colour are the unknown ones.
    QVERIFY(writeFile(path, R"({
        "format": "voltmere-board", "version": 1, "author": "Ada",
        "pages": {"divider": {"U1": "24", "R1": "100k", "R5": "4k7", "note": "rev B"}},
        "kept": [{"name": "FB 3V3", "page": "divider", "row": 2, "colour": "red",
                  "inputs": {"U1": "5", "R1": "1M", "R5": "330k"}}],
        "lists": {"Drawer": ["4700", "10000", "0.47"]}
    })"));
    WindowFixture f;
    auto opened = boardfile::open(path);
    QCOMPARE(refusal(opened), QString());
    Board board = std::get<Board>(std::move(opened));
    QCOMPARE(board.kept.size(), std::size_t(1));
    QCOMPARE(board.kept[0].name, QStringLiteral("FB 3V3"));
    QCOMPARE(board.kept[0].row, 2);
    // The divider's inputs are kept by position, and R5 is at index 6.
    QCOMPARE(board.kept[0].inputs.divider[6], QStringLiteral("330k"));
    f.window().openInputs(board.work);
    QCOMPARE(f.text("EdU1"), QStringLiteral("24"));
    QCOMPARE(f.text("EdR5"), QStringLiteral("4k7"));
    // A resistor the file does not mention leaves its field empty instead of filling in a default.
    QCOMPARE(f.text("EdR3"), QString());
    // openInputs also hands the board's lists to the window's choices, where they can be picked by
    // name.
    QVERIFY(f.window().choices().listNames().contains(QStringLiteral("Drawer")));
    QCOMPARE(f.window().choices().listValues(QStringLiteral("Drawer")).size(), std::size_t(3));

    f.retype("EdR1", "120k");
    // Only the work is replaced, in the same Board that was read. A Board built afresh from the
    // workbook would lose the kept design.
    board.work = f.window().workbook();
    board.work.lists = {
        {QStringLiteral("Drawer"), f.window().choices().listValues(QStringLiteral("Drawer"))}};
    QCOMPARE(boardfile::save(board, path), QString());
    const QJsonObject saved = jsonOf(path);
    QCOMPARE(saved.value(QStringLiteral("author")).toString(), QStringLiteral("Ada"));
    const QJsonObject divider =
        saved.value(QStringLiteral("pages")).toObject().value(QStringLiteral("divider")).toObject();
    // The unknown key has to survive in the very page whose R1 was changed, so a page cannot
    // simply be written anew from its known fields.
    QCOMPARE(divider.value(QStringLiteral("note")).toString(), QStringLiteral("rev B"));
    QCOMPARE(divider.value(QStringLiteral("R1")).toString(), QStringLiteral("120k"));
    const QJsonObject kept = saved.value(QStringLiteral("kept")).toArray().at(0).toObject();
    QCOMPARE(kept.value(QStringLiteral("colour")).toString(), QStringLiteral("red"));
    QCOMPARE(kept.value(QStringLiteral("row")).toInt(), 2);
    // The list went through the window's choices and back, and must still read as in the file:
    // same order, plain digits, a decimal point.
    QCOMPARE(saved.value(QStringLiteral("lists")).toObject().value(QStringLiteral("Drawer")),
             QJsonArray({QStringLiteral("4700"), QStringLiteral("10000"), QStringLiteral("0.47")}));
}

void TestBoardFile::whatIsNoBoardIsRefusedSayingWhere_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // Puts a valid format and version before the given members and closes the outer brace, so that
    // a refusal comes from the members under test.
    const auto board = [](const char* rest) {
        return QByteArray(R"({"format": "voltmere-board", "version": 1, )") + rest + '}';
    };
    addRow("not JSON", QByteArray("R1 = 4k7"), QStringLiteral("not JSON: "));
    // The 12 bytes chopped off are "R1": "4k7" and the closing brace, which leaves three braces
    // open. What the parser says after the colon is not compared.
    addRow("cut short", board(R"("pages": {"divider": {"R1": "4k7")").chopped(12),
           QStringLiteral("not JSON: "));
    addRow("JSON, no board", QByteArray(R"({"name": "FB 3V3"})"),
           QStringLiteral("not a Voltmere board: no \"format\": \"voltmere-board\""));
    addRow("a list, no board", QByteArray("[1, 2]"),
           QStringLiteral("not a Voltmere board: no \"format\": \"voltmere-board\""));
    addRow("no version", QByteArray(R"({"format": "voltmere-board"})"),
           QStringLiteral("\"version\" is no version number"));
    // Version 1 is the highest that is read; the message names both the file's version and that
    // limit.
    addRow("a later version", QByteArray(R"({"format": "voltmere-board", "version": 2})"),
           QStringLiteral("\"version\": 2 is a later board than this Voltmere reads (1)"));
    addRow("two unit letters", board(R"("pages": {"divider": {"R3": "4k7k"}})"),
           QStringLiteral("\"divider.R3\": \"4k7k\" is no resistance"));
    addRow("a lone letter", board(R"("pages": {"parallel": {"Rx": "k"}})"),
           QStringLiteral("\"parallel.Rx\": \"k\" is no resistance"));
    addRow("a voltage with its unit", board(R"("pages": {"design": {"U1": "12V"}})"),
           QStringLiteral("\"design.U1\": \"12V\" is no number"));
    // 4700 would be a fine resistance, but inputs are stored as texts, so a bare JSON number is
    // refused by its type.
    addRow("a number for a text", board(R"("pages": {"divider": {"R1": 4700}})"),
           QStringLiteral("\"divider.R1\" is no text"));
    addRow("no tap", board(R"("pages": {"trips": {"trip1Tap": "U5"}})"),
           QStringLiteral("\"trips.trip1Tap\": \"U5\" is no tap (U3 or U4)"));
    addRow("pages no object", board(R"("pages": [])"), QStringLiteral("\"pages\" is no object"));
    addRow("a kept design of no page",
           board(R"("kept": [{"name": "x", "page": "info", "inputs": {}}])"),
           QStringLiteral("\"kept[0].page\": \"info\" is no page a design is kept of"));
    // The path leads through the kept design's index and its inputs, so a bad value can be found
    // among several designs.
    addRow("a kept design's field",
           board(R"("kept": [{"name": "x", "page": "trips", "inputs": {"R5": "1k1k"}}])"),
           QStringLiteral("\"kept[0].inputs.R5\": \"1k1k\" is no resistance"));
    // Indexes count from zero: 4700 at [0] passes and abc at [1] is named.
    addRow("a list's value", board(R"("lists": {"Drawer": ["4700", "abc"]})"),
           QStringLiteral("\"lists.Drawer[1]\": \"abc\" is no resistance"));
    // The 1,048,576 spaces go in right after the opening brace, where JSON allows them. The
    // content stays a valid board, so its size is the one reason to refuse it.
    addRow("over 1 MB", board(R"("pages": {})").insert(1, QByteArray(1024 * 1024, ' ')),
           QStringLiteral("is over 1 MB, larger than any board"));
}

void TestBoardFile::whatIsNoBoardIsRefusedSayingWhere() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.voltmere"));
    QVERIFY(writeFile(path, file));
    const auto read = boardfile::open(path);
    // Compared by its beginning, since the JSON rows give just the fixed part of their message.
    QVERIFY2(refusal(read).startsWith(message), qPrintable(refusal(read)));
    // Every text starts with an empty one, so a row with an empty message would otherwise pass
    // even for a file that was accepted.
    QVERIFY(!refusal(read).isEmpty());
}

// A write cut off by the file size limit, as a full disk cuts one off.
void TestBoardFile::aSaveThatFailsLeavesTheFileBefore() {
#ifdef Q_OS_UNIX
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("board.voltmere"));
    Board board;
    board.work.divider[0] = QStringLiteral("12");
    QCOMPARE(boardfile::save(board, path), QString());
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    // A different value, so that a file replaced after all would no longer match the old bytes.
    board.work.divider[0] = QStringLiteral("24");
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that save can report, so it has to be set before the limit is
    // lowered.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    // Just the soft limit goes down, to 64 bytes, less than a saved board takes. The hard limit
    // stays, which lets an ordinary process raise the soft one again.
    limit.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString fault = boardfile::save(board, path);
    // Put back before any check, because a failing check returns at once and would leave the limit
    // on whatever the process writes next.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(!fault.isEmpty());
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), old);
    // The board is the one file in the folder, so the failed save left no partly written file
    // beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("board.voltmere")});
#else
    QSKIP("the file size limit is a Unix one");
#endif
}

QTEST_MAIN(TestBoardFile)
#include "tst_boardfile.moc"
