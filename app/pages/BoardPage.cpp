// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPage.h"

#include "BoardFile.h"
#include "Choices.h"
#include "DesignAids.h"
#include "KeptDesigns.h"
#include "PageDesk.h"
#include "ResultsTable.h"
#include "ui_BoardPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QVBoxLayout>
#include <algorithm>

using valuetext::Value;

// Lists the designs kept on the board and totals their resistors into one bill. A refresh has each
// design's own page work out its figures from the stored inputs and the choices as they stand,
// then turns the results into table rows and bill lines. Changes to the kept list or the choices
// mark the page stale, and it refreshes at once if built and on view, otherwise when next shown.
// The opened results stay in step with the kept list, one entry per design even on failure,
// because rows, choosing and the actions all work by that index.
std::vector<OpenedDesign> openKept(const std::vector<KeptDesign>& kept, const Workbook& choices,
                                   const std::function<WindowPage&(Page)>& pageOf) {
    std::vector<OpenedDesign> opened;
    for (const KeptDesign& design : kept) {
        const std::optional<Page> page = pageNamed(design.page);
        // An unknown page name still adds an entry, holding the reason as text; skipping it would
        // shift later results onto the wrong designs.
        if (!page) {
            opened.emplace_back(QStringLiteral("No page is named %1").arg(design.page));
            continue;
        }
        WindowPage& of = pageOf(*page);
        // The page may not have been built yet when the board asks it for figures, so this comes
        // before opened().
        of.build();
        // Its inputs on its page, the choices as they stand.
        Workbook inputs = choices;
        // Each design starts from a fresh copy of the choices, so one design's inputs can't carry
        // over into the next.
        boardfile::copyPage(design.page, design.inputs, inputs);
        opened.push_back(of.opened(inputs, design.row));
    }
    return opened;
}

// Only entries holding figures are billed; those holding an error text are passed over. With three
// kept designs and one that fails to open, the bill covers the other two.
std::vector<circuits::BillLine> billOf(const std::vector<OpenedDesign>& opened) {
    std::vector<circuits::BuiltDesign> built;
    for (const OpenedDesign& design : opened) {
        if (const auto* figures = std::get_if<KeptFigures>(&design))
            built.push_back({figures->chain, figures->power, figures->trimmed});
    }
    return circuits::BillOfValues(built);
}

BoardPage::BoardPage(PageDesk& desk, std::function<WindowPage&(Page)> pageOf)
    : WindowPage(Page::Board), sheet_(new QWidget), ui(std::make_unique<Ui::BoardPage>()),
      desk_(desk), pageOf_(std::move(pageOf)) {
    sheet_->setObjectName(QStringLiteral("TabSheet7"));
    auto* const layout = new QVBoxLayout(sheet_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the page to the layout makes the sheet its parent, so the sheet then owns it.
    layout->addWidget(this);
    // Opening every design anew is a search each: done while the page is on view, else when it
    // comes back.
    const auto changed = [this] {
        // Set even when no refresh follows, since showEvent() looks at this flag to catch up. The
        // isBuilt() test keeps refresh() away from tables that make() has yet to create.
        stale_ = true;
        if (isBuilt() && isVisible())
            refresh();
    };
    connect(&desk.kept(), &KeptDesigns::changed, this, changed);
    connect(&desk.choices(), &Choices::changed, this, changed);
    connect(&desk.choices(), &Choices::listsChanged, this, changed);
}

BoardPage::~BoardPage() = default;

void BoardPage::make() {
    ui->setupUi(this);
    keptTable_ = new ResultsTable(ui->BoardKept, this);
    billTable_ = new ResultsTable(ui->BoardBill, this);
    connect(keptTable_, &ResultsTable::chosen, this, [this] {
        // Unlike the buttons below, this does nothing and says nothing when no row is chosen.
        if (const auto at = chosen())
            open(*at);
    });
    connect(keptTable_, &ResultsTable::copyWanted, this, [this] {
        const std::vector<int> rows = keptTable_->meantRows();
        if (rows.empty())
            return;
        QGuiApplication::clipboard()->setText(keptTable_->copied(rows));
        QStringList names;
        // Table rows follow the order of the kept list, so a row number serves directly as its
        // index.
        for (const int row : rows)
            names << desk_.kept().all()[static_cast<std::size_t>(row)].name;
        say(copiedWords(names));
    });
    for (ResultsTable* const table : {keptTable_, billTable_})
        connect(table, &ResultsTable::entered, this, &BoardPage::say);
    // Both ways of copying take the whole bill, whichever rows are marked in its table.
    connect(billTable_, &ResultsTable::copyWanted, this, &BoardPage::copyBill);
    connect(ui->BoardCopy, &QPushButton::clicked, this, &BoardPage::copyBill);
    // Wraps an action so that it runs on the chosen design, or says that none is chosen. The inner
    // function holds its own copy of the member pointer, as it outlives this call.
    const auto onChosen = [this](void (BoardPage::*action)(std::size_t)) {
        return [this, action] {
            if (const auto at = chosen())
                (this->*action)(*at);
            else
                say(QStringLiteral("No kept design chosen"));
        };
    };
    connect(ui->BoardOpen, &QPushButton::clicked, this, onChosen(&BoardPage::open));
    connect(ui->BoardRename, &QPushButton::clicked, this, onChosen(&BoardPage::rename));
    connect(ui->BoardRemove, &QPushButton::clicked, this, onChosen(&BoardPage::remove));
    // The first fill, needed because changes signalled before the page was built only set the
    // stale flag.
    refresh();
}

void BoardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (isBuilt() && stale_)
        refresh();
}

// Gives nothing before the tables exist or when no row is chosen. The upper bound matters while
// the page is stale: the table may still show more rows than the list now holds.
std::optional<std::size_t> BoardPage::chosen() const {
    const int row = keptTable_ ? keptTable_->chosenRow() : -1;
    if (row < 0 || row >= static_cast<int>(desk_.kept().all().size()))
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void BoardPage::refresh() {
    // Cleared before the work, so a change signalled during it marks the page stale again.
    stale_ = false;
    const std::vector<KeptDesign>& kept = desk_.kept().all();
    // Read before show() puts new rows in the table.
    const int marked = keptTable_->chosenRow();
    opened_ = openKept(kept, desk_.choices().work(), pageOf_);
    bill_ = billOf(opened_);

    const valuetext::NumberSettings settings = desk_.numberSettings();
    struct KeptRow {
        QString name, page, parts, figures;
    };
    // Shared with the cell functions handed to the table, so the texts live on after this function
    // returns.
    auto rows = std::make_shared<std::vector<KeptRow>>();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::optional<Page> page = pageNamed(kept[i].page);
        const auto* figures = std::get_if<KeptFigures>(&opened_[i]);
        // A design that couldn't be opened keeps its row, with a dash for its resistors and the
        // reason in place of its key figures.
        rows->push_back({kept[i].name,
                         page ? QString::fromUtf8(entryOf(*page).title) : kept[i].page,
                         figures ? QString::fromStdU16String(aids::partsText(figures->chain))
                                 : QStringLiteral("–"),
                         figures ? figures->figures : std::get<QString>(opened_[i])});
    }
    const auto keptColumn = [rows](const char* header, QString KeptRow::*cell) {
        const auto text = [rows, cell](int row) {
            return (*rows)[static_cast<std::size_t>(row)].*cell;
        };
        return ResultColumn{QString::fromUtf8(header), QString::fromUtf8(header), text, text};
    };
    keptTable_->show({keptColumn("Name", &KeptRow::name), keptColumn("Page", &KeptRow::page),
                      keptColumn("Resistors", &KeptRow::parts),
                      keptColumn("Key figures", &KeptRow::figures)},
                     static_cast<int>(kept.size()));
    // Keeps the mark in range after a removal: with row 2 marked and two designs left, row 1 is
    // marked. An empty list gives -1, no row.
    keptTable_->mark(std::min(marked, static_cast<int>(kept.size()) - 1));

    // A copy of the bill, so the cells don't depend on bill_, which the next refresh replaces.
    auto lines = std::make_shared<std::vector<circuits::BillLine>>(bill_);
    const auto line = [lines](int row) -> const circuits::BillLine& {
        return (*lines)[static_cast<std::size_t>(row)];
    };
    const auto value = [line](int row) {
        return QString::fromStdU16String(valuetext::resistorCode(line(row).resistance)) +
               (line(row).trimmer ? QStringLiteral(" trimmer") : QString());
    };
    const auto count = [line](int row) { return QString::number(line(row).count); };
    billTable_->show({{QStringLiteral("Value"), QStringLiteral("Value"), value, value},
                      {QStringLiteral("Count"), QStringLiteral("Count"), count, count},
                      {QStringLiteral("Largest power"), QStringLiteral("Largest power (mW)"),
                       [line, settings](int row) {
                           return QString::fromStdU16String(
                               valuetext::QuantityForm(line(row).largestPower, u"W", settings));
                       },
                       [line, settings](int row) {
                           // The heading carries the unit here, so watts become a bare number of
                           // milliwatts: 0.0025 W reads 2.5.
                           return QString::fromStdU16String(
                               valuetext::PlainForm(line(row).largestPower * 1000, settings));
                       }}},
                     static_cast<int>(lines->size()));

    for (QWidget* const button : {ui->BoardOpen, ui->BoardRename, ui->BoardRemove})
        button->setEnabled(!kept.empty());
    // Follows the bill, not the kept list: a design that fails to open can still be renamed or
    // removed but adds no values.
    ui->BoardCopy->setEnabled(!bill_.empty());
    ui->BoardMessage->setText(
        kept.empty() ? QStringLiteral("No design is kept yet: Keep this design… on a design "
                                      "page, or Keep this chain… on the voltage divider, adds one")
                     : QStringLiteral("%1 kept, %2 values").arg(kept.size()).arg(bill_.size()));
}

void BoardPage::open(std::size_t at) {
    // A copy, so the steps below don't rely on a reference into the kept list.
    const KeptDesign design = desk_.kept().all().at(at);
    const std::optional<Page> page = pageNamed(design.page);
    if (!page)
        return;
    WindowPage& of = pageOf_(*page);
    of.build();
    Workbook work = desk_.workbook();
    // Starts from the current workbook and lays the design's inputs over it, before the desk opens
    // the result.
    boardfile::copyPage(design.page, design.inputs, work);
    desk_.openInputs(work);
    desk_.showPage(*page);
    // Comes after the inputs are opened, since the row number belongs to the results those inputs
    // give.
    of.showKept(design.row);
    desk_.say(*page, QStringLiteral("%1 opened").arg(design.name));
}

void BoardPage::rename(std::size_t at) {
    auto* const ask = new QInputDialog(this);
    ask->setObjectName(QStringLiteral("RenameKept"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowTitle(QStringLiteral("Rename the kept design"));
    ask->setLabelText(QStringLiteral("&Name on the board:"));
    ask->setTextValue(desk_.kept().all().at(at).name);
    connect(ask, &QInputDialog::textValueSelected, this, [this, at](const QString& typed) {
        // A blank name is ignored and the old one stays; otherwise surrounding spaces are dropped.
        if (!typed.trimmed().isEmpty())
            desk_.kept().rename(at, typed.trimmed());
    });
    ask->open();
}

void BoardPage::remove(std::size_t at) {
    // Copied before the removal, as the message still needs the name once the entry is gone.
    const QString name = desk_.kept().all().at(at).name;
    desk_.kept().remove(at);
    say(QStringLiteral("%1 taken off the board").arg(name));
}

void BoardPage::copyBill() {
    if (bill_.empty()) {
        say(QStringLiteral("No values to copy: no design is kept"));
        return;
    }
    // Names every row of the bill, so three lines give 0, 1, 2.
    std::vector<int> rows(bill_.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    QGuiApplication::clipboard()->setText(billTable_->copied(rows));
    say(QStringLiteral("Copied the bill of %1 values").arg(bill_.size()));
}

void BoardPage::say(const QString& text) {
    desk_.say(Page::Board, text);
}
