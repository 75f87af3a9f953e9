// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Divider.h"
#include "Page.h"

#include <QColor>
#include <QString>
#include <array>
#include <variant>
#include <vector>

class QWidget;
struct ResultColumn;
struct Workbook;

// A figure as the page shows it: its column's header and its text ("U3 window", "4.953–5.047 V,
// ±0.94 %").
struct ShownFigure {
    QString name;
    QString text;
};

// A design kept of a page, its inputs opened in the model: its chain (a part of 0 Ω is none) with
// the power each part takes, whether R2 and R4 are trimmers, and its key figures as its row shows
// them; for the board's report, every figure of its row and the conditions its guarantees hold
// under (empty where none are taken).
struct KeptFigures {
    circuits::Chain chain;
    std::array<valuetext::Value, 5> power{};
    bool trimmed = false;
    QString figures;
    std::vector<ShownFigure> row = {};
    QString conditions = {};
};

// The row of a page's results as its columns show it, those the copy alone has left out.
std::vector<ShownFigure> shownRow(const std::vector<ResultColumn>& columns, int row);

// A page of the window, as the window sees it: a sheet among its tabs, made when it is first
// needed, its inputs to and from the work's model, settled after each handler, following the
// palette. What the page holds is its own.
class WindowPage {
public:
    explicit WindowPage(Page page) : page_(page) {}
    WindowPage(const WindowPage&) = delete;
    WindowPage& operator=(const WindowPage&) = delete;
    virtual ~WindowPage() = default;

    Page page() const { return page_; }
    QString name() const { return QString::fromLatin1(entryOf(page_).name); }
    QString title() const { return QString::fromUtf8(entryOf(page_).title); }

    // What the window shows among its tabs.
    virtual QWidget* sheet() = 0;
    // Makes what the page holds, once: the window asks for it as the page is first shown, so that
    // start-up pays for the page it opens on and no other, however many there are.
    void build();
    bool isBuilt() const { return built_; }
    // Once the outermost handler is done every field has settled: a result whose inputs changed
    // is marked, and the aids follow. True when a result became out of date.
    virtual bool settle() { return false; }
    // The page's inputs into a workbook, and out of one as if typed: the page then shows what
    // they give.
    virtual void save(Workbook& /*work*/) const {}
    virtual void load(const Workbook& /*work*/) {}
    // The window's palette changed, to this page colour: texts on what the page paints in fixed
    // colours stay readable.
    virtual void followPalette(const QColor& /*page*/) {}
    // What a design kept of this page gives, its inputs opened in the model with the user's
    // choices as they stand (the set, the tolerances), its row among the results; or why it gives
    // none. The page is made first.
    virtual std::variant<KeptFigures, QString> opened(const Workbook& /*inputs*/,
                                                      int /*row*/) const {
        return QStringLiteral("No design is kept of this page");
    }
    // After a kept design's inputs were put in, the page shows it and takes the focus there: a
    // search page its results, once searched, with the design's row marked.
    virtual void showKept(int /*row*/) {}

protected:
    virtual void make() {}

private:
    Page page_;
    bool built_ = false;
};
