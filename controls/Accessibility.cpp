// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "Announcer.h"
#include "FieldAccessible.h"
#include "RadioAccessible.h"
#include "StatusBarAccessible.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char CaptionProperty[] = "listCaption";

// A list named by its caption and its value; Qt's own names it by its value alone.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* const list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name)
            return list->property(CaptionProperty).toString() + QStringLiteral(", ") +
                   list->currentText();
        if (t == QAccessible::Value)
            return list->currentText();
        return QAccessibleWidget::text(t);
    }
};

constexpr char AsTextProperty[] = "readAsText";

// A label read as a text that cannot be edited: a reader reaches it and reads its words, where of
// a label Orca reads the name alone, and no description.
class LabelTextAccessible : public TextAccessible {
public:
    explicit LabelTextAccessible(QLabel* label)
        : TextAccessible(label, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? shownText() : TextAccessible::text(t);
    }
    using TextAccessible::text;
    QAccessible::State state() const override {
        QAccessible::State s = TextAccessible::state();
        s.readOnly = true;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && label()->hasSelectedText()) {
            *startOffset = label()->selectionStart();
            *endOffset = *startOffset + int(label()->selectedText().size());
        }
    }
    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            label()->setSelection(0, 0);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        const int length = characterCount();
        startOffset = qBound(0, startOffset, length);
        endOffset = qBound(startOffset, endOffset, length);
        if (selectionIndex == 0)
            label()->setSelection(startOffset, endOffset - startOffset);
    }
    // A label has no caret of its own: the end of its selection, else its start.
    int cursorPosition() const override {
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        return end;
    }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    QString shownText() const override { return label()->text(); }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// An interface Qt made for the widget before the program gave it its own goes, so that the next
// question makes the program's.
template <typename Own> void dropQtsInterface(QWidget* widget) {
    if (QAccessibleInterface* const met = QAccessible::queryAccessibleInterface(widget);
        met && !dynamic_cast<Own*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* const list = qobject_cast<QComboBox*>(object);
        list && list->property(CaptionProperty).isValid())
        return new ListAccessible(list);
    if (auto* const label = qobject_cast<QLabel*>(object);
        label && label->property(AsTextProperty).toBool())
        return new LabelTextAccessible(label);
    if (auto* const field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    if (auto* const button = qobject_cast<QRadioButton*>(object))
        return new RadioAccessible(button);
    if (auto* const bar = qobject_cast<QStatusBar*>(object))
        return new StatusBarAccessible(bar);
    return nullptr;
}

} // namespace

namespace {

class ActivityWatch : public QAccessible::ActivationObserver {
public:
    ActivityWatch() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_ || QAccessible::isActive(); }

private:
    bool active_ = false;
};

} // namespace

bool screenReaderRuns() {
    static const ActivityWatch watch;
    return watch.active();
}

void installAccessibility() {
    screenReaderRuns(); // watching from the start
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void nameListWithItsValue(QComboBox* list, QString caption) {
    for (QLabel* const label : list->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == list) {
            if (caption.isEmpty())
                caption = label->text().remove(u'&');
            label->setBuddy(nullptr);
            // The caption's mnemonic ("&Start from") still takes the keyboard to the list, which
            // a label without its buddy no longer does.
            if (const QKeySequence key = QKeySequence::mnemonic(label->text()); !key.isEmpty()) {
                QObject::connect(new QShortcut(key, label), &QShortcut::activated, list,
                                 [list] { list->setFocus(Qt::ShortcutFocusReason); });
            }
        }
    }
    list->setProperty(CaptionProperty, caption);
    // A list whose form gave it its items met Qt while they were added, with a screen reader
    // there: Qt's interface named it by its value alone.
    dropQtsInterface<ListAccessible>(list);
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& value) {
        QAccessibleEvent renamed(list, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        // Orca takes a list's new name for a repeat and says nothing when Up or Down changes it:
        // the value the user just chose is said for it.
        // An item that ends in an ellipsis opens a dialog rather than being a value.
        if (list->hasFocus() && !value.endsWith(QChar(u'\u2026'))) {
            if (auto* const announcer = list->window()->findChild<Announcer*>())
                announcer->announce(value);
        }
    });
}

void readAsText(QLabel* label) {
    label->setProperty(AsTextProperty, true);
    dropQtsInterface<LabelTextAccessible>(label);
}

namespace {

class EmptyFieldWatch : public QObject {
public:
    static EmptyFieldWatch& instance() {
        static EmptyFieldWatch* const watch = new EmptyFieldWatch(qApp);
        return *watch;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* const field = qobject_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn && field && field->text().isEmpty() &&
            screenReaderRuns()) {
            if (auto* const announcer = field->window()->findChild<Announcer*>())
                announcer->announce(field->accessibleName() + QStringLiteral(", ") +
                                    field->property(EmptyResultProperty).toString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
};

} // namespace

void sayWhenReachedEmpty(QLineEdit* field, const QString& words) {
    field->setProperty(EmptyResultProperty, words);
    field->installEventFilter(&EmptyFieldWatch::instance());
}

void setListCaption(QComboBox* list, const QString& caption) {
    if (list->property(CaptionProperty).toString() == caption)
        return;
    list->setProperty(CaptionProperty, caption);
    QAccessibleEvent renamed(list, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

namespace {

// What a screen reader is told of a widget besides its value.
enum Said { Name, Description };

void tellNow(QWidget* widget, Said said, const QString& text) {
    if (said == Name && widget->accessibleName() != text)
        widget->setAccessibleName(text);
    if (said == Description && widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

// The names and descriptions of controls away from the focus, held while they keep changing. Each
// key typed into the divider changes some twenty (the aids, the results, the status line), and
// Qt tells the screen reader of every one: a reader that works through them all falls behind the
// user and, past fifty events behind, drops what the program says amid them. A screen reader
// speaks a control's name when the focus comes to it, and reads no other's while the user types;
// so they are told once the changes pause, and at the latest when the focus moves, before the
// reader asks the control it lands on.
class HeldNames : public QObject {
public:
    static HeldNames& instance() {
        static HeldNames* const held = new HeldNames(qApp);
        return *held;
    }

    void tell(QWidget* widget, Said said, const QString& text) {
        auto held =
            std::ranges::find_if(held_, [widget](const Held& h) { return h.widget == widget; });
        // The focused widget's is told at once, and a held one must not follow it.
        if (widget->hasFocus()) {
            if (held != held_.end())
                held->text[said].reset();
            tellNow(widget, said, text);
            return;
        }
        if (held == held_.end())
            held = held_.insert(held_.end(), Held{widget, {}});
        held->text[said] = text;
        pause_.start();
        if (!longest_.isActive())
            longest_.start();
    }

private:
    // Pause: a little more than a typist's pause between keys. Longest: what a reader that looks
    // around without moving the focus may find out of date while the changes go on.
    static constexpr int Pause = 400;
    static constexpr int Longest = 2000;

    struct Held {
        QPointer<QWidget> widget;
        std::array<std::optional<QString>, 2> text; // by Said
    };

    explicit HeldNames(QObject* parent) : QObject(parent) {
        for (QTimer* const timer : {&pause_, &longest_}) {
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, &HeldNames::release);
        }
        pause_.setInterval(Pause);
        longest_.setInterval(Longest);
        // Emitted before the screen reader hears of the new focus.
        connect(qApp, &QApplication::focusChanged, this, &HeldNames::release);
    }

    void release() {
        pause_.stop();
        longest_.stop();
        const std::vector<Held> held = std::exchange(held_, {});
        for (const Held& h : held) {
            for (const Said said : {Name, Description}) {
                if (h.widget && h.text[said])
                    tellNow(h.widget, said, *h.text[said]);
            }
        }
    }

    std::vector<Held> held_;
    QTimer pause_;
    QTimer longest_;
};

// Without a screen reader Qt tells no one, and what the program reads back is current at once.
void tell(QWidget* widget, Said said, const QString& text) {
    if (screenReaderRuns())
        HeldNames::instance().tell(widget, said, text);
    else
        tellNow(widget, said, text);
}

} // namespace

void renameForScreenReaders(QWidget* widget, const QString& name) {
    tell(widget, Name, name);
}

void describeForScreenReaders(QWidget* widget, const QString& description) {
    tell(widget, Description, description);
}
