// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChoiceBinder.h"
#include "Choices.h"
#include "KeptDesigns.h"
#include "Page.h"
#include "PageDesk.h"
#include "ValueText.h"
#include "Workbook.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class Announcer;
class BoardDocument;
class PageRegistry;
class ValueListsDialog;

namespace Ui {
class TFormADC;
}

// The one window: the pages among its tabs, the status line, and what every page shares through
// it (PageDesk). It knows the pages by the registry alone, never by their fields.
class TFormADC : public QMainWindow, public PageDesk {
    Q_OBJECT

public:
    // Shows the message of a floating-point fault that ended a handler.
    using FaultReporter = std::function<void(const QString& message)>;

    static constexpr auto Title = "Voltmere";

    explicit TFormADC(QWidget* parent = nullptr);
    ~TFormADC() override;

    void setFaultReporter(FaultReporter reporter);
    const PageRegistry& pages() const { return *pages_; }
    // The board the window holds, and its File menu.
    BoardDocument& board() { return *board_; }
    // The work as the window holds it: the user's choices and every page's inputs.
    Workbook workbook() const override;
    // Puts a workbook's inputs into the pages, as if typed, the goals' and conditions' texts and
    // the lists it uses among them; the options chosen stay the user's.
    void openInputs(const Workbook& work) override;
    // The modal box that reports a fault by default.
    static void showFaultBox(QWidget* parent, const QString& message);

    const valuetext::NumberSettings& numberSettings() const override { return settings_; }
    Choices& choices() override { return choices_; }
    ChoiceBinder& binder() override { return binder_; }
    KeptDesigns& kept() override { return kept_; }
    void guarded(const std::function<void()>& body) override;
    void setStatus(const std::u16string& text, const QWidget* field = nullptr) override;
    using PageDesk::announce;
    void announce(std::function<QString()> summary) override;
    // Just after the user turned to the page, with the turn, so that the page's name and its
    // news are heard together.
    void say(Page from, const QString& text) override;
    // Also at start, for a page other than the one the window opens on.
    void showPage(Page page) override;

public slots:
    // A page is made when it is first shown.
    void PageControl1Change(int index);

protected:
    void changeEvent(QEvent* event) override;
    // Unsaved changes to the board are saved, discarded or kept open, as the user answers.
    void closeEvent(QCloseEvent* event) override;

private:
    void showIcon();
    void applyReadableColors();
    // The user's value lists, in a dialog of their own that stays open beside the window.
    void editValueLists();

    std::unique_ptr<Ui::TFormADC> ui;
    valuetext::NumberSettings settings_;
    Choices choices_;
    ChoiceBinder binder_{choices_};
    KeptDesigns kept_;
    FaultReporter reportFault_;
    int handlerDepth_ = 0;
    std::unique_ptr<PageRegistry> pages_;
    ValueListsDialog* valueLists_ = nullptr; // owned by the window, made when first wanted
    BoardDocument* board_;                   // owned by the window
    Announcer* announcer_;
    QTimer announceTimer_;
    std::function<QString()> pendingSummary_;
    QString turnedTo_; // the page Ctrl+Tab turned to last, in words, and when
    QElapsedTimer turned_;
};
