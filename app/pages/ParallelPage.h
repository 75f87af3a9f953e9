// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignAids.h"
#include "ResultSources.h"
#include "WindowPage.h"

#include <QWidget>
#include <memory>
#include <optional>

class PageDesk;

namespace Ui {
class ParallelPage;
}

// Resistors in parallel: their total, or the R1 missing for a total, with the standard values
// nearest that R1. The test button's corner lives here too.
class ParallelPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    explicit ParallelPage(PageDesk& desk, QWidget* parent = nullptr);
    ~ParallelPage() override;

    QWidget* sheet() override { return this; }
    bool settle() override;
    void save(Workbook& work) const override;
    void load(const Workbook& work) override;

public slots: // bound by the form
    void EdChangeR();
    void BuSummeClick();
    void Button1Click();
    void RaBuR1Click(bool checked);
    void RaBuResultClick(bool checked);
    void edResultChange();

protected:
    void make() override;

private:
    circuits::Parallel GetValues2() const;
    void RaiseErrorR();
    void refreshAids();
    void showAids(const aids::ParallelAids& shown);

    std::unique_ptr<Ui::ParallelPage> ui;
    PageDesk& desk_;
    ResultSources results_;
    // The last Go in R1 mode, and R1 with the total it was computed for when there was one.
    bool r1Asked_ = false;
    std::optional<aids::ParallelInputs> r1Result_;
};
