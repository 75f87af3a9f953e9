// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldAccessible.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

namespace {

// The answer for an offset outside the text.
QString nowhere(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
}

// Whatever is neither sentence nor word is cut by grapheme, so that a combined character stays
// whole. Line, paragraph and no boundary do not come here: pieceAt() answers them first.
QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundaryType) {
    return boundaryType == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
           : boundaryType == QAccessible::WordBoundary   ? QTextBoundaryFinder::Word
                                                         : QTextBoundaryFinder::Grapheme;
}

} // namespace

TextAccessible::TextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

// The caller gets a bare void pointer, so the cast to the very base it asked for has to be made
// here, while the type is still known.
void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

FieldAccessible::FieldAccessible(QLineEdit* field)
    : TextAccessible(field, QAccessible::EditableText) {}

QLineEdit* FieldAccessible::field() const {
    return static_cast<QLineEdit*>(widget());
}

// In a Password field this gives the mask characters, and under NoEcho nothing, so the reader is
// not told the hidden text. The offsets of the reading methods count in this string.
QString FieldAccessible::shownText() const {
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
}

// A read-only field does not offer the editing interface, though its text can still be read and
// selected.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface && !field()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return TextAccessible::interface_cast(type);
}

// A missing name falls back on the placeholder. The description is built from the back: the words
// for an empty field go before it, then the out-of-date words before both. An empty, outdated
// field described as "Total" with "no result yet" reads as the out-of-date words, then "no result
// yet, Total".
QString FieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return shownText();
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        text = field()->placeholderText();
    // A result not yet computed says so, where silence would leave the user guessing.
    if (t == QAccessible::Description && shownText().isEmpty()) {
        const QString empty = field()->property(EmptyResultProperty).toString();
        if (!empty.isEmpty())
            text = text.isEmpty() ? empty : empty + QStringLiteral(", ") + text;
    }
    if (t == QAccessible::Description && field()->property(OutOfDateProperty).toBool()) {
        const QString stale = QString::fromUtf8(OutOfDateWords);
        text = text.isEmpty() ? stale : stale + QStringLiteral(", ") + text;
    }
    return text;
}

// Only the value is the field's own text; a name or description goes to the base class. A new
// value for a read-only field is dropped.
void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!field()->isReadOnly())
        field()->setText(text);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !field()->isReadOnly();
    s.readOnly = field()->isReadOnly();
    s.selectableText = true;
    s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return s;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, at index 0; for another index, or with nothing
    // selected, the range stays 0 to 0.
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        field()->deselect();
}

// The ends are clamped separately, so a reversed range survives as a negative length, which
// QLineEdit takes as a selection made backwards: 4 to 1 becomes start 4, length -3, with the caret
// at 1.
void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    startOffset = qBound(0, startOffset, length);
    endOffset = qBound(0, endOffset, length);
    field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

// The end is clamped to no less than the start, so a reversed range such as 3 to 1 gives an empty
// text.
QString TextAccessible::text(int startOffset, int endOffset) const {
    const QString shown = shownText();
    startOffset = qBound(0, startOffset, int(shown.size()));
    endOffset = qBound(startOffset, endOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

// Finds the piece holding offset, as a start and an exclusive end; offset must lie within 0 and
// the length. By words, "one two" has boundaries at 0, 3, 4 and 7: offset 5 steps back to 4 and on
// to 7, while offset 3 is itself a boundary and gives the space, 3 to 4. An empty text leaves
// early, so length - 1 below is not negative.
void TextAccessible::pieceAt(int offset, QAccessible::TextBoundaryType boundaryType, int* start,
                             int* end) const {
    const QString shown = shownText();
    const int length = int(shown.size());
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary || boundaryType == QAccessible::NoBoundary ||
        length == 0) {
        *start = 0;
        *end = length;
        return;
    }
    QTextBoundaryFinder finder(finderType(boundaryType), shown);
    // At the end of the text the piece is the last one, which ends there.
    finder.setPosition(qMin(offset, length - 1));
    *start = finder.isAtBoundary() ? int(finder.position()) : int(finder.toPreviousBoundary());
    *end = int(finder.toNextBoundary());
    // The finder answers -1 where it finds no further boundary; the text's own ends stand in for
    // it.
    if (*start < 0)
        *start = 0;
    if (*end < 0 || *end <= *start)
        *end = length;
}

QString TextAccessible::piece(int start, int end, int* startOffset, int* endOffset) const {
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

// The common first step of the three offset queries. The caret is resolved before the range is
// checked. The offset just past the last character is valid and marked atEnd, because the queries
// before and after treat it specially; in an empty text, offset 0 is that place.
std::optional<TextAccessible::Piece>
TextAccessible::holding(int offset, QAccessible::TextBoundaryType boundaryType) const {
    if (offset == -2) // the caret, in the AT-SPI bridge's words
        offset = cursorPosition();
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return std::nullopt;
    Piece held{0, 0, offset == length};
    pieceAt(offset, boundaryType, &held.start, &held.end);
    return held;
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    const std::optional<Piece> held = holding(offset, boundaryType);
    if (!held)
        return nowhere(startOffset, endOffset);
    return piece(held->start, held->end, startOffset, endOffset);
}

// The piece before the one that holds offset; at the end of the text, the last one.
QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const std::optional<Piece> held = holding(offset, boundaryType);
    if (!held)
        return nowhere(startOffset, endOffset);
    // Two cases need no second search: at the end of the text the held piece itself is the answer,
    // and before the first piece there is only an empty one at 0.
    if (held->atEnd || held->start == 0)
        return piece(held->start, held->atEnd ? held->end : 0, startOffset, endOffset);
    int before = 0;
    int end = 0;
    // Pieces adjoin, so the character just before this one belongs to the piece before. In "one
    // two", offset 5 holds 4 to 7, and asking at 3 gives the space.
    pieceAt(held->start - 1, boundaryType, &before, &end);
    return piece(before, held->start, startOffset, endOffset);
}

// The piece after the one that holds offset; empty at the end of the text.
QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const std::optional<Piece> held = holding(offset, boundaryType);
    if (!held)
        return nowhere(startOffset, endOffset);
    const int length = characterCount();
    if (held->end >= length)
        return piece(length, length, startOffset, endOffset);
    int start = 0;
    int after = 0;
    // The end is exclusive, so it is also the first offset of the next piece; the check above
    // keeps it inside the text.
    pieceAt(held->end, boundaryType, &start, &after);
    return piece(held->end, after, startOffset, endOffset);
}

// Counts UTF-16 units, as the offsets do, not characters as the user sees them.
int TextAccessible::characterCount() const {
    return int(shownText().size());
}

// The left edge is the width of the text before offset, measured from the style's contents
// rectangle. The place after the last character is valid too and gets a width of 1, as a caret
// has. The result is in screen coordinates.
QRect FieldAccessible::characterRect(int offset) const {
    const QLineEdit* const edit = field();
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return {};
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    const QString shown = shownText();
    const int x = metrics.horizontalAdvance(shown.left(offset));
    const int width = offset < length ? metrics.horizontalAdvance(shown.at(offset)) : 1;
    const QRect local(contents.left() + x, contents.top(), width, contents.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

// Takes a point on the screen; outside the field the answer is -1.
int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    QLineEdit* const edit = field();
    const QPoint local = edit->mapFromGlobal(point);
    if (!edit->rect().contains(local))
        return -1;
    return edit->cursorPositionAt(local);
}

// A line edit scrolls to keep its caret in view, so the caret is moved to the start of the range,
// which also drops the selection.
void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Q_UNUSED(endIndex);
    field()->setCursorPosition(startIndex);
}

QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return nowhere(startOffset, endOffset);
    // One font and one colour for the whole text: one run.
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

// An empty range at offset puts the caret there and clears the user's selection, which the
// insertion would otherwise replace.
void FieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Through the field's own editing, so the change handler, undo and validation see a user's edit.
void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QLineEdit* const edit = field();
    if (edit->isReadOnly())
        return;
    // Measured on the real text, not the shown one: under NoEcho the shown text is empty, and
    // offsets would all be clamped to 0.
    const int length = int(edit->text().size());
    startOffset = qBound(0, startOffset, length);
    endOffset = qBound(startOffset, endOffset, length);
    // insert() replaces what is selected, so the selection must come first: in "470", replacing 1
    // to 2 with "2" selects the 7 and leaves "420". An empty text only deletes.
    edit->setSelection(startOffset, endOffset - startOffset);
    edit->insert(text);
}
