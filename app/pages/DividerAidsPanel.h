// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignAids.h"

#include <QGroupBox>
#include <memory>

class ChoiceBinder;

namespace Ui {
class DividerAidsPanel;
}

// The design aids below the divider: the lists of the standard series and the tolerance they use,
// and what they show. The divider page makes it with itself, when it is first shown.
class DividerAidsPanel : public QGroupBox {
    Q_OBJECT

public:
    DividerAidsPanel(ChoiceBinder& binder, QWidget* parent = nullptr);
    ~DividerAidsPanel() override;

    void showAids(const aids::DividerAids& shown);
    // The nearest standard values as shown, in the notation the resistor fields read.
    QString nearestR1() const;
    QString nearestR5() const;
    // The first of its controls that Tab visits.
    QWidget* firstTabStop() const;
    // The conditions the guaranteed window holds over, in a line.
    void showConditions(const QString& conditions);
    // The trimmers' values as typed (resistor notation), empty where not given.
    QString trimmerR2() const;
    QString trimmerR4() const;
    void setTrimmers(const QString& R2, const QString& R4);

signals:
    void nearestR1Clicked();
    void nearestR5Clicked();
    // The user asks to change the conditions.
    void conditionsWanted();
    void trimmersChanged();

private:
    std::unique_ptr<Ui::DividerAidsPanel> ui;
};
