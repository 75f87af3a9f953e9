// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParallelPage.h"

#include "Accessibility.h"
#include "Choices.h"
#include "CopyableLabel.h"
#include "FieldAccess.h"
#include "PageDesk.h"
#include "PageFields.h"
#include "Spoken.h"
#include "Workbook.h"
#include "ui_ParallelPage.h"

using namespace valuetext;
using pagefields::clFuchsia;
using pagefields::clWindow;

// Computes either the total of resistors in parallel or the R1 missing for a wanted total, and
// offers standard values for that R1. make() sets up the form, its spoken names and the tracking
// of which result depends on which field. BuSummeClick() then reads the fields through
// GetValues2(), writes the result and marks it as computed in results_. The last R1 run stays in
// r1Asked_ and r1Result_, from which refreshAids() shows the aids anew when settle() runs or a
// choice changes. save() and load() carry the typed texts and the mode to and from a Workbook.
ParallelPage::ParallelPage(PageDesk& desk, QWidget* parent)
    : QWidget(parent), WindowPage(Page::Parallel), ui(std::make_unique<Ui::ParallelPage>()),
      desk_(desk) {}

void ParallelPage::make() {
    ui->setupUi(this);
    // The R1 aids after the page's own controls. The form's order passed over them, as Qt passes
    // over a widget that takes no focus, which these labels do until a screen reader runs.
    {
        // The policy is read from one label and put back on both, so the two have to start out
        // with the same one.
        const Qt::FocusPolicy plain = ui->AidRyNearest->focusPolicy();
        for (QWidget* aid : {ui->AidRyNearest, ui->AidRyPair})
            aid->setFocusPolicy(Qt::TabFocus);
        // Each call puts its second widget right behind its first, so the chain is built from the
        // front: Edit1, then the nearest value, then the pair.
        setTabOrder(ui->Edit1, ui->AidRyNearest);
        setTabOrder(ui->AidRyNearest, ui->AidRyPair);
        for (QWidget* aid : {ui->AidRyNearest, ui->AidRyPair})
            aid->setFocusPolicy(plain);
    }
    // edResult is among them although it also shows a result: in R1 mode it holds the wanted
    // total, which is an input.
    pagefields::readPastedResistances({ui->edRp1, ui->edRp2, ui->edRp3, ui->edRp4, ui->edResult},
                                      desk_.numberSettings());
    pagefields::nameForScreenReaders({{ui->edRp1, "R1", "ohms", false},
                                      {ui->edRp2, "R2", "ohms", false},
                                      {ui->edRp3, "R3", "ohms", false},
                                      {ui->edRp4, "Rx", "ohms", false},
                                      {ui->edResult, "Rresult", "ohms", true},
                                      {ui->edRy, "Missing R1", "ohms", true}});
    showAids({}); // empty until R1 mode computes, but named for screen readers
    // What each result is computed from, so that one whose inputs changed shows it is out of
    // date.
    results_.track(ui->edResult, {ui->edRp1, ui->edRp2, ui->edRp3, ui->edRp4});
    // Here the total counts as an input, and the two aids are tracked along with edRy because they
    // derive from the same R1.
    results_.track(ui->edRy, {ui->edRp2, ui->edRp3, ui->edRp4, ui->edResult},
                   {ui->AidRyNearest, ui->AidRyPair});
    // The aids follow the series.
    connect(&desk_.choices(), &Choices::changed, this, [this](Choices::Kind kind) {
        if (kind != Choices::Kind::Trimmers)
            refreshAids();
    });
    // The signal carries which text changed, but a slot may take fewer arguments, so a change of
    // whichever text recomputes the aids.
    connect(&desk_.choices(), &Choices::textChanged, this, &ParallelPage::refreshAids);
}

ParallelPage::~ParallelPage() = default;

// Tells whether a result went out of date. The answer is taken before the aids are shown again,
// which does not alter it.
bool ParallelPage::settle() {
    const bool becameStale = results_.refresh();
    refreshAids();
    return becameStale;
}

void ParallelPage::save(Workbook& work) const {
    // The fields exist only once make() has run setupUi(); for a page not built, work keeps what
    // it already holds.
    if (!isBuilt())
        return;
    // load() puts these texts back by position, so the order here and in its array must stay the
    // same. The missing R1 itself is not saved.
    work.parallel = {ui->edRp1->text(), ui->edRp2->text(), ui->edRp3->text(), ui->edRp4->text(),
                     ui->edResult->text()};
    work.missingR1 = ui->RaBuR1->isChecked();
}

void ParallelPage::load(const Workbook& work) {
    // Has to come first: the form's pointers used below are set by setupUi().
    build();
    (work.missingR1 ? ui->RaBuR1 : ui->RaBuResult)->setChecked(true);
    const std::array fields{ui->edRp1, ui->edRp2, ui->edRp3, ui->edRp4, ui->edResult};
    for (std::size_t i = 0; i < fields.size(); ++i)
        writeText(fields[i], work.parallel[i].toStdU16String());
}

void ParallelPage::EdChangeR() {
    // sender() names the field only while a signal is running this slot. Called directly it gives
    // null, and so does the cast for a sender of another class.
    desk_.guarded(
        [this] { pagefields::enterResistor(qobject_cast<LabeledEdit*>(sender()), true, desk_); });
}

circuits::Parallel ParallelPage::GetValues2() const {
    circuits::Parallel v{GetR(textOf(ui->edRp1)),
                         GetR(textOf(ui->edRp2)),
                         GetR(textOf(ui->edRp3)),
                         GetR(textOf(ui->edRp4)),
                         GetR(textOf(ui->edResult)),
                         true,
                         true,
                         true,
                         true,
                         true};
    // A field that reads as 0 counts as not given: with 100, 0 and 220 in the first three fields,
    // b1 and b3 stay true and b2 becomes false.
    v.b1 = v.R1 != 0;
    v.b2 = v.R2 != 0;
    v.b3 = v.R3 != 0;
    v.b4 = v.Rx != 0;
    v.b5 = v.Rresult != 0;
    return v;
}

void ParallelPage::BuSummeClick() {
    desk_.guarded([this] {
        const NumberSettings& settings = desk_.numberSettings();
        r1Asked_ = ui->RaBuR1->isChecked();
        // Forgotten before anything is computed, so that a run ending in an error leaves no
        // earlier R1 behind; refreshAids() then shows dashes.
        r1Result_.reset();
        const circuits::Parallel values = GetValues2();
        if (ui->RaBuResult->isChecked()) {
            const std::optional<Value> total = circuits::ParallelTotal(values);
            // Leaves the whole handler: edResult keeps its former text and is not marked as
            // computed.
            if (!total)
                return desk_.setStatus(u"Error");
            writeText(ui->edResult, FixedForm(*total, 2, settings));
            results_.computed(ui->edResult);
            setFieldColor(ui->edResult, clWindow); // a past error no longer holds
            desk_.announce(QStringLiteral("Rresult ") + spoken::quantity(*total, u"Ω", settings));
        }
        if (ui->RaBuR1->isChecked()) {
            const auto Ry = circuits::MissingR1(values);
            // A total that is too big gets its own message and a coloured field, the other faults
            // a plain one. Only past this return does the variant surely hold a Value.
            if (const auto* fault = std::get_if<circuits::MissingR1Fault>(&Ry))
                return *fault == circuits::MissingR1Fault::TotalTooBig ? RaiseErrorR()
                                                                       : desk_.setStatus(u"Error");
            const Value R1 = std::get<Value>(Ry);
            writeText(ui->edRy, GetFormatedNumber(GetString(R1, settings), settings));
            results_.computed(ui->edRy);
            desk_.setStatus(textOf(ui->edRy), ui->edRy);
            setFieldColor(ui->edResult, clWindow);
            desk_.announce(QStringLiteral("Missing R1 ") + spoken::quantity(R1, u"Ω", settings));
            // The inputs are kept beside R1, so that the aids can be worked out again for another
            // series without reading fields that may have changed since. They are not shown here
            // but by the next refreshAids().
            r1Result_ = aids::ParallelInputs{R1, values};
        }
    });
}

// The colour stays on the total's field after the message; a later successful computation in
// either mode sets it back to clWindow.
void ParallelPage::RaiseErrorR() {
    desk_.setStatus(u"Error Rresult to big !");
    desk_.announce(QStringLiteral("Error: Rresult too big"));
    setFieldColor(ui->edResult, clFuchsia);
}

// R1 is what is sought in this mode, so its field takes no typing. The call with false does
// nothing, as the other button's handler enables the field again.
void ParallelPage::RaBuR1Click(bool checked) {
    if (checked)
        ui->edRp1->setEnabled(false);
}

void ParallelPage::RaBuResultClick(bool checked) {
    if (checked)
        ui->edRp1->setEnabled(true);
}

void ParallelPage::edResultChange() {
    desk_.guarded([this] {
        desk_.setStatus(GroupedForm(GetR(textOf(ui->edResult)), desk_.numberSettings()),
                        ui->edResult);
    });
}

void ParallelPage::Button1Click() {
    writeText(ui->Edit1, u"Vantor Rules");
    ui->Edit1->setFocus();
    ui->Edit1->setCursorPosition(static_cast<int>(ui->Edit1->text().size()));
}

// Before the first R1 run, and after a run for the total, the labels are left as they are. After
// an R1 run that failed they show dashes, after one that succeeded the values for the current
// series.
void ParallelPage::refreshAids() {
    if (r1Asked_) {
        showAids(
            r1Result_
                ? aids::parallelAids(*r1Result_, desk_.choices().valueSet(), desk_.numberSettings())
                : aids::ParallelAids{std::u16string(aids::Dash), std::u16string(aids::Dash)});
    }
}

void ParallelPage::showAids(const aids::ParallelAids& shown) {
    // A screen reader reads each value with its caption, as the eye takes them in together.
    const auto show = [](CopyableLabel* value, const QLabel* caption, const std::u16string& text) {
        value->setValue(QString::fromStdU16String(text));
        // An empty label is named by its caption alone, without a colon that leads to nothing.
        renameForScreenReaders(value, value->text().isEmpty()
                                          ? caption->text()
                                          : caption->text() + QStringLiteral(": ") +
                                                spoken::resistances(value->text()));
    };
    show(ui->AidRyNearest, ui->AidRyNearestCaption, shown.nearest);
    show(ui->AidRyPair, ui->AidRyPairCaption, shown.pair);
}
