// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardFile.h"

#include "ValueText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <optional>

using valuetext::Value;

namespace {

// What a field holds, which decides what reads as a value in it.
enum class Kind {
    Resistance, // engineers' notation, as a resistor field keeps it: 4k7, 1.5k
    Number,     // a plain number: 3.3
    Tap,        // U3 or U4
    Tick,       // "1" ticked, "" not
    Text,       // a name, as its list shows it
};

// One row of a page's table: the key in the file, what its text must read as, and where the text
// lives in a workbook. Reading, writing, listing and copying all go through these rows, so a text
// field added here is covered by all four.
struct Field {
    // The key is unique within its page only: R1 stands on three pages, each with a slot of its
    // own.
    const char* key;
    Kind kind;
    // A plain function pointer, so a lambda given here must capture nothing. It takes a workbook
    // that can be changed, which is why code holding a const one copies it before asking for a
    // slot.
    QString& (*slot)(Workbook&);
};

// The choice is a template argument, not a parameter, so that each one gives a function of its own
// whose address fits Field::slot.
template <ChoiceText which> QString& textSlot(Workbook& work) {
    return work.text(which);
}

// A field whose text is one of the choices' texts.
template <ChoiceText which> Field textField(const char* key, Kind kind) {
    return {key, kind, &textSlot<which>};
}

// The name serves twice: as the page's key under "pages" in the file, and as the "page" a kept
// design names. Changing one would leave boards already saved with a page that is not found.
struct PageForm {
    const char* name;
    std::vector<Field> fields;
};

// Every page's fields, under their names on the page. The conditions are kept on the design page,
// as the window keeps them.
const std::array<PageForm, 5>& pageForms() {
    // Built on the first call and kept until the program ends, so the pointers formOf gives out
    // stay valid. The order of the fields is the order in which filledFields lists them and in
    // which readPage checks them, and so decides which of two faults on a page is told.
    static const std::array<PageForm, 5> forms{{
        {"parallel",
         {{"R1", Kind::Resistance, [](Workbook& w) -> QString& { return w.parallel[0]; }},
          {"R2", Kind::Resistance, [](Workbook& w) -> QString& { return w.parallel[1]; }},
          {"R3", Kind::Resistance, [](Workbook& w) -> QString& { return w.parallel[2]; }},
          {"Rx", Kind::Resistance, [](Workbook& w) -> QString& { return w.parallel[3]; }},
          {"Rresult", Kind::Resistance, [](Workbook& w) -> QString& { return w.parallel[4]; }}}},
        {"divider",
         {{"U1", Kind::Number, [](Workbook& w) -> QString& { return w.divider[0]; }},
          {"U2", Kind::Number, [](Workbook& w) -> QString& { return w.divider[1]; }},
          {"R1", Kind::Resistance, [](Workbook& w) -> QString& { return w.divider[2]; }},
          {"R2", Kind::Resistance, [](Workbook& w) -> QString& { return w.divider[3]; }},
          {"R3", Kind::Resistance, [](Workbook& w) -> QString& { return w.divider[4]; }},
          {"R4", Kind::Resistance, [](Workbook& w) -> QString& { return w.divider[5]; }},
          {"R5", Kind::Resistance, [](Workbook& w) -> QString& { return w.divider[6]; }},
          {"trimmerR2", Kind::Resistance, [](Workbook& w) -> QString& { return w.trimmers[0]; }},
          {"trimmerR4", Kind::Resistance, [](Workbook& w) -> QString& { return w.trimmers[1]; }}}},
        {"design",
         {textField<ChoiceText::GoalU1>("U1", Kind::Number),
          textField<ChoiceText::GoalU2>("U2", Kind::Number),
          textField<ChoiceText::GoalU3>("U3", Kind::Number),
          textField<ChoiceText::GoalU4>("U4", Kind::Number),
          textField<ChoiceText::GoalCurrentMin>("currentMin", Kind::Number),
          textField<ChoiceText::GoalCurrentMax>("currentMax", Kind::Number),
          textField<ChoiceText::GoalU3Low>("U3low", Kind::Number),
          textField<ChoiceText::GoalU3High>("U3high", Kind::Number),
          textField<ChoiceText::GoalU4Low>("U4low", Kind::Number),
          textField<ChoiceText::GoalU4High>("U4high", Kind::Number),
          textField<ChoiceText::TemperatureMin>("temperatureMin", Kind::Number),
          textField<ChoiceText::TemperatureMax>("temperatureMax", Kind::Number),
          textField<ChoiceText::Load3>("load3", Kind::Resistance),
          textField<ChoiceText::Load3CurrentMin>("load3CurrentMin", Kind::Number),
          textField<ChoiceText::Load3CurrentMax>("load3CurrentMax", Kind::Number),
          textField<ChoiceText::Load4>("load4", Kind::Resistance),
          textField<ChoiceText::Load4CurrentMin>("load4CurrentMin", Kind::Number),
          textField<ChoiceText::Load4CurrentMax>("load4CurrentMax", Kind::Number)}},
        {"trips",
         {textField<ChoiceText::TripsStart>("start", Kind::Text),
          textField<ChoiceText::Trip1Tap>("trip1Tap", Kind::Tap),
          textField<ChoiceText::Trip1Supply>("trip1Supply", Kind::Number),
          textField<ChoiceText::Trip1Reference>("trip1Reference", Kind::Number),
          textField<ChoiceText::Trip1Tolerance>("trip1Tolerance", Kind::Number),
          textField<ChoiceText::Trip1Pin3Min>("trip1Pin3Min", Kind::Number),
          textField<ChoiceText::Trip1Pin3Max>("trip1Pin3Max", Kind::Number),
          textField<ChoiceText::Trip1Pin4Min>("trip1Pin4Min", Kind::Number),
          textField<ChoiceText::Trip1Pin4Max>("trip1Pin4Max", Kind::Number),
          textField<ChoiceText::Trip1Low>("trip1Low", Kind::Number),
          textField<ChoiceText::Trip1High>("trip1High", Kind::Number),
          textField<ChoiceText::Trip2Wanted>("trip2Wanted", Kind::Tick),
          textField<ChoiceText::Trip2Tap>("trip2Tap", Kind::Tap),
          textField<ChoiceText::Trip2Supply>("trip2Supply", Kind::Number),
          textField<ChoiceText::Trip2Reference>("trip2Reference", Kind::Number),
          textField<ChoiceText::Trip2Tolerance>("trip2Tolerance", Kind::Number),
          textField<ChoiceText::Trip2Pin3Min>("trip2Pin3Min", Kind::Number),
          textField<ChoiceText::Trip2Pin3Max>("trip2Pin3Max", Kind::Number),
          textField<ChoiceText::Trip2Pin4Min>("trip2Pin4Min", Kind::Number),
          textField<ChoiceText::Trip2Pin4Max>("trip2Pin4Max", Kind::Number),
          textField<ChoiceText::Trip2Low>("trip2Low", Kind::Number),
          textField<ChoiceText::Trip2High>("trip2High", Kind::Number),
          textField<ChoiceText::TripsPin3>("pin3", Kind::Number),
          textField<ChoiceText::TripsPin4>("pin4", Kind::Number),
          textField<ChoiceText::TripsCurrentMin>("currentMin", Kind::Number),
          textField<ChoiceText::TripsCurrentMax>("currentMax", Kind::Number),
          textField<ChoiceText::TripsHysteresisMin>("hysteresisMin", Kind::Number),
          textField<ChoiceText::TripsHysteresisMax>("hysteresisMax", Kind::Number),
          textField<ChoiceText::TripsSupplyMax>("supplyMax", Kind::Number),
          textField<ChoiceText::TripsTapMax>("tapMax", Kind::Number),
          {"R1", Kind::Resistance, [](Workbook& w) -> QString& { return w.ownResistors[0]; }},
          {"R3", Kind::Resistance, [](Workbook& w) -> QString& { return w.ownResistors[1]; }},
          {"R5", Kind::Resistance, [](Workbook& w) -> QString& { return w.ownResistors[2]; }}}},
        {"adc",
         {textField<ChoiceText::AdcStart>("start", Kind::Text),
          textField<ChoiceText::AdcInputMin>("inputMin", Kind::Number),
          textField<ChoiceText::AdcInputMax>("inputMax", Kind::Number),
          textField<ChoiceText::AdcFullScale>("fullScale", Kind::Number),
          textField<ChoiceText::AdcFullScaleTolerance>("fullScaleTolerance", Kind::Number),
          textField<ChoiceText::AdcFullScaleLow>("fullScaleLow", Kind::Number),
          textField<ChoiceText::AdcFullScaleHigh>("fullScaleHigh", Kind::Number),
          textField<ChoiceText::AdcBits>("bits", Kind::Number),
          textField<ChoiceText::AdcLeakageMin>("leakageMin", Kind::Number),
          textField<ChoiceText::AdcLeakageMax>("leakageMax", Kind::Number),
          textField<ChoiceText::AdcInputResistance>("inputResistance", Kind::Number),
          textField<ChoiceText::AdcSampleCapacitance>("sampleCapacitance", Kind::Number),
          textField<ChoiceText::AdcSwitchResistance>("switchResistance", Kind::Number),
          textField<ChoiceText::AdcSampleTime>("sampleTime", Kind::Number),
          textField<ChoiceText::AdcFilter>("filter", Kind::Number),
          textField<ChoiceText::AdcCurrentMin>("currentMin", Kind::Number),
          textField<ChoiceText::AdcCurrentMax>("currentMax", Kind::Number)}},
    }};
    return forms;
}

// The name must match exactly, case included. An unknown or empty one gives nullptr, which callers
// use as the test for a page that designs can be kept of.
const PageForm* formOf(const QString& page) {
    const auto& forms = pageForms();
    const auto found = std::ranges::find_if(
        forms, [&](const PageForm& form) { return page == QLatin1String(form.name); });
    return found == forms.end() ? nullptr : &*found;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The kinds whose decimal mark is changed between the file and the window. Names are left out of
// it, so a comma within one survives saving and reading.
bool holdsNumber(Kind kind) {
    return kind == Kind::Resistance || kind == Kind::Number;
}

// The text as the file keeps it: a number with a point.
QString keptForm(QString text, Kind kind) {
    // For example "3,3" is kept as "3.3", while "3.3" and "4k7" go through unchanged. The text is
    // a copy, so the replacement in place does not touch the workbook.
    return holdsNumber(kind) ? text.replace(u',', u'.') : text;
}

// Why the text is no value of the kind, or nothing when it is one; an empty field holds none.
std::optional<QString> fault(const QString& text, Kind kind) {
    // The valuetext functions are given UTF-16 standard strings, so the text is converted once for
    // both kinds that need it.
    const std::u16string plain = text.toStdU16String();
    switch (kind) {
    case Kind::Resistance:
        // Cleaning must leave the text as it was: one that would only read after being tidied is
        // refused, not quietly corrected.
        if (text.isEmpty() ||
            (valuetext::CleanValueText(plain) == plain && valuetext::ReadsAsResistor(plain)))
            return std::nullopt;
        return QStringLiteral("is no resistance");
    case Kind::Number:
        // Only whether it reads matters here; the number itself is dropped, and the field keeps
        // the text as it was written.
        if (text.isEmpty() || valuetext::ReadTypedNumber(plain))
            return std::nullopt;
        return QStringLiteral("is no number");
    case Kind::Tap:
        if (text == u"U3" || text == u"U4")
            return std::nullopt;
        return QStringLiteral("is no tap (U3 or U4)");
    case Kind::Tick:
        if (text.isEmpty() || text == u"1")
            return std::nullopt;
        return QStringLiteral("is no tick (\"1\" or \"\")");
    case Kind::Text:
        // Any text passes, since nothing here knows the list the name comes from.
        return std::nullopt;
    }
    // Each kind returns within the switch; this serves only a value outside the enumeration, and
    // keeps every path returning.
    return std::nullopt;
}

// A later write of the same keys over what was read: what the program does not know is kept.
QJsonObject merged(QJsonObject read, const QJsonObject& fresh) {
    // Fresh values win, and keys missing from fresh stay. Objects on both sides are merged in
    // depth; anything else, arrays included, is replaced whole. For example
    // {"a":1,"p":{"x":1,"y":2}} with {"p":{"x":5}} over it gives {"a":1,"p":{"x":5,"y":2}}. So a
    // key cannot be removed by leaving it out of fresh.
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        if (it->isObject() && read.value(it.key()).isObject())
            read[it.key()] = merged(read.value(it.key()).toObject(), it->toObject());
        else
            read[it.key()] = *it;
    }
    return read;
}

// The slots are the workbook's own, to read and to write: the page is written from a copy.
QJsonObject pageObject(const PageForm& form, Workbook work) {
    QJsonObject page;
    // Empty fields are written too, as "". Were they left out, merged would bring back the text
    // the file held before the field was emptied.
    for (const Field& field : form.fields)
        page[QLatin1String(field.key)] = keptForm(field.slot(work), field.kind);
    // missingR1 is a bool and has no row in the table, so it is handled by the page's name here,
    // in readPage and in copyPage; the three must stay in step. The string_view makes this a
    // comparison of characters, where two bare pointers would compare addresses.
    if (form.name == std::string_view("parallel"))
        page[QStringLiteral("missingR1")] = work.missingR1;
    return page;
}

// Reads the parts of a board into workbooks and designs, and remembers the first fault instead of
// returning it. The caller looks at the fault after the calls, and must then drop what was filled,
// as it may be filled in part.
class Reader {
public:
    // Empty as long as all has read cleanly. Within the class this name hides the free function,
    // hence the ::fault in readPage.
    std::optional<QString> fault;

    // The page's fields out of the object into the workbook; a field left out is empty.
    void readPage(const PageForm& form, const QJsonObject& page, const QString& where,
                  Workbook& work) {
        // The file has a point, the fields of a workbook the mark of the default locale. With a
        // decimal comma, "3.3" from the file becomes "3,3" in the field, and keptForm turns it
        // back on saving.
        const QString mark = QLocale().decimalPoint();
        for (const Field& field : form.fields) {
            // The place as messages name it, for example divider.U1 or kept[0].inputs.U1.
            const QString at = where + u'.' + QLatin1String(field.key);
            const QJsonValue value = page.value(QLatin1String(field.key));
            // Cleared rather than passed over, so that nothing the workbook held before is taken
            // for something the file said.
            if (value.isUndefined()) {
                field.slot(work).clear();
                continue;
            }
            if (!value.isString())
                return fail(quoted(at) + QStringLiteral(" is no text"));
            QString text = value.toString();
            // Checked before the mark is changed, so the message quotes the text just as it stands
            // in the file.
            if (const auto why = ::fault(text, field.kind))
                return fail(quoted(at) + QStringLiteral(": ") + quoted(text) + u' ' + *why);
            if (holdsNumber(field.kind))
                text.replace(u'.', mark);
            field.slot(work) = text;
        }
        if (form.name == std::string_view("parallel")) {
            const QJsonValue missing = page.value(QStringLiteral("missingR1"));
            if (!missing.isUndefined() && !missing.isBool())
                return fail(quoted(where + QStringLiteral(".missingR1")) +
                            QStringLiteral(" is neither true nor false"));
            // A key left out reads as false.
            work.missingR1 = missing.toBool();
        }
    }

    void readLists(const QJsonObject& lists, Workbook& work) {
        // Does nothing when an earlier call has already met a fault. Lists are added to those the
        // workbook has, so it should come in with none.
        for (auto it = lists.begin(); it != lists.end() && !fault; ++it) {
            const QString at = QStringLiteral("lists.") + it.key();
            // The second test catches a name such as " E24", which trimming would change.
            if (it.key().trimmed().isEmpty() || it.key().trimmed() != it.key())
                return fail(quoted(at) + QStringLiteral(": a list's name is neither empty nor "
                                                        "begins or ends with a space"));
            if (!it->isArray() || it->toArray().isEmpty())
                return fail(quoted(at) + QStringLiteral(" is no list of values"));
            std::vector<Value> values;
            const QJsonArray texts = it->toArray();
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QString text = texts[i].toString();
                const std::optional<Value> value = valuetext::ReadingForm(text.toStdU16String());
                // Values must be texts: a bare 4700 is refused although it is a number, and "0" is
                // refused because a resistance must be above zero. toString gives an empty text
                // for a bare number, so the message goes through toVariant to show what the file
                // really holds, as in "lists.mine[2]": "4700" is no resistance.
                if (!texts[i].isString() || !value || *value <= 0)
                    return fail(quoted(QStringLiteral("%1[%2]").arg(at).arg(i)) +
                                QStringLiteral(": ") + quoted(texts[i].toVariant().toString()) +
                                QStringLiteral(" is no resistance"));
                values.push_back(*value);
            }
            work.lists.emplace_back(it.key(), std::move(values));
        }
    }

    void readKept(const QJsonArray& kept, std::vector<KeptDesign>& designs) {
        // As in readLists, an earlier fault ends the loop before it starts, and a fault in one
        // design stops the next from being read.
        for (qsizetype i = 0; i < kept.size() && !fault; ++i) {
            const QString at = QStringLiteral("kept[%1]").arg(i);
            if (!kept[i].isObject())
                return fail(quoted(at) + QStringLiteral(" is no design"));
            const QJsonObject object = kept[i].toObject();
            KeptDesign design;
            // The whole object is kept as read, so that written can put back the keys this program
            // does not know.
            design.read = object;
            if (!object.value(QStringLiteral("name")).isString())
                return fail(quoted(at + QStringLiteral(".name")) + QStringLiteral(" is no text"));
            design.name = object.value(QStringLiteral("name")).toString();
            // A page that is missing or no text gives an empty name here, which formOf does not
            // find, so the one test below refuses these cases too.
            design.page = object.value(QStringLiteral("page")).toString();
            const PageForm* const form = formOf(design.page);
            if (!form)
                return fail(quoted(at + QStringLiteral(".page")) + QStringLiteral(": ") +
                            quoted(design.page) +
                            QStringLiteral(" is no page a design is kept of"));
            const QJsonValue row = object.value(QStringLiteral("row"));
            // A row may be left out, but if given must be a whole number. For 2.5, toInt gives 0,
            // which differs from 2.5, so it is refused; -1 is whole but fails the last test.
            if (!row.isUndefined() &&
                !(row.isDouble() && row.toDouble() == row.toInt() && row.toInt() >= 0))
                return fail(quoted(at + QStringLiteral(".row")) +
                            QStringLiteral(" is no row (0 or more)"));
            // -1 stands for no row; written leaves the key out for it.
            design.row = row.toInt(-1);
            const QJsonValue inputs = object.value(QStringLiteral("inputs"));
            // A page may be missing under "pages", but a design without inputs is refused: a
            // missing key is no object either.
            if (!inputs.isObject())
                return fail(quoted(at + QStringLiteral(".inputs")) +
                            QStringLiteral(" is no object"));
            readPage(*form, inputs.toObject(), at + QStringLiteral(".inputs"), design.inputs);
            // Also reached when readPage failed, as its fault is not looked at here. The loop then
            // ends, and parsed throws the board away.
            designs.push_back(std::move(design));
        }
    }

private:
    // Returns nothing, so that the void readers can report and leave in one statement. The first
    // message stands: parsed goes on to further pages after a fault, and a later one must not hide
    // it.
    void fail(const QString& message) {
        if (!fault)
            fault = message;
    }
};

} // namespace

namespace boardfile {

// The same lookup by which readKept accepts a design's page.
bool holdsPage(const QString& page) {
    return formOf(page) != nullptr;
}

// The texts come in the table's order and as the workbook holds them, with the user's decimal mark
// and not the file's point. missingR1 is not among them. An unknown page gives an empty list, the
// same as a page with nothing filled in.
std::vector<std::pair<QString, QString>> filledFields(const QString& page, const Workbook& work) {
    std::vector<std::pair<QString, QString>> filled;
    const PageForm* const form = formOf(page);
    if (!form)
        return filled;
    // The slots want a workbook they could change, so they are given a copy; each text is copied
    // out of it before it goes.
    Workbook source = work;
    for (const Field& field : form->fields) {
        if (const QString& text = field.slot(source); !text.isEmpty())
            filled.emplace_back(QLatin1String(field.key), text);
    }
    return filled;
}

// Takes over the empty fields as well, so nothing of the page's former contents stays in the
// target. Other pages and the lists are left alone, and an unknown page changes nothing.
void copyPage(const QString& page, const Workbook& from, Workbook& to) {
    const PageForm* const form = formOf(page);
    if (!form)
        return;
    Workbook source = from;
    for (const Field& field : form->fields)
        field.slot(to) = field.slot(source);
    if (form->name == std::string_view("parallel"))
        to.missingR1 = from.missingR1;
}

// Lays the board's present state over the object it was read from, so unknown keys survive at the
// top, within pages and within kept designs.
QByteArray written(const Board& board) {
    QJsonObject pages;
    for (const PageForm& form : pageForms())
        pages[QLatin1String(form.name)] = pageObject(form, board.work);
    QJsonArray kept;
    for (qsizetype i = 0; i < static_cast<qsizetype>(board.kept.size()); ++i) {
        const KeptDesign& design = board.kept[static_cast<std::size_t>(i)];
        // formOf is followed without a test, so a design in the board must name a page that
        // holdsPage accepts. Reading ensures this; whoever adds a design must too.
        QJsonObject object{
            {QStringLiteral("name"), design.name},
            {QStringLiteral("page"), design.page},
            {QStringLiteral("inputs"), pageObject(*formOf(design.page), design.inputs)}};
        if (design.row >= 0)
            object[QStringLiteral("row")] = design.row;
        // Each design is merged with its own object, not by its place in the old array, so
        // removing or moving designs does not mix up their unknown keys.
        kept.append(merged(design.read, object));
    }
    QJsonObject lists;
    for (const auto& [name, values] : board.work.lists) {
        QJsonArray texts;
        // The point is set here and not taken from the user's settings, so the file reads the same
        // in any locale.
        for (const Value v : values)
            texts.append(QString::fromStdU16String(valuetext::PlainForm(v, {u'.', 0})));
        // The name is the key, so of two lists with one name only the later would reach the file.
        lists[name] = texts;
    }
    // "pages" is an object on both sides, so merging goes down to the single fields. The version
    // becomes the present one, whatever was read.
    QJsonObject file = merged(board.read, {{QStringLiteral("format"), QLatin1String(Format)},
                                           {QStringLiteral("version"), Version},
                                           {QStringLiteral("pages"), pages}});
    // Designs removed and lists no longer used are gone from the file, not kept as unknown.
    file[QStringLiteral("kept")] = kept;
    file[QStringLiteral("lists")] = lists;
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// Checks from the outside in: syntax, format, version, the shape of the parts, and only then the
// values. A board from a later version is thus named as such before its contents are judged.
std::variant<Board, QString> parsed(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at character %2")
            .arg(error.errorString())
            .arg(error.offset);
    if (!document.isObject() ||
        document.object().value(QStringLiteral("format")) != QLatin1String(Format))
        return QStringLiteral("not a Voltmere board: no \"format\": \"%1\"")
            .arg(QLatin1String(Format));
    const QJsonObject file = document.object();
    const QJsonValue version = file.value(QStringLiteral("version"));
    // Refuses a text such as "1", a fraction such as 1.5 and anything below 1.
    if (!version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 1)
        return QStringLiteral("\"version\" is no version number");
    if (version.toInt() > Version)
        return QStringLiteral("\"version\": %1 is a later board than this Voltmere reads (%2)")
            .arg(version.toInt())
            .arg(Version);
    // Either part may be left out and then counts as empty; only one of the wrong type is a fault.
    for (const char* key : {"pages", "lists"}) {
        const QJsonValue value = file.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isObject())
            return quoted(QLatin1String(key)) + QStringLiteral(" is no object");
    }
    const QJsonValue keptValue = file.value(QStringLiteral("kept"));
    if (!keptValue.isUndefined() && !keptValue.isArray())
        return QStringLiteral("\"kept\" is no list");
    Board board;
    board.read = file;
    Reader reader;
    const QJsonObject pages = file.value(QStringLiteral("pages")).toObject();
    // Goes through the pages the program knows, not those in the file. A page unknown here is
    // passed over without a fault and is written again from board.read.
    for (const PageForm& form : pageForms()) {
        const QJsonValue page = pages.value(QLatin1String(form.name));
        if (!page.isUndefined() && !page.isObject())
            return quoted(QLatin1String(form.name)) + QStringLiteral(" is no object");
        // A missing page goes in as an empty object, which clears its fields. A fault in a value
        // does not end this loop, so a later page that is no object is told in its place.
        reader.readPage(form, page.toObject(), QLatin1String(form.name), board.work);
    }
    reader.readLists(file.value(QStringLiteral("lists")).toObject(), board.work);
    reader.readKept(keptValue.toArray(), board.kept);
    if (reader.fault)
        return *reader.fault;
    return board;
}

// The message does not name the file; the caller puts the path before it.
std::variant<Board, QString> open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: %1").arg(file.errorString());
    // Asked before reading, so that an oversized file is not loaded into memory first.
    if (file.size() > LargestFile)
        return QStringLiteral("is over 1 MB, larger than any board");
    return parsed(file.readAll());
}

// An empty answer means the board was saved; otherwise it is the reason it was not.
QString save(const Board& board, const QString& path) {
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit, so
    // a failure before that leaves the former board as it was.
    QSaveFile file(path);
    // Unbuffered: a buffered write that the disk cuts short is flushed in part without a word,
    // and the commit then puts half a board in place of the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray json = written(board);
    if (file.write(json) != json.size()) {
        // Taken before cancelWriting, which sets an error of its own and would hide the real
        // reason.
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    // The commit can fail too, so success is known only from its answer.
    return file.commit() ? QString() : file.errorString();
}

} // namespace boardfile
