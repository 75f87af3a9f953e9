// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Page.h"
#include "ValueText.h"

#include <QString>
#include <functional>
#include <string>

class ChoiceBinder;
class Choices;
class KeptDesigns;
class QWidget;
struct Workbook;

// What the window does for every page: the number format of the user's locale, the user's
// choices, the board's kept designs, the handlers' guard, the status line and the screen reader's
// voice.
class PageDesk {
public:
    virtual const valuetext::NumberSettings& numberSettings() const = 0;
    virtual Choices& choices() = 0;
    // What binds the lists and fields that show the choices.
    virtual ChoiceBinder& binder() = 0;
    // The designs kept for the board the window holds.
    virtual KeptDesigns& kept() = 0;
    // A handler's body runs through this: a fault ends the body and is reported, and the event
    // returns normally, so no exception ever crosses a signal. Once the outermost body is done,
    // every page settles.
    virtual void guarded(const std::function<void()>& body) = 0;
    // A screen reader also hears which field an echoed value belongs to.
    virtual void setStatus(const std::u16string& text, const QWidget* field = nullptr) = 0;
    // Says what a change of the user's gave, once the typing pauses; a newer summary replaces
    // one not yet spoken.
    virtual void announce(std::function<QString()> summary) = 0;
    void announce(const QString& summary) {
        announce([summary] { return summary; });
    }
    // What a page says of itself, heard while it is shown.
    virtual void say(Page from, const QString& text) = 0;
    virtual void showPage(Page page) = 0;
    // The work as the window holds it, and another's inputs into the pages, as if typed.
    virtual Workbook workbook() const = 0;
    virtual void openInputs(const Workbook& work) = 0;

protected:
    ~PageDesk() = default;
};
