// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "Contrast.h"
#include "CopyableLabel.h"
#include "DesignPage.h"
#include "DividerAidsPanel.h"
#include "FieldAccess.h"
#include "LabeledEdit.h"
#include "Spoken.h"
#include "TripsPage.h"
#include "ValueListsDialog.h"
#include "WindowFont.h"
#include "ui_MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace valuetext;

namespace {

// The named colours of the window; an invalid colour stands for the system's field colour.
const QColor clWindow;
const QColor clSkyBlue(166, 202, 240);
const QColor clYellow(255, 255, 0);
const QColor clFuchsia(255, 0, 255);
const QColor clNavy(0, 0, 128);
// The links' colour where navy does not read: on a dark page.
const QColor LightLink(170, 205, 255);

constexpr int ParallelPageTag = 5;
// How long typing must pause before a result is spoken: each keystroke would cut off the last.
// Long enough, too, for a screen reader to work through the fields the typing changed: Orca, over
// 50 events behind, drops a notification that comes amid them.
constexpr std::chrono::milliseconds SummaryPause{1000};
// A page's first words within this long of Ctrl+Tab come with its name, which they would cut off.
constexpr std::chrono::milliseconds TurnSaidWith{1000};

const QColor& UnitColor(tUnit unit) {
    switch (unit) {
    case tUnit::uKilo:
        return clSkyBlue;
    case tUnit::uMega:
        return clYellow;
    case tUnit::uNone:
        break;
    }
    return clWindow;
}

// A separator of the user's locale: its one code unit, the default for a longer string, none for
// an empty one.
char16_t separatorOf(const QString& text, char16_t fallback) {
    if (text.isEmpty())
        return u'\0';
    return text.size() == 1 ? text.front().unicode() : fallback;
}

NumberSettings userNumberSettings() {
    const QLocale user;
    return {separatorOf(user.decimalPoint(), u'.'), separatorOf(user.groupSeparator(), u',')};
}

bool CheckInput(const QLineEdit* Sender) {
    return !Sender->text().isEmpty();
}

// A proposal field's value as written, either decimal mark; empty for a text that is no number.
std::optional<Value> proposalOf(const QLineEdit* proposal) {
    return ReadTypedNumber(textOf(proposal));
}

void OpenHTTPLink(QString URL) {
    URL.replace(u'"', QStringLiteral("%22"));
    QDesktopServices::openUrl(QUrl(URL));
}

} // namespace

TFormADC::TFormADC(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormADC>()), settings_(userNumberSettings()),
      reportFault_([this](const QString& message) { showFaultBox(this, message); }) {
    Q_INIT_RESOURCE(resources);
    provideWindowFont();
    installAccessibility();
    ui->setupUi(this);
    move(0, 0); // placed as designed, at the screen's top-left corner
    for (QWidget* item :
         std::initializer_list<QWidget*>{ui->SpLaMain, ui->TBSeparatorItem2, ui->SpLaItem1,
                                         ui->TBSeparatorItem1, ui->SpLaItem2})
        ui->SpTBXStatusBar->addWidget(item);
    // Reading a first picture makes Qt load every image plug-in it has, which the window does not
    // need to appear: the icon comes once the window is up.
    QTimer::singleShot(0, this, &TFormADC::showIcon);
    applyReadableColors();
    nameForScreenReaders();
    // The R1 aids after the page's own controls. The form's order passed over them, as Qt passes
    // over a widget that takes no focus, which these labels do until a screen reader runs.
    {
        const Qt::FocusPolicy plain = ui->AidRyNearest->focusPolicy();
        for (QWidget* aid : {ui->AidRyNearest, ui->AidRyPair})
            aid->setFocusPolicy(Qt::TabFocus);
        setTabOrder(ui->Edit1, ui->AidRyNearest);
        setTabOrder(ui->AidRyNearest, ui->AidRyPair);
        for (QWidget* aid : {ui->AidRyNearest, ui->AidRyPair})
            aid->setFocusPolicy(plain);
    }
    // A pasted value in exponent form or with its unit symbol is the value it is; typed keys
    // keep only what a resistor text holds.
    for (LabeledEdit* field : {ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5, ui->edRp1,
                               ui->edRp2, ui->edRp3, ui->edRp4, ui->edResult}) {
        field->setPasteReader([this](const QString& pasted) {
            const auto value = PastedResistance(pasted.toStdU16String(), settings_);
            return value ? QString::fromStdU16String(*value) : pasted;
        });
    }
    showParallelAids({}); // empty until R1 mode computes, but named for screen readers
    connect(&choices_, &Choices::changed, this, &TFormADC::choiceChanged);
    connect(&choices_, &Choices::textChanged, this, &TFormADC::refreshDesignAids);
    connect(&choices_, &Choices::editListsWanted, this, &TFormADC::editValueLists);
    if (!choices_.brokenLists().isEmpty()) {
        // Said once the window is up, without holding it: the lists stay as stored.
        QTimer::singleShot(0, this, [this] {
            auto* const box = new QMessageBox(
                QMessageBox::Warning, windowTitle(),
                QStringLiteral("These value lists no longer read as lists and are not offered; "
                               "they are kept as they are: %1.")
                    .arg(choices_.brokenLists().join(QStringLiteral(", "))),
                QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    }
    // Ctrl+Tab turns the page wherever the focus is: a list takes it for a letter to search by.
    for (const auto& turn :
         {std::pair(QKeySequence::NextChild, 1), std::pair(QKeySequence::PreviousChild, -1)}) {
        const int step = turn.second;
        connect(new QShortcut(turn.first, this), &QShortcut::activated, this, [this, step] {
            const int pages = ui->PageControl1->count();
            const int page = (ui->PageControl1->currentIndex() + step + pages) % pages;
            ui->PageControl1->setCurrentIndex(page);
            // The focus stays where it was, on a page no longer shown: where the user now is
            // is said, before what the page says of itself as it comes up.
            const QString name = ui->PageControl1->tabText(page).remove(u'&');
            turnedTo_ = name.endsWith(QStringLiteral("page"), Qt::CaseInsensitive)
                            ? name
                            : name + QStringLiteral(" page");
            turned_.start();
            announcer_->announce(turnedTo_);
        });
    }
    trackResults();
    // Built once the window is up rather than as the user first turns to it: its widgets and its
    // first designs arrive as a flood of accessibility events, in which a screen reader drops
    // what the turn says.
    QTimer::singleShot(0, this, [this] { tripsPage(); });
    announcer_ = new Announcer(this);
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(SummaryPause);
    connect(&announceTimer_, &QTimer::timeout, this, [this] {
        if (pendingSummary_)
            announcer_->announce(pendingSummary_());
    });
}

// What each result is computed from, so that one whose inputs changed shows it is out of date.
void TFormADC::trackResults() {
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
    results_.track(ui->edResult, {ui->edRp1, ui->edRp2, ui->edRp3, ui->edRp4});
    results_.track(ui->edRy, {ui->edRp2, ui->edRp3, ui->edRp4, ui->edResult},
                   {ui->AidRyNearest, ui->AidRyPair});
}

// The words are made when the pause comes: a keystroke pays only for restarting the timer.
void TFormADC::announce(std::function<QString()> summary) {
    pendingSummary_ = std::move(summary);
    announceTimer_.start();
}

void TFormADC::announce(const QString& summary) {
    announce([summary] { return summary; });
}

// Cross current 400.67 microamperes, U3 3.17 volts, U4 2.28 volts
QString TFormADC::dividerSummary() const {
    try {
        const auto said = [this](const circuits::Operating& at) {
            return QStringLiteral("Cross current %1, U3 %2, U4 %3")
                .arg(spoken::quantity(magnitude(at.current), u"A", settings_),
                     spoken::quantity(at.U3, u"V", settings_),
                     spoken::quantity(at.U4, u"V", settings_));
        };
        const circuits::Chain chain = GetValues1();
        QString summary = said(circuits::Evaluate(chain));
        const auto conditions = choices_.conditions();
        const auto* given = std::get_if<circuits::Conditions>(&conditions);
        if (given && choices_.loaded())
            summary += QStringLiteral("; with the loads, ") +
                       said(circuits::LoadedTaps(chain, given->load3, given->load4));
        return summary;
    } catch (const FloatingPointError&) {
        return {};
    }
}

TFormADC::~TFormADC() = default;

// The captions are the eye's shorthand ("IquerMin", "UR3 + UR4 + UR5"); a screen reader says what
// a field is, and its unit. A result field not yet computed says so.
void TFormADC::nameForScreenReaders() {
    const QString noResult = QStringLiteral("no result yet");
    const struct {
        QLineEdit* field;
        const char* name;
        const char* unit;
        bool result;
    } fields[] = {{ui->EdU1, "U1", "volts", false},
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
                  {ui->edR5Helper, "Proposed R5", "ohms", true},
                  {ui->edRp1, "R1", "ohms", false},
                  {ui->edRp2, "R2", "ohms", false},
                  {ui->edRp3, "R3", "ohms", false},
                  {ui->edRp4, "Rx", "ohms", false},
                  {ui->edResult, "Rresult", "ohms", true},
                  {ui->edRy, "Missing R1", "ohms", true}};
    for (const auto& [field, name, unit, result] : fields) {
        // A screen reader names a field by the caption that labels it before its own name.
        if (auto* const labeled = qobject_cast<LabeledEdit*>(field))
            labeled->label()->setBuddy(nullptr);
        field->setAccessibleName(QString::fromUtf8(name));
        const QString unitWords = QString::fromUtf8(unit);
        field->setAccessibleDescription(unitWords);
        if (result) {
            sayWhenReachedEmpty(field, noResult);
            // The field shows the exact form ("4.00668E-4"), which a synthesizer spells out
            // piece by piece; the description says it in words.
            QLineEdit* const described = field;
            connect(field, &QLineEdit::textChanged, field,
                    [described, unitWords](const QString& text) {
                        const QString said = spoken::words(text);
                        describeForScreenReaders(
                            described,
                            said == text ? unitWords : said + QStringLiteral(", ") + unitWords);
                    });
        }
    }
}

// Every window of the program, message boxes too, shows the window's icon.
void TFormADC::showIcon() {
    const QIcon icon(QStringLiteral(":/pictures/icon.png"));
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

std::array<LinkLabel*, 6> TFormADC::links() const {
    return {ui->LinkLabel1, ui->LinkLabel2, ui->LinkLabel3,
            ui->LinkLabel4, ui->LinkLabel5, ui->LinkLabel6};
}

void TFormADC::setFaultReporter(FaultReporter reporter) {
    reportFault_ = std::move(reporter);
}

QWidget* TFormADC::sheet(Page page) const {
    switch (page) {
    case Page::Parallel:
        return ui->TabSheet1;
    case Page::Divider:
        return ui->TabSheet2;
    case Page::Info:
        return ui->TabSheet3;
    case Page::Design:
        return ui->TabSheet4;
    case Page::Trips:
        return ui->TabSheet5;
    }
    return ui->TabSheet3;
}

void TFormADC::openOnPage(Page page) {
    ui->PageControl1->setCurrentWidget(sheet(page));
}

void TFormADC::showFaultBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title, message, QMessageBox::Ok, parent);
    box.exec();
}

template <typename Body> void TFormADC::guarded(Body&& body) {
    ++handlerDepth_;
    try {
        body();
    } catch (const FloatingPointError& fault) {
        reportFault_(QString::fromUtf8(fault.what()) + u'.');
    }
    // Once the outermost handler is done, every field has settled: the aids follow them, and a
    // result whose inputs changed without a new one says so.
    if (--handlerDepth_ == 0) {
        const bool becameStale = results_.refresh();
        refreshDesignAids();
        if (becameStale) {
            std::function<QString()> before;
            if (announceTimer_.isActive())
                before = pendingSummary_;
            announce([before] {
                const QString stale = QStringLiteral("Results out of date");
                return before ? before() + QStringLiteral(". ") + stale : stale;
            });
        }
    }
}

void TFormADC::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        settings_ = userNumberSettings();
        choices_.followLocale();
    }
    if (event->type() == QEvent::PaletteChange)
        applyReadableColors();
}

// Texts on what the window paints in fixed colours stay dark; the others follow the system's
// palette, and the links take a colour that reads on the page.
void TFormADC::applyReadableColors() {
    const QColor page = palette().color(QPalette::Window);
    const QColor link = readableOn(page, {clNavy, LightLink});
    for (LinkLabel* label : links()) {
        QPalette colored = label->palette();
        colored.setColor(QPalette::WindowText, link);
        label->setPalette(colored);
    }
    // The tap captions stand on the white schematic and run past its edge: on a dark page they
    // take the schematic's white behind them.
    for (QLabel* caption : {ui->EdU3->label(), ui->EdU4->label()}) {
        QPalette colored = caption->palette();
        colored.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        colored.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        colored.setColor(QPalette::Window, Qt::white);
        caption->setPalette(colored);
        caption->setAutoFillBackground(contrastRatio(Qt::black, page) < ReadableContrast);
    }
}

// A screen reader also hears which field an echoed value belongs to; the eye sees that from the
// field just left.
void TFormADC::setStatus(const std::u16string& text, const QWidget* field) {
    const QString shown = QString::fromStdU16String(text);
    ui->SpLaItem1->setText(shown);
    QString name;
    if (field) {
        name = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(field))
                   ->text(QAccessible::Name) +
               QStringLiteral(": ") + shown;
    }
    renameForScreenReaders(ui->SpLaItem1, name);
}

// Resistor field entry

void TFormADC::EdChangeR() {
    guarded([this] {
        auto* const Sender = qobject_cast<LabeledEdit*>(sender());
        if (!CheckInput(Sender)) {
            setStatus(u"Error");
        } else {
            const std::u16string S = CleanValueText(textOf(Sender));
            writeText(Sender, S);
            if (!puttingIn_)
                Sender->setFocus();
            Sender->setCursorPosition(static_cast<int>(S.size()));
            // A text that stands for no value (4k7k, k) reads as 0 as it always did, but says so;
            // an emptied field says so in the status line.
            const bool noValue = !S.empty() && !ReadsAsResistor(S);
            setFieldColor(Sender, noValue ? clFuchsia : UnitColor(CheckInputR(S)));
            setStatus(GroupedForm(GetR(S), settings_), Sender);
        }
        if (CheckInputs() && !puttingIn_ && Sender->property("Tag").toInt() != ParallelPageTag)
            MakeTheMath();
    });
}

// Voltage divider

bool TFormADC::CheckInputs() const {
    for (const QLineEdit* input :
         {ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5}) {
        if (input->text().isEmpty())
            return false;
    }
    return true;
}

circuits::Chain TFormADC::GetValues1() const {
    return {GetFloat(textOf(ui->EdU1)), GetFloat(textOf(ui->EdU2)), GetR(textOf(ui->EdR1)),
            GetR(textOf(ui->EdR2)),     GetR(textOf(ui->EdR3)),     GetR(textOf(ui->EdR4)),
            GetR(textOf(ui->EdR5))};
}

void TFormADC::MakeTheMath() {
    const circuits::Chain chain = GetValues1();
    const auto [Iquer, U3, U4] = circuits::Evaluate(chain);
    writeText(ui->EdIquerMin, ExponentForm(Iquer, settings_));
    writtenU3_ = Written{FixedForm(U3, 2, settings_), U3};
    writtenU4_ = Written{FixedForm(U4, 2, settings_), U4};
    writeText(ui->EdIquerMax, ExponentForm(Iquer, settings_));
    writeText(ui->EdU3, writtenU3_->text);
    writeText(ui->EdU4, writtenU4_->text);
    // The voltage across the chain, whichever side of 0 each end lies.
    writeText(ui->EdUGes, FixedForm(magnitude(Sub(chain.U1, chain.U2)), 2, settings_));
    for (const QLineEdit* result : {ui->EdIquerMin, ui->EdIquerMax, ui->EdU3, ui->EdU4, ui->EdUGes})
        results_.computed(result);
    // A tap whose rounding did not change ran no handler, yet the chain's own R1 and R5 did.
    proposeR1();
    proposeR5();
    announce([this] { return dividerSummary(); });
}

bool TFormADC::showsWritten(const QLineEdit* field, const std::optional<Written>& written) {
    return written && textOf(field) == written->text;
}

TFormADC::Value TFormADC::wantedTap(const QLineEdit* field, const std::optional<Written>& written) {
    return showsWritten(field, written) ? written->value : GetR(textOf(field));
}

// A wanted tap that no resistor gives leaves the proposal as it was: the field meets such values
// on the way to most others ("0" of "0.85", an emptied field), so they report nothing.
void TFormADC::EdU3Change() {
    guarded([this] {
        const std::optional<Value> R1 = proposeR1();
        if (R1 && ui->EdU3->hasFocus())
            announce([this, R1 = *R1] {
                return QStringLiteral("Proposed R1 ") + spoken::quantity(R1, u"Ω", settings_);
            });
    });
}

void TFormADC::EdU4Change() {
    guarded([this] {
        const std::optional<Value> R5 = proposeR5();
        if (R5 && ui->EdU4->hasFocus())
            announce([this, R5 = *R5] {
                return QStringLiteral("Proposed R5 ") + spoken::quantity(R5, u"Ω", settings_);
            });
    });
}

// While the tap field shows what the recalculation wrote, the proposal is the chain's own R1, not
// one for the tap's rounding.
std::optional<TFormADC::Value> TFormADC::proposeR1() {
    return showProposal(circuits::ProposedR1(GetValues1(), wantedTap(ui->EdU3, writtenU3_)),
                        ui->edR1Helper, writtenR1_);
}

std::optional<TFormADC::Value> TFormADC::proposeR5() {
    return showProposal(circuits::ProposedR5(GetValues1(), wantedTap(ui->EdU4, writtenU4_)),
                        ui->edR5Helper, writtenR5_);
}

// A tap no resistor gives leaves the proposal as it was.
std::optional<TFormADC::Value> TFormADC::showProposal(std::optional<Value> proposed,
                                                      QLineEdit* field,
                                                      std::optional<Written>& written) {
    if (proposed) {
        written = Written{ProposalForm(*proposed, settings_), *proposed};
        writeText(field, written->text);
        results_.computed(field);
    }
    return proposed;
}

void TFormADC::EdChangeU() {
    guarded([this] {
        if (auto* const Sender = qobject_cast<LabeledEdit*>(sender()))
            setFieldColor(Sender, CheckInputU(textOf(Sender)) ? clWindow : clFuchsia);
        if (CheckInputs() && !puttingIn_)
            MakeTheMath();
    });
}

void TFormADC::SpeedButton1Click() {
    guarded([this] { copyProposal(ui->edR1Helper, ui->EdR1); });
    announce([this] {
        return QStringLiteral("R1 set to %1. %2").arg(spokenField(ui->EdR1), dividerSummary());
    });
}

void TFormADC::SpeedButton2Click() {
    guarded([this] { copyProposal(ui->edR5Helper, ui->EdR5); });
    announce([this] {
        return QStringLiteral("R5 set to %1. %2").arg(spokenField(ui->EdR5), dividerSummary());
    });
}

// A resistor field's value in words: 18.7 kilohms.
QString TFormADC::spokenField(const QLineEdit* resistor) const {
    try {
        return spoken::quantity(GetR(textOf(resistor)), u"Ω", settings_);
    } catch (const FloatingPointError&) {
        return resistor->text();
    }
}

// A proposal becomes a resistor text with all the digits it shows, in the plain form a resistor
// field keeps. A text that is no number, or a negative proposal, cannot be a resistor, so the field
// keeps its value.
void TFormADC::copyProposal(const QLineEdit* proposal, QLineEdit* resistor) {
    if (proposal->text().isEmpty()) {
        writeText(resistor, u"");
        return;
    }
    const std::optional<Value> value = proposalOf(proposal);
    if (!value || *value < 0)
        return;
    writeText(resistor, PlainForm(*value, settings_));
}

// Parallel resistors

circuits::Parallel TFormADC::GetValues2() const {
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
    v.b1 = v.R1 != 0;
    v.b2 = v.R2 != 0;
    v.b3 = v.R3 != 0;
    v.b4 = v.Rx != 0;
    v.b5 = v.Rresult != 0;
    return v;
}

void TFormADC::BuSummeClick() {
    guarded([this] {
        r1Asked_ = ui->RaBuR1->isChecked();
        r1Result_.reset();
        const circuits::Parallel values = GetValues2();
        if (ui->RaBuResult->isChecked()) {
            const std::optional<Value> total = circuits::ParallelTotal(values);
            if (!total)
                return setStatus(u"Error");
            writeText(ui->edResult, FixedForm(*total, 2, settings_));
            results_.computed(ui->edResult);
            setFieldColor(ui->edResult, clWindow); // a past error no longer holds
            announce(QStringLiteral("Rresult ") + spoken::quantity(*total, u"Ω", settings_));
        }
        if (ui->RaBuR1->isChecked()) {
            const auto Ry = circuits::MissingR1(values);
            if (const auto* fault = std::get_if<circuits::MissingR1Fault>(&Ry))
                return *fault == circuits::MissingR1Fault::TotalTooBig ? RaiseErrorR()
                                                                       : setStatus(u"Error");
            const Value R1 = std::get<Value>(Ry);
            writeText(ui->edRy, GetFormatedNumber(GetString(R1, settings_), settings_));
            results_.computed(ui->edRy);
            setStatus(textOf(ui->edRy), ui->edRy);
            setFieldColor(ui->edResult, clWindow);
            announce(QStringLiteral("Missing R1 ") + spoken::quantity(R1, u"Ω", settings_));
            r1Result_ = aids::ParallelInputs{R1, values};
        }
    });
}

void TFormADC::RaiseErrorR() {
    setStatus(u"Error Rresult to big !");
    announce(QStringLiteral("Error: Rresult too big"));
    setFieldColor(ui->edResult, clFuchsia);
}

void TFormADC::RaBuR1Click(bool checked) {
    if (checked)
        ui->edRp1->setEnabled(false);
}

void TFormADC::RaBuResultClick(bool checked) {
    if (checked)
        ui->edRp1->setEnabled(true);
}

void TFormADC::edResultChange() {
    guarded(
        [this] { setStatus(GroupedForm(GetR(textOf(ui->edResult)), settings_), ui->edResult); });
}

// Test button and info page

void TFormADC::Button1Click() {
    writeText(ui->Edit1, u"Vantor Rules");
    ui->Edit1->setFocus();
    ui->Edit1->setCursorPosition(static_cast<int>(ui->Edit1->text().size()));
}

void TFormADC::LinkLabel1LinkClick(const QString& Link) {
    if (qobject_cast<LinkLabel*>(sender()))
        OpenHTTPLink(Link);
}

// Design aids

void TFormADC::PageControl1Change(int index) {
    if (ui->PageControl1->widget(index) == sheet(Page::Divider))
        aidsPanel();
    if (ui->PageControl1->widget(index) == sheet(Page::Design))
        designPage();
    if (ui->PageControl1->widget(index) == sheet(Page::Trips))
        tripsPage();
}

DividerAidsPanel& TFormADC::aidsPanel() {
    if (!aidsPanel_) {
        aidsPanel_ = new DividerAidsPanel(choices_, sheet(Page::Divider));
        aidsPanel_->move(20, 572);
        setTabOrder(ui->SpeedButton2, aidsPanel_->firstTabStop());
        connect(aidsPanel_, &DividerAidsPanel::nearestR1Clicked, this, [this] {
            guarded([this] { writeText(ui->EdR1, aidsPanel_->nearestR1().toStdU16String()); });
        });
        connect(aidsPanel_, &DividerAidsPanel::nearestR5Clicked, this, [this] {
            guarded([this] { writeText(ui->EdR5, aidsPanel_->nearestR5().toStdU16String()); });
        });
        connect(aidsPanel_, &DividerAidsPanel::trimmersChanged, this, [this] { guarded([] {}); });
        connect(aidsPanel_, &DividerAidsPanel::conditionsWanted, this, &TFormADC::changeConditions);
        aidsPanel_->show();
        refreshDesignAids();
    }
    return *aidsPanel_;
}

// Divider design

void TFormADC::editValueLists() {
    if (!valueLists_)
        valueLists_ = new ValueListsDialog(choices_, settings_, this);
    valueLists_->show();
    valueLists_->raise();
    valueLists_->activateWindow();
}

// What a page says of itself, while it is shown; just after the user turned to it, with the
// turn, so that the page's name and its news are heard together.
void TFormADC::sayFrom(Page page, const QString& text) {
    if (ui->PageControl1->currentWidget() != sheet(page))
        return;
    announce(turned_.isValid() && turned_.elapsed() < TurnSaidWith.count()
                 ? turnedTo_ + QStringLiteral(". ") + text
                 : text);
}

DesignPage& TFormADC::designPage() {
    if (!designPage_) {
        designPage_ = new DesignPage(settings_, choices_, sheet(Page::Design));
        auto* const layout = new QVBoxLayout(sheet(Page::Design));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(designPage_);
        connect(designPage_, &DesignPage::designChosen, this, &TFormADC::useDesign);
        connect(designPage_, &DesignPage::summary, this,
                [this](const QString& text) { sayFrom(Page::Design, text); });
    }
    return *designPage_;
}

// The conditions every page's guarantees hold over are kept on the design page.
void TFormADC::changeConditions() {
    ui->PageControl1->setCurrentWidget(sheet(Page::Design));
    designPage().focusConditions();
}

TripsPage& TFormADC::tripsPage() {
    if (!tripsPage_) {
        tripsPage_ = new TripsPage(settings_, choices_, sheet(Page::Trips));
        auto* const layout = new QVBoxLayout(sheet(Page::Trips));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tripsPage_);
        // At the first trip's supply, where the tap then shows the reference.
        connect(tripsPage_, &TripsPage::designChosen, this, [this](const circuits::TripDesign& d) {
            useDesign(circuits::Design{
                d.chain, 0, 0, d.current, d.deviation, {}, d.guaranteed, d.power, std::nullopt});
        });
        connect(tripsPage_, &TripsPage::summary, this,
                [this](const QString& text) { sayFrom(Page::Trips, text); });
    }
    return *tripsPage_;
}

// Each value through its field, as if typed, so that each field's handler runs as it always does,
// and then the divider recalculates once: a recalculation at each field, the focus going with it,
// flooded a screen reader with changes, amid which it dropped what the page then said. A
// trimmer's setting is written to six significant digits, as fine as a trimmer is set, and its
// value goes to the aids. The focus comes to R1, where the design begins, before the page is
// shown, so that it moves once.
void TFormADC::useDesign(const circuits::Design& design) {
    const circuits::Chain chain = circuits::AsSet(design);
    const auto trimmer = [](Value whole, bool trimmed) {
        return trimmed && whole > 0 ? QString::fromStdU16String(resistorCode(whole)) : QString();
    };
    guarded([&] {
        aidsPanel().setTrimmers(trimmer(design.chain.R2, design.trimming.has_value()),
                                trimmer(design.chain.R4, design.trimming.has_value()));
        {
            puttingIn_ = true;
            const auto putIn = qScopeGuard([this] { puttingIn_ = false; });
            for (const auto& [field, value] :
                 std::initializer_list<std::pair<QLineEdit*, Value>>{{ui->EdR1, chain.R1},
                                                                     {ui->EdR2, aids::trimmerSetting(chain.R2)},
                                                                     {ui->EdR3, chain.R3},
                                                                     {ui->EdR4, aids::trimmerSetting(chain.R4)},
                                                                     {ui->EdR5, chain.R5},
                                                                     {ui->EdU1, chain.U1},
                                                                     {ui->EdU2, chain.U2}})
                writeText(field, PlainForm(value, settings_));
        }
        if (CheckInputs())
            MakeTheMath();
    });
    ui->EdR1->setFocus();
    ui->PageControl1->setCurrentWidget(sheet(Page::Divider));
    announce([this, parts = QString::fromStdU16String(aids::partsText(design.chain))] {
        return QStringLiteral("Voltage divider page, %1 put in. ").arg(parts) + dividerSummary();
    });
}

std::optional<TFormADC::Value> TFormADC::trimmerValue(const QString& text) const {
    const std::u16string typed = CleanValueText(text.toStdU16String());
    if (typed.empty() || !ReadsAsResistor(typed))
        return std::nullopt;
    return GetR(typed);
}

// The aids follow the series and the tolerance; the design page follows its own choices.
void TFormADC::choiceChanged(Choices::Kind kind) {
    if (kind != Choices::Kind::Trimmers)
        refreshDesignAids();
}

// The divider's inputs as the recalculation reads them; empty while one is empty or cannot be
// read. A tap the recalculation wrote is no wanted value but a rounding of the chain's own: the
// aids then aim at the unrounded tap, and propose what gives it.
std::optional<aids::DividerInputs> TFormADC::dividerAidInputs() const {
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
void TFormADC::refreshDesignAids() {
    if (aidsPanel_ && !ui->EdIquerMin->text().isEmpty() && dividerAidsNeedRefresh()) {
        const auto inputs = dividerAidInputs();
        const auto conditions = choices_.conditions();
        const auto* given = std::get_if<circuits::Conditions>(&conditions);
        aidsPanel_->showAids(inputs && given
                                 ? aids::dividerAids(*inputs, choices_.valueSet(), *given,
                                                     choices_.loaded(), settings_)
                                 : aids::dividerDashes());
        aidsPanel_->showConditions(
            given ? QString::fromStdU16String(aids::conditionsText(*given, settings_))
                  : QStringLiteral("one of them is no number: see the design page"));
    }
    if (r1Asked_) {
        showParallelAids(
            r1Result_ ? aids::parallelAids(*r1Result_, choices_.valueSet(), settings_)
                      : aids::ParallelAids{std::u16string(aids::Dash), std::u16string(aids::Dash)});
    }
}

// The divider's aids depend on its inputs, the proposals, the choices and the number format alone:
// a handler of the other page leaves them as they are.
bool TFormADC::dividerAidsNeedRefresh() {
    QStringList sources;
    for (const QLineEdit* field : std::initializer_list<const QLineEdit*>{
             ui->EdU1, ui->EdU2, ui->EdR1, ui->EdR2, ui->EdR3, ui->EdR4, ui->EdR5, ui->EdU3,
             ui->EdU4, ui->edR1Helper, ui->edR5Helper})
        sources << field->text();
    sources << aidsPanel_->trimmerR2() << aidsPanel_->trimmerR4();
    sources << choices_.state() << QString(QChar(settings_.DecimalSeparator))
            << QString(QChar(settings_.ThousandSeparator));
    if (sources == dividerAidsSources_)
        return false;
    dividerAidsSources_ = sources;
    return true;
}

void TFormADC::showParallelAids(const aids::ParallelAids& shown) {
    // A screen reader reads each value with its caption, as the eye takes them in together.
    const auto show = [](CopyableLabel* value, const QLabel* caption, const std::u16string& text) {
        value->setValue(QString::fromStdU16String(text));
        renameForScreenReaders(value, value->text().isEmpty()
                                          ? caption->text()
                                          : caption->text() + QStringLiteral(": ") +
                                                spoken::resistances(value->text()));
    };
    show(ui->AidRyNearest, ui->AidRyNearestCaption, shown.nearest);
    show(ui->AidRyPair, ui->AidRyPairCaption, shown.pair);
}
