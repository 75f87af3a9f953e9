// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DividerAidsPanel.h"

#include "Accessibility.h"
#include "ChoiceBinder.h"
#include "Spoken.h"
#include "ui_DividerAidsPanel.h"

#include <array>
#include <initializer_list>

namespace {

// An empty value gives the caption without a colon, so the control still has a name: "R1" alone,
// but "R1: 4k7" with a value.
QString spoken(const QString& caption, const QString& value) {
    return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
}

// A value of the table and what a screen reader says of it: its row, its column and the value,
// as a sighted reader takes them in together. Values that name their quantity ("U3 ...") need
// no column.
template <std::size_t N>
void showTexts(const QString& row, const std::array<CopyableLabel*, N>& labels,
               const std::array<QString, N>& columns, const std::array<std::u16string, N>& texts) {
    // Entry i of the three arrays belongs together; the shared N makes their lengths agree, but
    // their order is up to the caller.
    for (std::size_t i = 0; i < N; ++i) {
        const QString text = QString::fromStdU16String(texts[i]);
        labels[i]->setValue(text);
        const QString words = spoken::words(text);
        renameForScreenReaders(labels[i], text.startsWith(columns[i] + u' ')
                                         ? row + QStringLiteral(", ") + words
                                         : spoken(row + QStringLiteral(", ") + columns[i], words));
    }
}

// Fills one resistor's row: the button with the nearest standard value, then the five labels
// beside it. The button's text must be the bare value, as nearestR1() and nearestR5() read it back
// from there.
void showProposal(const QString& resistor, const QString& row, const aids::ProposalAid& aid,
                  QAbstractButton* nearest, const std::array<CopyableLabel*, 5>& labels) {
    const QString value = QString::fromStdU16String(aid.nearest);
    nearest->setText(value);
    renameForScreenReaders(
        nearest, spoken(QStringLiteral("Nearest standard value for ") + resistor, value));
    // Without a value, or with the dash in its place, there is nothing to take over, so the button
    // cannot be pressed.
    nearest->setEnabled(!aid.nearest.empty() && aid.nearest != aids::Dash);
    // Has to follow setText(), since the width comes from the new text; the height is kept.
    nearest->resize(nearest->sizeHint().width(), nearest->height()); // flush left, as text
    // Column names and texts must stand in the order of the labels passed in: tap, deviation,
    // pair, the pair's tap, the pair's deviation. They are all strings, so a swap would compile.
    showTexts(row, labels,
              {QStringLiteral("gives"), QStringLiteral("deviation"), QStringLiteral("best pair"),
               QStringLiteral("best pair gives"), QStringLiteral("best pair deviation")},
              {aid.tap, aid.deviation, aid.pair, aid.pairTap, aid.pairDeviation});
}

} // namespace

// setupUi() comes first, as everything after it works on the controls it creates. The lists are
// bound to the shared choices; the trimmers' fields are only given names here, and their texts go
// in and out through setTrimmers(), trimmerR2() and trimmerR4().
DividerAidsPanel::DividerAidsPanel(ChoiceBinder& binder, QWidget* parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::DividerAidsPanel>()) {
    ui->setupUi(this);
    for (QComboBox* const list : {ui->AidSeries, ui->AidTolerance})
        nameListWithItsValue(list);
    binder.bindList(ui->AidSeries, Choices::Kind::Series);
    binder.bindSetCaption(ui->AidSeriesCaption, ui->AidSeries);
    binder.bindList(ui->AidTolerance, Choices::Kind::Tolerance);
    for (const auto& [field, name] : {std::pair(ui->AidTrimmerR2Value, "R2"),
                                      std::pair(ui->AidTrimmerR4Value, "R4")}) {
        // Both fields get the same wording apart from the resistor, and the unit is kept in the
        // description, apart from the name.
        field->setAccessibleName(QStringLiteral("%1 trimmer's value").arg(QLatin1String(name)));
        field->setAccessibleDescription(QStringLiteral("ohms"));
        sayWhenReachedEmpty(field,
                            QStringLiteral("empty: the value in %1").arg(QLatin1String(name)));
    }
    // Empty aids also disable the two nearest-value buttons and hide the row of loaded taps, so
    // the panel starts in a consistent state.
    showAids({}); // empty until the first result, but named for screen readers
}

// Defined here, where Ui::DividerAidsPanel is complete, because the unique_ptr has to delete it.
DividerAidsPanel::~DividerAidsPanel() = default;

// Reads back what showProposal() put on the button, so it can be empty or the dash; the button is
// disabled in both cases.
QString DividerAidsPanel::nearestR1() const {
    return ui->AidR1Nearest->text();
}

QString DividerAidsPanel::nearestR5() const {
    return ui->AidR5Nearest->text();
}

QWidget* DividerAidsPanel::firstTabStop() const {
    return ui->AidSeries;
}

// The line has the room the series and the tolerance leave; a longer one ends in an ellipsis,
// and its tip holds it whole. A screen reader hears it with the button that changes them.
void DividerAidsPanel::showConditions(const QString& conditions) {
    const QString line = QStringLiteral("Under ") + conditions;
    // Shortened to the label's width at the time of the call, in the label's own font.
    ui->AidConditions->setText(ui->AidConditions->fontMetrics().elidedText(
        line, Qt::ElideRight, ui->AidConditions->width()));
    ui->AidConditions->setToolTip(line);
    describeForScreenReaders(ui->AidConditionsChange,
                             QStringLiteral("Guaranteed under ") + spoken::words(conditions));
}

QString DividerAidsPanel::trimmerR2() const {
    return ui->AidTrimmerR2Value->text();
}

QString DividerAidsPanel::trimmerR4() const {
    return ui->AidTrimmerR4Value->text();
}

void DividerAidsPanel::setTrimmers(const QString& R2, const QString& R4) {
    ui->AidTrimmerR2Value->setText(R2);
    ui->AidTrimmerR4Value->setText(R4);
}

// Sets each row on each call, including those without a value, so no text of an earlier divider is
// left standing.
void DividerAidsPanel::showAids(const aids::DividerAids& shown) {
    showProposal(QStringLiteral("R1"), ui->AidR1Caption->text(), shown.R1, ui->AidR1Nearest,
                 {ui->AidR1Tap, ui->AidR1Deviation, ui->AidR1Pair, ui->AidR1PairTap,
                  ui->AidR1PairDeviation});
    showProposal(QStringLiteral("R5"), ui->AidR5Caption->text(), shown.R5, ui->AidR5Nearest,
                 {ui->AidR5Tap, ui->AidR5Deviation, ui->AidR5Pair, ui->AidR5PairTap,
                  ui->AidR5PairDeviation});
    const QString U3 = QStringLiteral("U3"), U4 = QStringLiteral("U4");
    // The labels' array is spelled out so that the template can deduce N from it; the brace lists
    // after it cannot give N and are converted to match.
    showTexts(ui->AidTravelCaption->text(),
              std::array<CopyableLabel*, 3>{ui->AidTravelCurrent, ui->AidTravelU3, ui->AidTravelU4},
              {QStringLiteral("I"), U3, U4}, {shown.travelCurrent, shown.travelU3, shown.travelU4});
    showTexts(ui->AidGuaranteedCaption->text(),
              std::array<CopyableLabel*, 3>{ui->AidGuaranteedCurrent, ui->AidGuaranteedU3,
                                     ui->AidGuaranteedU4},
              {QStringLiteral("I"), U3, U4},
              {shown.guaranteedCurrent, shown.guaranteedU3, shown.guaranteedU4});
    // The loaded taps only where a load is set.
    const bool loaded = !shown.loadedU3.empty();
    // The loaded U3 alone decides for the caption and the three values, so they appear and vanish
    // together.
    for (QWidget* const widget : std::initializer_list<QWidget*>{
             ui->AidLoadedCaption, ui->AidLoadedCurrent, ui->AidLoadedU3, ui->AidLoadedU4})
        widget->setVisible(loaded);
    // Filled even while hidden, so that old values are cleared from the labels and from their
    // spoken names.
    showTexts(ui->AidLoadedCaption->text(),
              std::array<CopyableLabel*, 3>{ui->AidLoadedCurrent, ui->AidLoadedU3, ui->AidLoadedU4},
              {QStringLiteral("I"), U3, U4},
              {shown.loadedCurrent, shown.loadedU3, shown.loadedU4});
    showTexts(ui->AidTrimmerCaption->text(),
              std::array<CopyableLabel*, 2>{ui->AidTrimmerR2, ui->AidTrimmerR4},
              {QStringLiteral("R2"), QStringLiteral("R4")}, {shown.trimmerR2, shown.trimmerR4});
    // shown.power must hold exactly five texts, R1 first, to match the labels; another length
    // would not compile.
    showTexts(ui->AidPowerCaption->text(),
              std::array<CopyableLabel*, 5>{ui->AidPowerR1, ui->AidPowerR2, ui->AidPowerR3, ui->AidPowerR4,
                                     ui->AidPowerR5},
              {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"),
               QStringLiteral("R4"), QStringLiteral("R5")},
              shown.power);
}
