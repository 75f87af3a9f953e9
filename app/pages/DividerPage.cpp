// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DividerPage.h"

#include "Choices.h"
#include "Contrast.h"
#include "DividerAidsPanel.h"
#include "FieldAccess.h"
#include "KeepDesign.h"
#include "LabeledEdit.h"
#include "PageDesk.h"
#include "PageFields.h"
#include "Spoken.h"
#include "Workbook.h"
#include "ui_DividerPage.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

using namespace valuetext;
using pagefields::clFuchsia;
using pagefields::clWindow;

namespace {

// A proposal field's value as written, either decimal mark; empty for a text that is no number.
std::optional<Value> proposalOf(const QLineEdit* proposal) {
    return ReadTypedNumber(textOf(proposal));
}

} // namespace

DividerPage::DividerPage(PageDesk& desk, QWidget* parent)
    : QWidget(parent), WindowPage(Page::Divider), ui(std::make_unique<Ui::DividerPage>()),
      desk_(desk) {}

DividerPage::~DividerPage() = default;

const NumberSettings& DividerPage::settings() const {
    return desk_.numberSettings();
}

// The page is made when it is first shown, and its design aids with it.
void DividerPage::make() {
    ui->setupUi(this);
    pagefields::readPastedResistances({ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5},
                                      desk_.numberSettings());
    pagefields::nameForScreenReaders(
        {{ui->EdU1, "U1", "volts", false},
         {ui->EdU2, "U2", "volts", false},
         {ui->EdR1, "R1", "ohms", false},
         {ui->EdR2, "R2, trimmer", "ohms", false},
         {ui->EdR3, "R3", "ohms", false},
         {ui->EdR4, "R4, trimmer", "ohms", false},
         {ui->EdR5, "R5", "ohms", false},
         {ui->EdUGes, "Total voltage", "volts", true},
         {ui->EdIquerMin, "Cross current, least", "amperes", true},
         {ui->EdIquerMax, "Cross current, most", "amperes", true},
         {ui->EdU3, "Tap voltage U3", "volts; type a wanted one for a proposed R1", true},
         {ui->EdU4, "Tap voltage U4", "volts; type a wanted one for a proposed R5", true},
         {ui->edR1Helper, "Proposed R1", "ohms", true},
         {ui->edR5Helper, "Proposed R5", "ohms", true}});
    // What each result is computed from, so that one whose inputs changed shows it is out of
    // date.
    const std::vector<const QLineEdit*> chain{ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2,
                                              ui->EdR3, ui->EdR4, ui->EdR5};
    for (QLineEdit* result : {ui->EdIquerMin, ui->EdIquerMax, ui->EdU3, ui->EdU4})
        results_.track(result, chain);
    results_.track(ui->EdUGes, {ui->EdU1, ui->EdU2});
    const auto withTap = [&chain](const QLineEdit* tap) {
        std::vector<const QLineEdit*> inputs = chain;
        inputs.push_back(tap);
        return inputs;
    };
    results_.track(ui->edR1Helper, withTap(ui->EdU3));
    results_.track(ui->edR5Helper, withTap(ui->EdU4));
    // The aids follow the series and the tolerance; the design page follows its own choices.
    connect(&desk_.choices(), &Choices::changed, this, [this](Choices::Kind kind) {
        if (kind != Choices::Kind::Trimmers)
            refreshAids();
    });
    connect(&desk_.choices(), &Choices::textChanged, this, &DividerPage::refreshAids);
    connect(ui->DividerKeep, &QPushButton::clicked, this,
            [this] { keepDesign(desk_, *this, this, -1); });
    aidsPanel();
    followPalette(palette().color(QPalette::Window));
}

bool DividerPage::settle() {
    const bool becameStale = results_.refresh();
    refreshAids();
    return becameStale;
}

void DividerPage::save(Workbook& work) const {
    if (!isBuilt())
        return;
    work.divider = {ui->EdU1->text(), ui->EdU2->text(), ui->EdR1->text(), ui->EdR2->text(),
                    ui->EdR3->text(), ui->EdR4->text(), ui->EdR5->text()};
    if (aidsPanel_)
        work.trimmers = {aidsPanel_->trimmerR2(), aidsPanel_->trimmerR4()};
}

// As a design is put in: each field as typed, then one recalculation.
void DividerPage::load(const Workbook& work) {
    build();
    desk_.guarded([&] {
        aidsPanel().setTrimmers(work.trimmers[0], work.trimmers[1]);
        {
            puttingIn_ = true;
            const auto done = qScopeGuard([this] { puttingIn_ = false; });
            const std::array fields{ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2,
                                    ui->EdR3, ui->EdR4, ui->EdR5};
            for (std::size_t i = 0; i < fields.size(); ++i)
                writeText(fields[i], work.divider[i].toStdU16String());
        }
        if (CheckInputs())
            MakeTheMath();
    });
}

// The tap captions stand on the white schematic and run past its edge: on a dark page they take
// the schematic's white behind them.
void DividerPage::followPalette(const QColor& page) {
    if (!isBuilt())
        return;
    for (QLabel* caption : {ui->EdU3->label(), ui->EdU4->label()}) {
        QPalette colored = caption->palette();
        colored.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        colored.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        colored.setColor(QPalette::Window, Qt::white);
        caption->setPalette(colored);
        caption->setAutoFillBackground(contrastRatio(Qt::black, page) < ReadableContrast);
    }
}

// Cross current 400.67 microamperes, U3 3.17 volts, U4 2.28 volts
QString DividerPage::summary() const {
    try {
        const auto said = [this](const circuits::Operating& at) {
            return QStringLiteral("Cross current %1, U3 %2, U4 %3")
                .arg(spoken::quantity(magnitude(at.current), u"A", settings()),
                     spoken::quantity(at.U3, u"V", settings()),
                     spoken::quantity(at.U4, u"V", settings()));
        };
        const circuits::Chain chain = GetValues1();
        QString words = said(circuits::Evaluate(chain));
        const auto conditions = desk_.choices().conditions();
        const auto* given = std::get_if<circuits::Conditions>(&conditions);
        if (given && desk_.choices().loaded())
            words += QStringLiteral("; with the loads, ") +
                     said(circuits::LoadedTaps(chain, given->load3, given->load4));
        return words;
    } catch (const FloatingPointError&) {
        return {};
    }
}

void DividerPage::EdChangeR() {
    desk_.guarded([this] {
        pagefields::enterResistor(qobject_cast<LabeledEdit*>(sender()), !puttingIn_, desk_);
        if (CheckInputs() && !puttingIn_)
            MakeTheMath();
    });
}

bool DividerPage::CheckInputs() const {
    for (const QLineEdit* input :
         {ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5}) {
        if (input->text().isEmpty())
            return false;
    }
    return true;
}

circuits::Chain DividerPage::GetValues1() const {
    return chainOf({ui->EdU1->text(), ui->EdU2->text(), ui->EdR1->text(), ui->EdR2->text(),
                    ui->EdR3->text(), ui->EdR4->text(), ui->EdR5->text()});
}

// Where the chain starts.
void DividerPage::showKept(int) {
    ui->EdR1->setFocus();
}

circuits::Chain DividerPage::chainOf(const std::array<QString, 7>& texts) {
    const auto text = [&texts](std::size_t i) { return texts[i].toStdU16String(); };
    return {GetFloat(text(0)), GetFloat(text(1)), GetR(text(2)), GetR(text(3)),
            GetR(text(4)),     GetR(text(5)),     GetR(text(6))};
}

// A chain kept has no results to choose among: what it gives is what the page shows of it.
std::variant<KeptFigures, QString> DividerPage::opened(const Workbook& inputs, int) const {
    if (std::ranges::any_of(inputs.divider, [](const QString& text) { return text.isEmpty(); }))
        return QStringLiteral("A value of the chain is empty");
    try {
        const circuits::Chain chain = chainOf(inputs.divider);
        const circuits::Operating at = circuits::Evaluate(chain);
        const auto powers = circuits::Powers(chain);
        const QString U3 = QString::fromStdU16String(FixedForm(at.U3, 2, settings()));
        const QString U4 = QString::fromStdU16String(FixedForm(at.U4, 2, settings()));
        return KeptFigures{chain,
                           powers.value_or(std::array<Value, 5>{}),
                           false,
                           QStringLiteral("U3 %1 V, U4 %2 V").arg(U3, U4),
                           {{QStringLiteral("Cross current"),
                             QString::fromStdU16String(QuantityForm(at.current, u"A", settings()))},
                            {QStringLiteral("U3"), U3 + QStringLiteral(" V")},
                            {QStringLiteral("U4"), U4 + QStringLiteral(" V")}}};
    } catch (const FloatingPointError& fault) {
        return QString::fromUtf8(fault.what());
    }
}

void DividerPage::MakeTheMath() {
    const circuits::Chain chain = GetValues1();
    const auto [Iquer, U3, U4] = circuits::Evaluate(chain);
    writeText(ui->EdIquerMin, ExponentForm(Iquer, settings()));
    writtenU3_ = Written{FixedForm(U3, 2, settings()), U3};
    writtenU4_ = Written{FixedForm(U4, 2, settings()), U4};
    writeText(ui->EdIquerMax, ExponentForm(Iquer, settings()));
    writeText(ui->EdU3, writtenU3_->text);
    writeText(ui->EdU4, writtenU4_->text);
    // The voltage across the chain, whichever side of 0 each end lies.
    writeText(ui->EdUGes, FixedForm(magnitude(Sub(chain.U1, chain.U2)), 2, settings()));
    for (const QLineEdit* result : {ui->EdIquerMin, ui->EdIquerMax, ui->EdU3, ui->EdU4, ui->EdUGes})
        results_.computed(result);
    // A tap whose rounding did not change ran no handler, yet the chain's own R1 and R5 did.
    proposeR1();
    proposeR5();
    desk_.announce([this] { return summary(); });
}

bool DividerPage::showsWritten(const QLineEdit* field, const std::optional<Written>& written) {
    return written && textOf(field) == written->text;
}

DividerPage::Value DividerPage::wantedTap(const QLineEdit* field,
                                          const std::optional<Written>& written) {
    return showsWritten(field, written) ? written->value : GetR(textOf(field));
}

// A wanted tap that no resistor gives leaves the proposal as it was: the field meets such values
// on the way to most others ("0" of "0.85", an emptied field), so they report nothing.
void DividerPage::EdU3Change() {
    desk_.guarded([this] {
        const std::optional<Value> R1 = proposeR1();
        if (R1 && ui->EdU3->hasFocus())
            desk_.announce([this, R1 = *R1] {
                return QStringLiteral("Proposed R1 ") + spoken::quantity(R1, u"Ω", settings());
            });
    });
}

void DividerPage::EdU4Change() {
    desk_.guarded([this] {
        const std::optional<Value> R5 = proposeR5();
        if (R5 && ui->EdU4->hasFocus())
            desk_.announce([this, R5 = *R5] {
                return QStringLiteral("Proposed R5 ") + spoken::quantity(R5, u"Ω", settings());
            });
    });
}

// While the tap field shows what the recalculation wrote, the proposal is the chain's own R1, not
// one for the tap's rounding.
std::optional<DividerPage::Value> DividerPage::proposeR1() {
    return showProposal(circuits::ProposedR1(GetValues1(), wantedTap(ui->EdU3, writtenU3_)),
                        ui->edR1Helper, writtenR1_);
}

std::optional<DividerPage::Value> DividerPage::proposeR5() {
    return showProposal(circuits::ProposedR5(GetValues1(), wantedTap(ui->EdU4, writtenU4_)),
                        ui->edR5Helper, writtenR5_);
}

// A tap no resistor gives leaves the proposal as it was.
std::optional<DividerPage::Value> DividerPage::showProposal(std::optional<Value> proposed,
                                                            QLineEdit* field,
                                                            std::optional<Written>& written) {
    if (proposed) {
        written = Written{ProposalForm(*proposed, settings()), *proposed};
        writeText(field, written->text);
        results_.computed(field);
    }
    return proposed;
}

void DividerPage::EdChangeU() {
    desk_.guarded([this] {
        if (auto* const Sender = qobject_cast<LabeledEdit*>(sender()))
            setFieldColor(Sender, CheckInputU(textOf(Sender)) ? clWindow : clFuchsia);
        if (CheckInputs() && !puttingIn_)
            MakeTheMath();
    });
}

void DividerPage::SpeedButton1Click() {
    desk_.guarded([this] { copyProposal(ui->edR1Helper, ui->EdR1); });
    desk_.announce([this] {
        return QStringLiteral("R1 set to %1. %2").arg(spokenField(ui->EdR1), summary());
    });
}

void DividerPage::SpeedButton2Click() {
    desk_.guarded([this] { copyProposal(ui->edR5Helper, ui->EdR5); });
    desk_.announce([this] {
        return QStringLiteral("R5 set to %1. %2").arg(spokenField(ui->EdR5), summary());
    });
}

// A resistor field's value in words: 18.7 kilohms.
QString DividerPage::spokenField(const QLineEdit* resistor) const {
    try {
        return spoken::quantity(GetR(textOf(resistor)), u"Ω", settings());
    } catch (const FloatingPointError&) {
        return resistor->text();
    }
}

// A proposal becomes a resistor text with all the digits it shows, in the plain form a resistor
// field keeps. A text that is no number, or a negative proposal, cannot be a resistor, so the field
// keeps its value.
void DividerPage::copyProposal(const QLineEdit* proposal, QLineEdit* resistor) {
    if (proposal->text().isEmpty()) {
        writeText(resistor, u"");
        return;
    }
    const std::optional<Value> value = proposalOf(proposal);
    if (!value || *value < 0)
        return;
    writeText(resistor, PlainForm(*value, settings()));
}

DividerAidsPanel& DividerPage::aidsPanel() {
    if (!aidsPanel_) {
        aidsPanel_ = new DividerAidsPanel(desk_.binder(), this);
        aidsPanel_->move(20, 572);
        setTabOrder(ui->DividerKeep, aidsPanel_->firstTabStop());
        connect(aidsPanel_, &DividerAidsPanel::nearestR1Clicked, this, [this] {
            desk_.guarded(
                [this] { writeText(ui->EdR1, aidsPanel_->nearestR1().toStdU16String()); });
        });
        connect(aidsPanel_, &DividerAidsPanel::nearestR5Clicked, this, [this] {
            desk_.guarded(
                [this] { writeText(ui->EdR5, aidsPanel_->nearestR5().toStdU16String()); });
        });
        connect(aidsPanel_, &DividerAidsPanel::trimmersChanged, this,
                [this] { desk_.guarded([] {}); });
        connect(aidsPanel_, &DividerAidsPanel::conditionsWanted, this,
                &DividerPage::conditionsWanted);
        aidsPanel_->show();
        refreshAids();
    }
    return *aidsPanel_;
}

// Each value through its field, as if typed, so that each field's handler runs as it always does,
// and then the divider recalculates once: a recalculation at each field, the focus going with it,
// flooded a screen reader with changes, amid which it dropped what the page then said. A
// trimmer's setting is written to six significant digits, as fine as a trimmer is set, and its
// value goes to the aids. The focus comes to R1, where the design begins, before the page is
// shown, so that it moves once.
void DividerPage::putIn(const circuits::Design& design) {
    build();
    const circuits::Chain chain = circuits::AsSet(design);
    const auto trimmer = [](Value whole, bool trimmed) {
        return trimmed && whole > 0 ? QString::fromStdU16String(resistorCode(whole)) : QString();
    };
    desk_.guarded([&] {
        aidsPanel().setTrimmers(trimmer(design.chain.R2, design.trimming.has_value()),
                                trimmer(design.chain.R4, design.trimming.has_value()));
        {
            puttingIn_ = true;
            const auto done = qScopeGuard([this] { puttingIn_ = false; });
            for (const auto& [field, value] : std::initializer_list<std::pair<QLineEdit*, Value>>{
                     {ui->EdR1, chain.R1},
                     {ui->EdR2, aids::trimmerSetting(chain.R2)},
                     {ui->EdR3, chain.R3},
                     {ui->EdR4, aids::trimmerSetting(chain.R4)},
                     {ui->EdR5, chain.R5},
                     {ui->EdU1, chain.U1},
                     {ui->EdU2, chain.U2}})
                writeText(field, PlainForm(value, settings()));
        }
        if (CheckInputs())
            MakeTheMath();
    });
    ui->EdR1->setFocus();
    desk_.showPage(Page::Divider);
    desk_.announce([this, parts = QString::fromStdU16String(aids::partsText(design.chain))] {
        return QStringLiteral("Voltage divider page, %1 put in. ").arg(parts) + summary();
    });
}

std::optional<DividerPage::Value> DividerPage::trimmerValue(const QString& text) const {
    const std::u16string typed = CleanValueText(text.toStdU16String());
    if (typed.empty() || !ReadsAsResistor(typed))
        return std::nullopt;
    return GetR(typed);
}

// The divider's inputs as the recalculation reads them; empty while one is empty or cannot be
// read. A tap the recalculation wrote is no wanted value but a rounding of the chain's own: the
// aids then aim at the unrounded tap, and propose what gives it.
std::optional<aids::DividerInputs> DividerPage::aidInputs() const {
    if (!CheckInputs())
        return std::nullopt;
    try {
        const circuits::Chain chain = GetValues1();
        // A proposal out of date has no aids: it is for another chain or tap. One as written is
        // the resistor for the wanted tap, whole, not its rounding in the field; one the user
        // typed over is the value they want.
        const auto proposal = [this](const QLineEdit* field,
                                     const std::optional<Written>& written) {
            if (results_.outOfDate(field))
                return std::optional<Value>();
            return showsWritten(field, written) ? std::optional(written->value) : proposalOf(field);
        };
        aids::DividerInputs inputs{chain,
                                   std::nullopt,
                                   std::nullopt,
                                   proposal(ui->edR1Helper, writtenR1_),
                                   proposal(ui->edR5Helper, writtenR5_),
                                   trimmerValue(aidsPanel_->trimmerR2()),
                                   trimmerValue(aidsPanel_->trimmerR4())};
        if (!ui->EdU3->text().isEmpty())
            inputs.wantedU3 = wantedTap(ui->EdU3, writtenU3_);
        if (!ui->EdU4->text().isEmpty())
            inputs.wantedU4 = wantedTap(ui->EdU4, writtenU4_);
        return inputs;
    } catch (const FloatingPointError&) {
        return std::nullopt; // a value beyond the range has no aids
    }
}

// The aids of a page appear with its first result, as the page's own results do.
void DividerPage::refreshAids() {
    if (aidsPanel_ && !ui->EdIquerMin->text().isEmpty() && aidsNeedRefresh()) {
        const auto inputs = aidInputs();
        const auto conditions = desk_.choices().conditions();
        const auto* given = std::get_if<circuits::Conditions>(&conditions);
        aidsPanel_->showAids(inputs && given
                                 ? aids::dividerAids(*inputs, desk_.choices().valueSet(), *given,
                                                     desk_.choices().loaded(), settings())
                                 : aids::dividerDashes());
        aidsPanel_->showConditions(
            given ? QString::fromStdU16String(aids::conditionsText(*given, settings()))
                  : QStringLiteral("one of them is no number: see the design page"));
    }
}

// The divider's aids depend on its inputs, the proposals, the choices and the number format alone:
// a handler of the other page leaves them as they are.
bool DividerPage::aidsNeedRefresh() {
    QStringList sources;
    for (const QLineEdit* field : std::initializer_list<const QLineEdit*>{
             ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5, ui->EdU3,
             ui->EdU4, ui->edR1Helper, ui->edR5Helper})
        sources << field->text();
    sources << aidsPanel_->trimmerR2() << aidsPanel_->trimmerR4();
    sources << desk_.choices().state() << QString(QChar(settings().DecimalSeparator))
            << QString(QChar(settings().ThousandSeparator));
    if (sources == aidsSources_)
        return false;
    aidsSources_ = sources;
    return true;
}
