// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Choices.h"
#include "DesignAids.h"
#include "Page.h"
#include "Parallel.h"
#include "ResultSources.h"
#include "ValueText.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class Announcer;
class DesignPage;
class TripsPage;
class ValueListsDialog;
class DividerAidsPanel;
class LinkLabel;
class QLineEdit;

namespace Ui {
class TFormADC;
}

// The one window: the parallel resistors page, the voltage divider page, the info page and the
// status line. Its layout and its signal-slot bindings are the Designer form, so no handler runs
// while the form's texts and checked states are set.
class TFormADC : public QMainWindow {
    Q_OBJECT

public:
    using Value = valuetext::Value;
    // Shows the message of a floating-point fault that ended a handler.
    using FaultReporter = std::function<void(const QString& message)>;

    static constexpr auto Title = "Voltmere";

    explicit TFormADC(QWidget* parent = nullptr);
    ~TFormADC() override;

    void setFaultReporter(FaultReporter reporter);
    // Shows that page at start, instead of the info page.
    void openOnPage(Page page);
    // The modal box that reports a fault by default.
    static void showFaultBox(QWidget* parent, const QString& message);

public slots:
    void EdChangeR();
    void EdChangeU();
    void EdU3Change();
    void EdU4Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BuSummeClick();
    void Button1Click();
    void RaBuR1Click(bool checked);
    void RaBuResultClick(bool checked);
    void edResultChange();
    void LinkLabel1LinkClick(const QString& Link);
    // The design aids are made when the divider page is first shown.
    void PageControl1Change(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    circuits::Chain GetValues1() const;
    bool CheckInputs() const;
    void MakeTheMath();
    circuits::Parallel GetValues2() const;
    void RaiseErrorR();
    void showIcon();
    std::array<LinkLabel*, 6> links() const;
    void applyReadableColors();
    QWidget* sheet(Page page) const;
    void nameForScreenReaders();
    void trackResults();

    // A handler's body runs through this: a fault ends the body and is reported, and the event
    // returns normally, so no exception ever crosses a signal.
    template <typename Body> void guarded(Body&& body);
    void copyProposal(const QLineEdit* proposal, QLineEdit* resistor);
    DividerAidsPanel& aidsPanel();
    DesignPage& designPage();
    TripsPage& tripsPage();
    void sayFrom(Page page, const QString& text);
    // The user's value lists, in a dialog of their own that stays open beside the window.
    void editValueLists();
    void useDesign(const circuits::Design& design);
    void changeConditions();
    // The trimmers' values given on the aids, apart from the settings in R2 and R4.
    std::optional<Value> trimmerValue(const QString& text) const;
    void choiceChanged(Choices::Kind kind);
    std::optional<aids::DividerInputs> dividerAidInputs() const;
    void refreshDesignAids();
    bool dividerAidsNeedRefresh();
    void showParallelAids(const aids::ParallelAids& shown);
    void setStatus(const std::u16string& text, const QWidget* field = nullptr);
    // Says what a change of the user's gave, once the typing pauses; a newer summary replaces
    // one not yet spoken.
    void announce(std::function<QString()> summary);
    void announce(const QString& summary);
    // With loads set, the loaded taps too.
    QString dividerSummary() const;
    QString spokenField(const QLineEdit* resistor) const;

    std::unique_ptr<Ui::TFormADC> ui;
    valuetext::NumberSettings settings_;
    Choices choices_;
    FaultReporter reportFault_;
    int handlerDepth_ = 0;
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
    DividerAidsPanel* aidsPanel_ = nullptr;  // owned by its page
    DesignPage* designPage_ = nullptr;       // owned by its page
    TripsPage* tripsPage_ = nullptr;         // owned by its page
    ValueListsDialog* valueLists_ = nullptr; // owned by the window, made when first wanted
    QStringList dividerAidsSources_;         // what the divider's aids were last computed from
    // The last Go in R1 mode, and R1 with the total it was computed for when there was one.
    bool r1Asked_ = false;
    std::optional<aids::ParallelInputs> r1Result_;
    Announcer* announcer_;
    QTimer announceTimer_;
    std::function<QString()> pendingSummary_;
    QString turnedTo_; // the page Ctrl+Tab turned to last, in words, and when
    QElapsedTimer turned_;
};
