// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MainForm.h"
#include "PageRegistry.h"
#include "WindowPage.h"

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QStringList>
#include <QTimer>
#include <memory>

// One window per test, offscreen, with the fault reports recorded instead of shown. A modal dialog
// that appears anyway is closed, so no test can hang on one, and fails the test unless the test
// takes its text.
class WindowFixture {
public:
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }
    static QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }
    // A number as the program writes it in English settings, as it writes it in the locale's: the
    // decimal point and the thousands separator swap places for German.
    static QString localized(QString english, const QLocale& locale);
    // A dark desktop palette, as dark themes give it.
    static QPalette darkPalette();

    // What the resistor handler leaves in a field: digits, unit letters, one decimal mark at most.
    static bool isCleanResistorText(const QString& text);

    explicit WindowFixture(const QLocale& locale = english());
    ~WindowFixture();

    TFormADC& window() { return *window_; }
    // Reports so far, and forgets them.
    QStringList takeFaults();

    // A control of a page not yet shown is there once the page is made, as the test asks for it.
    template <typename T = QLineEdit> T* find(const char* name) const {
        T* child = window_->findChild<T*>(QString::fromLatin1(name));
        for (WindowPage* page : window_->pages().pages()) {
            if (child)
                break;
            page->build();
            child = window_->findChild<T*>(QString::fromLatin1(name));
        }
        if (!child)
            qFatal("no control named %s", name);
        return child;
    }
    QString text(const char* name) const { return find(name)->text(); }
    QString status() const;
    QColor color(const char* name) const;

    // Replaces the field's whole text by typing, key by key, as a user would.
    void retype(const char* name, const QString& text);
    // Types at the caret of the field, giving it the focus first.
    void type(const char* name, const QString& text);
    void click(const char* name);
    // Turns to the page as --page names it ("divider").
    void showPage(const char* name);
    // The page shown, by that name.
    QString currentPage() const;
    // Shows the divider page and recalculates it from the layout's own inputs, as a user's first
    // change there does: the page's worked example, 5 V across 39k, 0, 10k, 0, 10k.
    void recalculateDivider();
    // Shows the divider page and types a chain into it, U1, U2, R1 to R5, as many as given.
    void enterChain(const QStringList& chain);
    void useLocale(const QLocale& locale);
    // Closes the window and opens a new one, as a user's next run of the program; what the
    // program remembers across runs stays.
    void restart();
    // The texts of the modal dialogs closed so far; those not taken fail the test.
    QStringList takeClosedModals();
    // The next message box is answered with this button rather than closed; its text is taken as
    // a closed one's.
    void answerNextBox(QMessageBox::StandardButton button) { answer_ = button; }

private:
    void open();

    std::unique_ptr<TFormADC> window_;
    QStringList faults_;
    QTimer modalWatch_;
    QStringList closedModals_;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};
