// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabeledEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

LabeledEdit::LabeledEdit(QWidget* parent) : QLineEdit(parent), label_(new QLabel(parent)) {
    label_->setBuddy(this);
    placeLabel();
}

LabeledEdit::~LabeledEdit() {
    delete label_;
}

QLabel* LabeledEdit::label() const {
    return label_;
}

QString LabeledEdit::labelText() const {
    return label_->text();
}

void LabeledEdit::setLabelText(const QString& text) {
    label_->setText(text);
    placeLabel();
}

void LabeledEdit::setVisible(bool visible) {
    QLineEdit::setVisible(visible);
    // Without a parent the label would be a window of its own.
    label_->setVisible(visible && label_->parentWidget());
}

void LabeledEdit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (labelOutdated_)
        placeLabel();
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        label_->setEnabled(isEnabled());
        break;
    case QEvent::ParentChange:
        label_->setParent(parentWidget());
        label_->setVisible(!isHidden() && label_->parentWidget());
        placeLabel();
        break;
    case QEvent::FontChange:
        placeLabel();
        break;
    default:
        break;
    }
}

void LabeledEdit::placeLabel() {
    // Sizing a caption shapes its text; on a page not yet shown that waits until it is, which
    // keeps the hidden pages out of the start-up time.
    labelOutdated_ = !isVisible();
    if (labelOutdated_)
        return;
    label_->adjustSize();
    label_->move(x(), y() - label_->height() - LabelSpacing);
}

void LabeledEdit::setPasteReader(PasteReader reader) {
    pasteReader_ = std::move(reader);
}

void LabeledEdit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    insert(pasteReader_ ? pasteReader_(pasted) : pasted);
}

// Every way of pasting goes through the reader: the keys, the menu, the middle button.
void LabeledEdit::keyPressEvent(QKeyEvent* event) {
    if (pasteReader_ && event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LabeledEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!pasteReader_) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* const menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is known by its keys, which its (translated) text shows after a tab.
    const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* const paste : menu->actions()) {
        if (paste->text().section(u'\t', 1) != pasteKeys)
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void LabeledEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (pasteReader_ && event->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
