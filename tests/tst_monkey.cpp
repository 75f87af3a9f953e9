// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueText.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>
#include <cmath>

// Random typing, pasting and clicking on the real window, from a seed. After every action the
// resistor fields hold only what their handler leaves, and the divider's results agree with a
// recomputation from the field texts.
//   VOLTMERE_MONKEY_ACTIONS  how many actions (20000)
//   VOLTMERE_MONKEY_SEED     the seed (a fixed one, so that a failure repeats)
class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    // The whole run is one test function, so a single function timeout, raised in main, covers all
    // the actions, and the first failed check ends it.
    void randomActionsKeepTheWindowConsistent();
};

namespace {

// The fields whose text and colour unitColorProblem checks after every action, including actions
// that did not touch them.
const char* const Resistors[] = {"edRp1", "edRp2", "edRp3", "edRp4", "EdR1",
                                 "EdR2",  "EdR3",  "EdR4",  "EdR5"};
// The texts the divider's results are recomputed from. A change in one of these is what makes an
// action worth a comparison.
const char* const DividerInputs[] = {"EdU1", "EdU2", "EdR1", "EdR2", "EdR3", "EdR4", "EdR5"};
// Typing, deleting, pasting and undoing pick from these with equal chance. Result fields such as
// EdU3 and edRy are among them, so their texts can be overwritten as well.
const char* const Fields[] = {"edRp1",
                              "edRp2",
                              "edRp3",
                              "edRp4",
                              "edResult",
                              "edRy",
                              "Edit1",
                              "EdR1",
                              "EdR2",
                              "EdR3",
                              "EdR4",
                              "EdR5",
                              "EdU1",
                              "EdU2",
                              "EdU3",
                              "EdU4",
                              "EdUGes",
                              "EdIquerMin",
                              "EdIquerMax",
                              "edR1Helper",
                              "edR5Helper",
                              "DesignU1",
                              "DesignU2",
                              "DesignU3",
                              "DesignU4",
                              "DesignCurrentMin",
                              "DesignCurrentMax"};
// Each name must lead pageOf to the page that holds the button, since that page is shown before
// the click.
const char* const Buttons[] = {"BuSumme", "SpeedButton1", "SpeedButton2", "RaBuResult", "RaBuR1",
                               "Button1", "AidR1Nearest", "AidR5Nearest", "DesignUse"};
// The characters beyond ASCII each fit in one QChar, so picking by index never splits one. The
// space stands twice and is drawn twice as often.
const QString Characters =
    QString::fromUtf8("0123456789kKmMrR+-.,  eEabxyzVv\u03a9\u00b5\u20ac\u00e4"
                      "\u00df\u00a0\u2212");

// Sorts controls by the spelling of their names, and case matters: edRp1 is on the parallel page,
// EdR1 and edR1Helper on the divider. A name that matches nothing counts as divider, so a new
// parallel control with another kind of name has to be added here.
const char* pageOf(const char* control) {
    const QByteArray name(control);
    if (name.startsWith("Design"))
        return "design";
    const bool parallel = name.startsWith("edRp") || name == "edResult" || name == "edRy" ||
                          name == "Edit1" || name == "BuSumme" || name.startsWith("RaBu") ||
                          name == "Button1";
    return parallel ? "parallel" : "divider";
}

// An unset variable or one that is no whole number gives the fallback. A 0 is a number and is
// passed on as it is.
int envOr(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The upper bound of bounded() is exclusive, hence the + 1: a maximum of 8 gives 0 to 8
// characters, so the text may be empty.
QString randomText(QRandomGenerator& random, int maximumLength) {
    QString text;
    const int length = random.bounded(maximumLength + 1);
    for (int i = 0; i < length; ++i)
        text += Characters[random.bounded(Characters.size())];
    return text;
}

// Returns an empty string if the field is in order, otherwise the words for the failure message.
// The colour is worked out from the text alone, so it does not matter which action led there.
QString unitColorProblem(const WindowFixture& f, const char* name) {
    const QString text = f.text(name);
    if (!WindowFixture::isCleanResistorText(text))
        return QString("%1 holds %2").arg(name, text);
    if (text.isEmpty()) // an emptied field keeps its last colour
        return {};
    // The first unit letter decides: with a k before an M the loop stops at the k. Without either
    // letter the base colour stays, unless the text reads as no value, which overrides all of
    // this.
    QColor expected = QApplication::palette().color(QPalette::Base);
    for (const QChar c : text) {
        if (c == u'k' || c == u'K') {
            expected = QColor(166, 202, 240);
            break;
        }
        if (c == u'm' || c == u'M') {
            expected = QColor(255, 255, 0);
            break;
        }
    }
    // A text that stands for no value is marked, whatever its letters.
    if (!valuetext::ReadsAsResistor(text.toStdU16String()))
        expected = QColor(255, 0, 255);
    return f.color(name) == expected ? QString()
                                     : QString("%1 (%2) has the wrong colour").arg(name, text);
}

std::u16string u(const QString& text) {
    return text.toStdU16String();
}

// The divider's results recomputed from the inputs, as the user's settings write them.
QStringList recomputed(const WindowFixture& f) {
    using namespace valuetext;
    // The window under test is built without a locale, and these separators have to match the ones
    // it then writes, since texts are compared, not numbers.
    const NumberSettings english{u'.', u','};
    const Value U1 = GetFloat(u(f.text("EdU1")));
    const Value U2 = GetFloat(u(f.text("EdU2")));
    Value sum = 0;
    for (const char* name : {"EdR1", "EdR2", "EdR3", "EdR4", "EdR5"})
        sum += GetR(u(f.text(name)));
    const Value R3 = GetR(u(f.text("EdR3")));
    const Value R4 = GetR(u(f.text("EdR4")));
    const Value R5 = GetR(u(f.text("EdR5")));
    // With 24 and 0 volts over five times 1k, this is 24 / 5000 = 0.0048. The taps then are 3000 *
    // 0.0048 = 14.40 and 2000 * 0.0048 = 9.60.
    const Value Iquer = (U1 - U2) / sum;
    const QString current = QString::fromStdU16String(ExponentForm(Iquer, english));
    // The order must be that of shown(), as the lists are compared entry by entry. The current
    // stands twice because the minimum and maximum fields are expected to agree. The last entry
    // adds magnitudes, so 24 and 12 volts give 36.00, not their difference.
    return {current, current,
            QString::fromStdU16String(FixedForm((R3 + R4 + R5) * Iquer, 2, english)),
            QString::fromStdU16String(FixedForm((R4 + R5) * Iquer, 2, english)),
            QString::fromStdU16String(FixedForm(magnitude(U1) + magnitude(U2), 2, english))};
}

// The result fields in the order in which recomputed() returns its values.
QStringList shown(const WindowFixture& f) {
    QStringList texts;
    for (const char* name : {"EdIquerMin", "EdIquerMax", "EdU3", "EdU4", "EdUGes"})
        texts << f.text(name);
    return texts;
}

QStringList inputsOf(const WindowFixture& f) {
    QStringList texts;
    for (const char* name : DividerInputs)
        texts << f.text(name);
    return texts;
}

} // namespace

// Each round notes the inputs, performs one random action, lets posted events run, and then checks
// faults, colours and the divider, in that order. The window is never reset, so a failure may
// depend on many earlier steps, which the seed brings back.
void TestMonkey::randomActionsKeepTheWindowConsistent() {
    const int actions = envOr("VOLTMERE_MONKEY_ACTIONS", 20000);
    const auto seed = static_cast<quint32>(envOr("VOLTMERE_MONKEY_SEED", 20261215));
    // Every choice is drawn from this one generator. Adding, removing or reordering a draw makes
    // an old seed play a different sequence.
    QRandomGenerator random(seed);
    WindowFixture f;
    f.showPage("design"); // made when first shown; from here on its controls can be found
    // Division by zero, invalid operation and overflow are faults that random numbers can provoke,
    // for instance with resistors that add up to zero. Any other message fails the test.
    const QStringList knownFaults{"Gleitkommadivision durch Null.",
                                  "Ungültige Gleitkommaoperation.", "Gleitkommaüberlauf."};
    QStringList log;
    int recomputations = 0;
    for (int action = 0; action < actions; ++action) {
        const QStringList inputsBefore = inputsOf(f);
        // Out of 100: below 62 types a character, 62 to 66 is Backspace, 67 to 71 Delete, 72 to 76
        // paste, 77 to 79 undo, 80 to 94 a button, and the rest shows a page.
        const int kind = random.bounded(100);
        const char* const name = Fields[random.bounded(int(std::size(Fields)))];
        QLineEdit* const field = f.find(name);
        QString step;
        if (kind < 80) {
            // The page comes first, because a field on a hidden page cannot take the keyboard
            // focus.
            f.showPage(pageOf(name));
            field->setFocus();
            // The cursor can also stand behind the last character: a text of three characters has
            // four positions.
            field->setCursorPosition(random.bounded(field->text().size() + 1));
            if (kind < 62) {
                const QChar c = Characters[random.bounded(Characters.size())];
                // Written before the key is sent, since the key moves the cursor.
                step = QString("type '%1' at %2 into %3")
                           .arg(c)
                           .arg(field->cursorPosition())
                           .arg(name);
                // keyClick takes a plain char, which a euro or minus sign does not fit, so those
                // are sent as the text of an unknown key.
                if (c.unicode() < 0x80)
                    QTest::keyClick(field, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            } else if (kind < 72) {
                const Qt::Key key = kind < 67 ? Qt::Key_Backspace : Qt::Key_Delete;
                step = QString("%1 at %2 in %3")
                           .arg(key == Qt::Key_Delete ? "Delete" : "Backspace")
                           .arg(field->cursorPosition())
                           .arg(name);
                QTest::keyClick(field, key);
            } else if (kind < 77) {
                const QString pasted = randomText(random, 8);
                step = QString("paste '%1' over all of %2").arg(pasted, name);
                // Going through the clipboard and the key sequences uses the field's own paste
                // handling. Selecting all first makes the paste replace the old text.
                QApplication::clipboard()->setText(pasted);
                QTest::keySequence(field, QKeySequence::SelectAll);
                QTest::keySequence(field, QKeySequence::Paste);
            } else {
                step = QString("undo in %1").arg(name);
                QTest::keySequence(field, QKeySequence::Undo);
            }
        } else if (kind < 95) {
            const char* const button = Buttons[random.bounded(int(std::size(Buttons)))];
            const QByteArray name(button);
            f.showPage(pageOf(button));
            step = QString("click %1").arg(button);
            f.click(button);
        } else {
            const char* const page = PageEntries[static_cast<std::size_t>(random.bounded(4))].name;
            step = QString("show page %1").arg(page);
            f.showPage(page);
        }
        // A user's actions are events of their own: what they posted runs before the next one.
        QCoreApplication::processEvents();
        log << step;
        if (log.size() > 12)
            log.removeFirst();
        const auto context = [&] {
            return QString("seed %1, action %2; last steps:\n  %3")
                .arg(seed)
                .arg(action)
                .arg(log.join("\n  "));
        };

        // The list serves twice: each fault must be a known one, and an action with a fault is
        // left out of the divider comparison below.
        const QStringList faults = f.takeFaults();
        for (const QString& fault : faults)
            QVERIFY2(knownFaults.contains(fault), qPrintable(fault + "\n" + context()));
        for (const char* resistor : Resistors) {
            const QString problem = unitColorProblem(f, resistor);
            QVERIFY2(problem.isEmpty(), qPrintable(problem + "\n" + context()));
        }
        const QStringList inputs = inputsOf(f);
        // Results are compared only where new ones are due. An emptied input leaves the old
        // results standing, and typing in a result field such as EdU3 need not change an input.
        // QString() equals any empty text, so contains() finds an emptied field.
        if (inputs != inputsBefore && !inputs.contains(QString()) && faults.isEmpty()) {
            ++recomputations;
            const QStringList actual = shown(f);
            const QStringList expected = recomputed(f);
            QVERIFY2(actual == expected,
                     qPrintable(QString("shown %1, recomputed %2\n%3")
                                    .arg(actual.join(" | "), expected.join(" | "), context())));
        }
    }
    qInfo("%d actions from seed %u; the divider checked against a recomputation %d times", actions,
          seed, recomputations);
    // Guards against a run that passes because it hardly compared anything: 20000 actions need
    // more than 400 comparisons.
    QVERIFY(recomputations > actions / 50);
}

// Written out instead of QTEST_MAIN so that the timeout is in the environment before qExec runs.
// The value is in milliseconds, 20 minutes.
int main(int argc, char** argv) {
    // The actions take minutes, and under the sanitizers or Wine more than the five Qt Test gives
    // a test function; one set outside still counts.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    QApplication app(argc, argv);
    TestMonkey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_monkey.moc"
