// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignAids.h"
#include "DividerDesign.h"
#include "ResultSources.h"
#include "ValueText.h"
#include "WindowPage.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class DividerAidsPanel;
class PageDesk;
class QLineEdit;

namespace Ui {
class DividerPage;
}

// The voltage divider with its two trimmers: the cross current and the taps, the R1 and R5 a
// wanted tap asks for, and below it the design aids.
class DividerPage : public QWidget, public WindowPage {
    Q_OBJECT

public:
    using Value = valuetext::Value;

    explicit DividerPage(PageDesk& desk, QWidget* parent = nullptr);
    ~DividerPage() override;

    QWidget* sheet() override { return this; }
    bool settle() override;
    void save(Workbook& work) const override;
    void load(const Workbook& work) override;
    void followPalette(const QColor& page) override;
    std::variant<KeptFigures, QString> opened(const Workbook& inputs, int row) const override;
    void showKept(int row) override;

    // Puts a design into the divider and shows the page.
    void putIn(const circuits::Design& design);

signals:
    // The user asks to change the conditions the aids' guarantees hold over.
    void conditionsWanted();

public slots: // bound by the form
    void EdChangeR();
    void EdChangeU();
    void EdU3Change();
    void EdU4Change();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void make() override;

private:
    const valuetext::NumberSettings& settings() const;
    circuits::Chain GetValues1() const;
    // U1, U2 and R1 to R5 as the fields hold them; throws FloatingPointError as they do.
    static circuits::Chain chainOf(const std::array<QString, 7>& texts);
    bool CheckInputs() const;
    void MakeTheMath();
    void copyProposal(const QLineEdit* proposal, QLineEdit* resistor);
    DividerAidsPanel& aidsPanel();
    // The trimmers' values given on the aids, apart from the settings in R2 and R4.
    std::optional<Value> trimmerValue(const QString& text) const;
    std::optional<aids::DividerInputs> aidInputs() const;
    void refreshAids();
    bool aidsNeedRefresh();
    // With loads set, the loaded taps too.
    QString summary() const;
    QString spokenField(const QLineEdit* resistor) const;

    std::unique_ptr<Ui::DividerPage> ui;
    PageDesk& desk_;
    // A design is being put into the divider, a field at a time: the divider recalculates once,
    // when all are in, and the focus stays put.
    bool puttingIn_ = false;
    // What the recalculation last wrote into a tap or a proposal field, with the value it rounds.
    struct Written {
        std::u16string text;
        Value value;
    };
    std::optional<Written> writtenU3_, writtenU4_, writtenR1_, writtenR5_;
    // Whether the field still shows what was written into it: it then stands for the value
    // written, not for its rounding.
    static bool showsWritten(const QLineEdit* field, const std::optional<Written>& written);
    // The tap the proposals aim at: the chain's own while the field shows what was written for it.
    static Value wantedTap(const QLineEdit* field, const std::optional<Written>& written);
    // The proposal for the tap as it stands, where a resistor gives it.
    std::optional<Value> proposeR1();
    std::optional<Value> proposeR5();
    std::optional<Value> showProposal(std::optional<Value> proposed, QLineEdit* field,
                                      std::optional<Written>& written);
    ResultSources results_;
    DividerAidsPanel* aidsPanel_ = nullptr; // owned by the page
    QStringList aidsSources_;               // what the aids were last computed from
};
