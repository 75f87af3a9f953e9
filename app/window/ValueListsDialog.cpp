// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueListsDialog.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "Choices.h"
#include "ValueList.h"
#include "ValueText.h"
#include "ui_ValueListsDialog.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QStringDecoder>

using valuetext::ListFault;
using valuetext::Value;

namespace {

// A list is a few thousand values at most: a file far larger is no list.
constexpr qint64 LargestFile = 1024 * 1024;
// The faults named one by one; more are counted.
constexpr int FaultsNamed = 8;

QString ohms(Value v, const valuetext::NumberSettings& settings) {
    return QString::fromStdU16String(valuetext::QuantityForm(v, u"\u03a9", settings));
}

QString faultText(const ListFault& fault) {
    const QString what = QStringLiteral("line %1: \u201c%2\u201d ")
                             .arg(fault.line)
                             .arg(QString::fromStdU16String(fault.text));
    switch (fault.why) {
    case ListFault::Why::NotAValue:
        return what + QStringLiteral("is no resistance");
    case ListFault::Why::NotAbove0:
        return what + QStringLiteral("is not above 0 Ω");
    case ListFault::Why::BelowMilli:
        return what + QStringLiteral("is below 1 mΩ");
    case ListFault::Why::BeyondTera:
        return what + QStringLiteral("is beyond 1 TΩ");
    case ListFault::Why::Ambiguous:
        return what + QStringLiteral("has a small m: write M for megohms");
    case ListFault::Why::Again:
        // The arg call applies to this literal alone, before the two strings are joined, so the
        // quoted text in front is not searched for places.
        return what + QStringLiteral("is the value of line %1 again").arg(fault.firstLine);
    }
    // Reached only by a reason without a case above; the line and its text are still named.
    return what;
}

// Ten faults give eight sentences and "and 2 more"; exactly eight give no tail. The tail's
// subtraction is unsigned and runs only when the count is above FaultsNamed, so it cannot wrap.
QString faultsText(const std::vector<ListFault>& faults) {
    QStringList named;
    for (std::size_t i = 0; i < faults.size() && i < FaultsNamed; ++i)
        named << faultText(faults[i]);
    if (faults.size() > FaultsNamed)
        named << QStringLiteral("and %1 more").arg(faults.size() - FaultsNamed);
    return named.join(QStringLiteral("; "));
}

} // namespace

ValueListsDialog::ValueListsDialog(Choices& choices, const valuetext::NumberSettings& settings,
                                   QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ValueListsDialog>()), choices_(choices),
      settings_(settings) {
    ui->setupUi(this);
    // Made before anything below can call say, which speaks through it.
    announcer_ = new Announcer(this);
    // Named as their captions read, without the colon a screen reader would speak.
    ui->ListNames->setAccessibleName(QStringLiteral("Your value lists"));
    ui->ExcludedValues->setAccessibleName(QStringLiteral("Excluded from every set"));
    readAsText(ui->Message);
    ui->Message->setAccessibleName(QStringLiteral("Answer"));
    // Shown only while pending_ holds the good values of a refused import; importText and
    // takeCleanClick keep the two in step.
    ui->TakeCleanButton->hide();
    connect(ui->ImportButton, &QPushButton::clicked, this, &ValueListsDialog::importClick);
    connect(ui->PasteButton, &QPushButton::clicked, this, &ValueListsDialog::pasteClick);
    connect(ui->RenameButton, &QPushButton::clicked, this, &ValueListsDialog::renameClick);
    connect(ui->DeleteButton, &QPushButton::clicked, this, &ValueListsDialog::deleteClick);
    connect(ui->ExcludeButton, &QPushButton::clicked, this, &ValueListsDialog::excludeClick);
    connect(ui->TakeCleanButton, &QPushButton::clicked, this, &ValueListsDialog::takeCleanClick);
    connect(ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->ListNames, &QListWidget::currentRowChanged, this, &ValueListsDialog::showSummary);
    // A change to the lists made anywhere, not just in this dialog, refills the view; called
    // without a name, showLists tries to keep the selected one.
    connect(&choices_, &Choices::listsChanged, this, [this] { showLists(); });
    QStringList excluded;
    // The field is filled once, here; afterwards it holds what the user types, and excludeClick
    // reads it back.
    for (const Value v : choices_.excluded())
        excluded << QString::fromStdU16String(valuetext::resistorCode(v));
    ui->ExcludedValues->setText(excluded.join(QStringLiteral(", ")));
    showLists();
    if (!choices_.brokenLists().isEmpty())
        say(QStringLiteral("Stored lists that no longer read as lists, kept as they are and not "
                           "offered: %1.")
                .arg(choices_.brokenLists().join(QStringLiteral(", "))));
}

ValueListsDialog::~ValueListsDialog() = default;

QString ValueListsDialog::message() const {
    return ui->Message->text();
}

// Heard once as it comes, through the announcer: the line keeps a name of its own, so that its
// new text is no second news. Tab reaches it while it holds one, to read it again as text.
void ValueListsDialog::say(const QString& message) {
    ui->Message->setText(message);
    ui->Message->setFocusPolicy(message.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    announcer_->announce(message);
}

void ValueListsDialog::showLists(const QString& current) {
    // The name to select is copied before clear() deletes the items: the one asked for, else the
    // one selected now, else an empty name.
    const QString keep = current.isEmpty() && ui->ListNames->currentItem()
                             ? ui->ListNames->currentItem()->text()
                             : current;
    ui->ListNames->clear();
    ui->ListNames->addItems(choices_.listNames());
    const auto found = ui->ListNames->findItems(keep, Qt::MatchExactly);
    // When the name is gone, as after a deletion, the first row is selected. With no lists at all
    // there is no row 0 and the current item stays null.
    ui->ListNames->setCurrentRow(found.isEmpty() ? 0 : ui->ListNames->row(found.front()));
    const bool any = ui->ListNames->count() > 0;
    ui->RenameButton->setEnabled(any);
    ui->DeleteButton->setEnabled(any);
    // Called directly as well as by currentRowChanged, since no signal comes when the row does not
    // change, as when the dialog opens with no lists.
    showSummary();
}

void ValueListsDialog::showSummary() {
    const QListWidgetItem* const item = ui->ListNames->currentItem();
    if (!item) {
        ui->ListSummary->setText(QStringLiteral("No list of your own yet."));
        return;
    }
    const std::vector<Value> values = choices_.listValues(item->text());
    // minmax needs at least one value, so a list under a name must not be empty. The imports here
    // keep to that: add is reached only with values in hand.
    const auto [low, high] = std::ranges::minmax(values);
    ui->ListSummary->setText(values.size() == 1
                                 ? QStringLiteral("1 value, %1").arg(ohms(low, settings_))
                                 : QStringLiteral("%1 values from %2 to %3")
                                       .arg(values.size())
                                       .arg(ohms(low, settings_), ohms(high, settings_)));
}

// Tries the trimmed name itself first, then numbers it from 2: if "Shop" and "Shop (2)" are taken,
// the result is "Shop (3)". A blank name starts from "My values".
QString ValueListsDialog::freeName(const QString& wanted) const {
    const QString base = wanted.trimmed().isEmpty() ? QStringLiteral("My values") : wanted.trimmed();
    QString name = base;
    for (int n = 2; !choices_.nameIsFree(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return name;
}

void ValueListsDialog::add(const QString& name, std::vector<Value> values) {
    // Counted before the move below, which leaves values without a dependable size.
    const std::size_t count = values.size();
    choices_.addList(name, std::move(values));
    // Selects the new list; a refresh through listsChanged would look for the one selected before.
    showLists(name);
    say(QStringLiteral("\u201c%1\u201d added, %2 values; choose it in the value lists.")
            .arg(name)
            .arg(count));
}

// The shared end of file and clipboard imports, true only when a list was added at once. A single
// fault keeps the whole text out; its good values then wait in pending_ until the user takes them
// through takeCleanClick or another import replaces them.
bool ValueListsDialog::importText(const QString& name, const QString& text) {
    // An earlier offer is dropped first, so the button cannot add values from a text other than
    // the one the message speaks of.
    pending_.clear();
    ui->TakeCleanButton->hide();
    const valuetext::ValueListReading reading = valuetext::ReadValueList(text.toStdU16String());
    if (reading.values.empty() && reading.faults.empty()) {
        say(QStringLiteral("No value in \u201c%1\u201d: nothing was added.").arg(name));
        return false;
    }
    if (!reading.faults.empty()) {
        say(QStringLiteral("\u201c%1\u201d was not added: %2.").arg(name, faultsText(reading.faults)));
        if (!reading.values.empty()) {
            // The name is kept as wanted and made free only when the values are taken, because the
            // lists may change in between.
            pendingName_ = name;
            pending_ = reading.values;
            ui->TakeCleanButton->show();
        }
        return false;
    }
    add(freeName(name), reading.values);
    return true;
}

// Checks run from cheap to costly: opening, size, content, then decoding. Each refusal is told
// through say and returns false; otherwise the result is importText's.
bool ValueListsDialog::importFile(const QString& path) {
    const QString shown = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("\u201c%1\u201d cannot be read: %2.").arg(shown, file.errorString()));
        return false;
    }
    // A file of exactly 1048576 bytes still passes. The size is told in the same unit, so 2621440
    // bytes read as 2.5 MB.
    if (file.size() > LargestFile) {
        say(QStringLiteral("\u201c%1\u201d is %2 MB; a value list is a text file of at most 1 MB: "
                           "nothing was added.")
                .arg(shown)
                .arg(double(file.size()) / (1024 * 1024), 0, 'f', 1));
        return false;
    }
    // The limit holds for the read too, so memory stays bounded even if the file grows after its
    // size was asked.
    const QByteArray bytes = file.read(LargestFile + 1);
    // Tested on the raw bytes, before decoding. This also turns away UTF-16 text, where each plain
    // digit carries a zero byte.
    if (bytes.contains('\0')) {
        say(QStringLiteral("\u201c%1\u201d is not a text file: nothing was added.").arg(shown));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens as the result is turned into a QString, so hasError has an answer only
    // after this line.
    QString text = utf8(bytes);
    // Not UTF-8: a legacy code page, whose digits and letters are the same.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Only the last ending is cut from the name: parts.old.csv becomes a list called "parts.old".
    return importText(QFileInfo(path).completeBaseName(), text);
}

void ValueListsDialog::importClick() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Import a value list"), QString(),
        QStringLiteral("Value lists (*.txt *.csv);;All files (*)"));
    // The path is empty when the user cancels; the message then stays as it was.
    if (!path.isEmpty())
        importFile(path);
}

// What a user copied (a column of a spreadsheet, a parts list's values) becomes a list.
void ValueListsDialog::pasteClick() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        say(QStringLiteral("The clipboard holds no text: copy a list of values first."));
        return;
    }
    importText(QStringLiteral("Pasted values"), text);
}

void ValueListsDialog::renameClick() {
    const QListWidgetItem* const item = ui->ListNames->currentItem();
    if (!item)
        return;
    // A copy, since item is deleted whenever showLists refills the view.
    const QString from = item->text();
    bool ok = false;
    const QString to = QInputDialog::getText(this, QStringLiteral("Rename a value list"),
                                             QStringLiteral("New name:"), QLineEdit::Normal,
                                             from, &ok)
                           .trimmed();
    // The unchanged name must be let go here: it belongs to this list, so the check below would
    // call it taken.
    if (!ok || to == from)
        return;
    if (!choices_.nameIsFree(to)) {
        say(QStringLiteral("\u201c%1\u201d is taken or empty: the list keeps its name.").arg(to));
        return;
    }
    choices_.renameList(from, to);
    // The list is selected under its new name; a refresh that looked for the old one would fall
    // back to the first row.
    showLists(to);
    say(QStringLiteral("Renamed to \u201c%1\u201d.").arg(to));
}

void ValueListsDialog::deleteClick() {
    const QListWidgetItem* const item = ui->ListNames->currentItem();
    if (!item)
        return;
    // Copied before the removal, because a refresh it sets off deletes item, and the message still
    // needs the name.
    const QString name = item->text();
    // No showLists call follows, unlike in add and renameClick: the view relies on the
    // listsChanged connection.
    choices_.removeList(name);
    say(QStringLiteral("\u201c%1\u201d deleted.").arg(name));
}

// All or nothing: one fault leaves the stored exclusions alone, and the field keeps the user's
// text to correct. An empty field has neither values nor faults, so it clears the exclusions.
void ValueListsDialog::excludeClick() {
    const valuetext::ValueListReading reading =
        valuetext::ReadValueList(ui->ExcludedValues->text().toStdU16String());
    if (!reading.faults.empty()) {
        say(QStringLiteral("The excluded values were kept as they were: %1.")
                .arg(faultsText(reading.faults)));
        return;
    }
    choices_.setExcluded(reading.values);
    say(reading.values.empty()
            ? QStringLiteral("No value is excluded.")
            : QStringLiteral("Excluded from every set: %1 %2.")
                  .arg(reading.values.size())
                  .arg(reading.values.size() == 1 ? QStringLiteral("value")
                                                  : QStringLiteral("values")));
}

void ValueListsDialog::takeCleanClick() {
    ui->TakeCleanButton->hide();
    // exchange hands the values over and leaves pending_ empty, so they cannot be added twice.
    // freeName is asked now, against the lists as they stand at the click.
    if (!pending_.empty())
        add(freeName(pendingName_), std::exchange(pending_, {}));
}
