// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChoiceBinder.h"

#include "Accessibility.h"
#include "ChoiceOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

using namespace choiceoptions;

// Ties widgets to Choices in both directions. Each bind method first shows the stored choice in
// the widget, then connects the widget's change signal to Choices and Choices' signal back to the
// widget; the round trip ends because setting a widget to what it already shows emits no change.
// texts_ remembers which text a field, item list or box stands for, so that textIn can read it
// from another workbook, and optionLists_ remembers the fixed lists that followLocale rewrites.
// Series lists go their own way: fillSetList adds an item that opens a dialog, and eventFilter
// guards the steps towards it.
ChoiceBinder::ChoiceBinder(Choices& choices, QObject* parent)
    : QObject(parent), choices_(choices) {}

void ChoiceBinder::followLocale() {
    for (const auto& [list, kind] : optionLists_) {
        const auto options = optionsOf(kind).options;
        // Items are rewritten in place, in the order bindList added them, so the index stays and
        // no choice is made.
        for (std::size_t i = 0; i < options.size(); ++i)
            list->setItemText(static_cast<int>(i), SettingsStore::localized(options[i].text));
    }
}

void ChoiceBinder::bindSetCaption(QLabel* caption, QComboBox* list) {
    // Takes no argument, so it serves both signals and runs for a change of any kind. The caption
    // is the connections' context, so the list must live as long as the caption does.
    const auto name = [this, caption, list] {
        caption->setText(choices_.setCaption());
        setListCaption(list, choices_.setCaption());
    };
    name();
    connect(&choices_, &Choices::changed, caption, name);
    connect(&choices_, &Choices::listsChanged, caption, name);
}

void ChoiceBinder::bindField(QLineEdit* field, Text which) {
    texts_[field] = which;
    {
        // Handlers already connected to the field must not take this first fill for typing.
        const QSignalBlocker quiet(field);
        field->setText(choices_.text(which));
    }
    connect(field, &QLineEdit::textChanged, this,
            [this, which](const QString& typed) { choices_.setText(which, typed); });
    connect(&choices_, &Choices::textChanged, field, [this, field, which](Text changed) {
        // While the user types, the field already holds the choice; setting it again would move
        // the cursor to the end and clear the undo history.
        if (changed == which && field->text() != choices_.text(which))
            field->setText(choices_.text(which));
    });
}

void ChoiceBinder::bindItem(QComboBox* list, Text which) {
    texts_[list] = which;
    {
        const QSignalBlocker quiet(list);
        // A text that is no item gives -1, which becomes 0: the first item shows, and with signals
        // blocked it is not written back as the choice.
        list->setCurrentIndex(std::max(0, list->findText(choices_.text(which))));
    }
    connect(list, &QComboBox::currentTextChanged, this,
            [this, which](const QString& item) { choices_.setText(which, item); });
    connect(&choices_, &Choices::textChanged, list, [this, list, which](Text changed) {
        // Unlike the first fill, a later text that is no item leaves the list where it is.
        if (changed == which && list->findText(choices_.text(which)) >= 0)
            list->setCurrentIndex(list->findText(choices_.text(which)));
    });
}

void ChoiceBinder::bindTick(QCheckBox* box, Text which) {
    texts_[box] = which;
    {
        const QSignalBlocker quiet(box);
        // Any text but an empty one counts as ticked, though ticking writes "1".
        box->setChecked(!choices_.text(which).isEmpty());
    }
    connect(box, &QCheckBox::toggled, this, [this, which](bool ticked) {
        choices_.setText(which, ticked ? QStringLiteral("1") : QString());
    });
    connect(&choices_, &Choices::textChanged, box, [this, box, which](Text changed) {
        if (changed == which)
            box->setChecked(!choices_.text(which).isEmpty());
    });
}

// As the binding writes them into the choices.
QString ChoiceBinder::shownText(const QObject* view) {
    if (const auto* field = qobject_cast<const QLineEdit*>(view))
        return field->text();
    if (const auto* list = qobject_cast<const QComboBox*>(view))
        return list->currentText();
    if (const auto* box = qobject_cast<const QCheckBox*>(view))
        return box->isChecked() ? QStringLiteral("1") : QString();
    // A view of another kind reads as empty.
    return {};
}

// Looks up the view's address and never reads what the widget shows, so another workbook can be
// worked out without touching the page. The view must have come through bindField, bindItem or
// bindTick; bindList records nothing here.
QString ChoiceBinder::textIn(const Workbook& work, const QObject* view) const {
    const auto bound = texts_.find(view);
    Q_ASSERT(bound != texts_.end());
    return bound == texts_.end() ? QString() : work.text(bound->second);
}

void ChoiceBinder::fillSetList(QComboBox* list) const {
    // Clearing and refilling move the current index, which would otherwise choose the first set on
    // the way.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(choices_.setOptions());
    list->insertSeparator(list->count());
    list->addItem(QString::fromUtf8(EditListsOption));
    // A set's index in the list is its index in setOptions; with 12 sets they are 0 to 11, the
    // separator is 12 and the dialog's item 13. A chosen set that is not among them gives -1,
    // which selects nothing.
    list->setCurrentIndex(choices_.setOptions().indexOf(choices_.chosenSet()));
}

// Stepping through a set list with the keys or the wheel stops at the last set: the item after
// it opens a dialog, which the popup or a click reaches, not a user running down the sets.
bool ChoiceBinder::eventFilter(QObject* watched, QEvent* event) {
    auto* const list = qobject_cast<QComboBox*>(watched);
    if (!list)
        return QObject::eventFilter(watched, event);
    const int lastSet = static_cast<int>(choices_.setOptions().size()) - 1;
    if (event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        // Alt with an arrow key opens the popup, so it passes through.
        if (key->modifiers() & Qt::AltModifier)
            return false;
        // Either key could land on the dialog's item, so the last set is selected here and the key
        // goes no further.
        if (key->key() == Qt::Key_End || key->key() == Qt::Key_PageDown) {
            list->setCurrentIndex(lastSet);
            return true;
        }
        // True swallows the key: Down at the last set does nothing, and before it the list steps
        // as usual.
        return key->key() == Qt::Key_Down && list->currentIndex() >= lastSet;
    }
    if (event->type() == QEvent::Wheel)
        return static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 &&
               list->currentIndex() >= lastSet;
    return false;
}

void ChoiceBinder::bindList(QComboBox* list, Kind kind) {
    if (kind == Kind::Series) {
        fillSetList(list);
        list->installEventFilter(this);
        // activated comes only from the user, so setting the index in code never opens the dialog.
        connect(list, &QComboBox::activated, this, [this, list](int option) {
            if (option == list->count() - 1) {
                // Not a set: the list goes back to the set, and the lists' dialog opens.
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(choices_.setOptions().indexOf(choices_.chosenSet()));
                emit editListsWanted();
            }
        });
        connect(list, &QComboBox::currentIndexChanged, this, [this, list](int option) {
            // Lets only sets through: the separator, the dialog's item and the -1 of an empty
            // selection choose nothing.
            if (option >= 0 && option < choices_.setOptions().size())
                choices_.chooseSet(list->itemText(option));
        });
        connect(&choices_, &Choices::listsChanged, list, [this, list] { fillSetList(list); });
        connect(&choices_, &Choices::changed, list, [this, list](Kind which) {
            if (which == Kind::Series)
                list->setCurrentIndex(choices_.setOptions().indexOf(choices_.chosenSet()));
        });
        // Series lists stay out of optionLists_, so followLocale leaves their items alone.
        return;
    }
    {
        const QSignalBlocker quiet(list);
        // The items keep the order of optionsOf, since the index itself is what choose and chosen
        // exchange.
        for (const Option& option : optionsOf(kind).options)
            list->addItem(SettingsStore::localized(option.text), option.value);
        list->setCurrentIndex(choices_.chosen(kind));
    }
    optionLists_.emplace_back(list, kind);
    // Keeps followLocale from writing to a list that is gone. Only the address is compared, as the
    // combo box part is already destroyed when this signal comes.
    connect(list, &QObject::destroyed, this, [this, list] {
        std::erase_if(optionLists_, [list](const auto& bound) { return bound.first == list; });
    });
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, kind](int option) { choices_.choose(kind, option); });
    connect(&choices_, &Choices::changed, list, [this, list, kind](Kind which) {
        if (which == kind)
            list->setCurrentIndex(choices_.chosen(kind));
    });
}
