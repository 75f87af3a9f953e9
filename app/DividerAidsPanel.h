// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignAids.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class DividerAidsPanel;
}

// The design aids below the divider: the standard series and the tolerance they use, remembered
// across runs, and what they show. The window makes it when it is first needed, so that a run
// that never opens the divider pays nothing for it.
class DividerAidsPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit DividerAidsPanel(QWidget* parent = nullptr);
    ~DividerAidsPanel() override;

    circuits::ESeries series() const;
    // The series the design page chose; the two lists show one choice.
    void setSeries(circuits::ESeries series);
    valuetext::Value tolerance() const;
    void showAids(const aids::DividerAids& shown);
    // The nearest standard values as shown, in the notation the resistor fields read.
    QString nearestR1() const;
    QString nearestR5() const;
    // The first and last of its controls that Tab visits.
    QWidget* firstTabStop() const;
    QWidget* lastTabStop() const;

signals:
    void choiceChanged();
    void nearestR1Clicked();
    void nearestR5Clicked();

public slots: // bound by the form
    void seriesChange(int index);
    void toleranceChange(int index);

private:
    std::unique_ptr<Ui::DividerAidsPanel> ui;
};
