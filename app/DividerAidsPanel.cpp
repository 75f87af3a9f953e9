// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DividerAidsPanel.h"

#include "ui_DividerAidsPanel.h"

#include <QSettings>
#include <QSignalBlocker>
#include <array>

namespace {

// The choices, as their lists hold them.
constexpr circuits::ESeries SeriesChoices[] = {circuits::ESeries::E6,  circuits::ESeries::E12,
                                               circuits::ESeries::E24, circuits::ESeries::E48,
                                               circuits::ESeries::E96, circuits::ESeries::E192};
// An index into SeriesChoices, and the row that restoreChoice selects when nothing usable is
// remembered.
constexpr int DefaultSeries = 2; // E24
// Ratios, not percent. The list's row is the index, so the form's entries must keep this order:
// row 2 is 0.01, or 1 %.
const valuetext::Value ToleranceChoices[] = {0.001L, 0.005L, 0.01L, 0.02L, 0.05L, 0.1L};
constexpr int DefaultTolerance = 2; // 1 %

// Choices.cpp uses the same two keys in the same store, so renaming one here would separate the
// remembered choices.
const QString SeriesKey = QStringLiteral("aids/series");
const QString ToleranceKey = QStringLiteral("aids/tolerance");

QSettings settings() {
    return QSettings(QStringLiteral("Voltmere"), QStringLiteral("Voltmere"));
}

// A remembered choice by its text; the default when it is missing or not one of the list's.
void restoreChoice(QComboBox* choices, const QString& key, int fallback) {
    // findText gives -1 for a text the list does not hold, which selects the fallback below.
    const int index = choices->findText(settings().value(key).toString());
    const QSignalBlocker quiet(choices); // restoring is no choice of the user's
    choices->setCurrentIndex(index >= 0 ? index : fallback);
}

// The shared N makes a label without its text, or a text without its label, a compile error. They
// pair by position.
template <std::size_t N>
void showTexts(const std::array<QLabel*, N>& labels, const std::array<std::u16string, N>& texts) {
    for (std::size_t i = 0; i < N; ++i)
        labels[i]->setText(QString::fromStdU16String(texts[i]));
}

void showProposal(const aids::ProposalAid& aid, QAbstractButton* nearest,
                  const std::array<QLabel*, 5>& labels) {
    nearest->setText(QString::fromStdU16String(aid.nearest));
    // A dash means there is no value to take over, so the button cannot be clicked.
    nearest->setEnabled(aid.nearest != aids::Dash);
    // Must follow setText, since the size hint depends on the new text; the height stays as it
    // was.
    nearest->resize(nearest->sizeHint().width(), nearest->height()); // flush left, as text
    // This order is the one in which showAids lists each proposal's labels.
    showTexts(labels, {aid.tap, aid.deviation, aid.pair, aid.pairTap, aid.pairDeviation});
}

} // namespace

DividerAidsPanel::DividerAidsPanel(QWidget* parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::DividerAidsPanel>()) {
    // Creates the lists, so it must run before the choices are restored into them.
    ui->setupUi(this);
    restoreChoice(ui->AidSeries, SeriesKey, DefaultSeries);
    restoreChoice(ui->AidTolerance, ToleranceKey, DefaultTolerance);
}

// Defined here because unique_ptr needs the complete Ui::DividerAidsPanel to delete it, and the
// header only declares that class.
DividerAidsPanel::~DividerAidsPanel() = default;

circuits::ESeries DividerAidsPanel::series() const {
    return SeriesChoices[ui->AidSeries->currentIndex()];
}

valuetext::Value DividerAidsPanel::tolerance() const {
    return ToleranceChoices[ui->AidTolerance->currentIndex()];
}

// Reads back what showProposal last put on the button, which is aids::Dash when there is no
// proposal.
QString DividerAidsPanel::nearestR1() const {
    return ui->AidR1Nearest->text();
}

QString DividerAidsPanel::nearestR5() const {
    return ui->AidR5Nearest->text();
}

QWidget* DividerAidsPanel::firstTabStop() const {
    return ui->AidSeries;
}

QWidget* DividerAidsPanel::lastTabStop() const {
    return ui->AidR5Nearest;
}

// Saves the text rather than the row, as restoreChoice looks it up by text, and does so before
// anyone hears of the change.
void DividerAidsPanel::seriesChange(int index) {
    settings().setValue(SeriesKey, ui->AidSeries->itemText(index));
    emit choiceChanged();
}

void DividerAidsPanel::toleranceChange(int index) {
    settings().setValue(ToleranceKey, ui->AidTolerance->itemText(index));
    emit choiceChanged();
}

void DividerAidsPanel::showAids(const aids::DividerAids& shown) {
    showProposal(shown.R1, ui->AidR1Nearest,
                 {ui->AidR1Tap, ui->AidR1Deviation, ui->AidR1Pair, ui->AidR1PairTap,
                  ui->AidR1PairDeviation});
    showProposal(shown.R5, ui->AidR5Nearest,
                 {ui->AidR5Tap, ui->AidR5Deviation, ui->AidR5Pair, ui->AidR5PairTap,
                  ui->AidR5PairDeviation});
    // The array type is spelled out because N cannot be deduced from a bare braced list; the texts
    // then follow the labels' order.
    showTexts(
        std::array<QLabel*, 5>{ui->AidTravelCurrent, ui->AidTravelU3, ui->AidTravelU4,
                               ui->AidSpreadU3, ui->AidSpreadU4},
        {shown.travelCurrent, shown.travelU3, shown.travelU4, shown.spreadU3, shown.spreadU4});
    showTexts(std::array<QLabel*, 5>{ui->AidPowerR1, ui->AidPowerR2, ui->AidPowerR3, ui->AidPowerR4,
                                     ui->AidPowerR5},
              shown.power);
}
