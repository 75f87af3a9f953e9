// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <optional>

class QLineEdit;

// A field whose dynamic property of this name holds a text ("no result yet") describes itself so
// while it is empty.
inline constexpr char EmptyResultProperty[] = "emptyResult";
// A field whose dynamic property of this name is true shows a result computed from inputs that
// have changed since: it describes itself with these words before anything else.
inline constexpr char OutOfDateProperty[] = "outOfDate";
inline constexpr char OutOfDateWords[] = "out of date";

// What a screen reader reads of a text shown whole, answered from the text itself: every
// text-at-offset question, for every boundary and offset, the ends included, returns at once (Qt
// 6.4's own answer for a field loops for ever on a word at the end of the text), and the text's
// attributes come as one run over the whole text, so no character is left unread.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;
    using QAccessibleWidget::text;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // What a reader may read: the text as shown.
    virtual QString shownText() const = 0;

private:
    struct Piece {
        int start, end;
        bool atEnd; // asked for at the end of the text
    };

    // The piece of the given boundary kind that holds offset: [start, end). At the end of the
    // text, the last piece.
    void pieceAt(int offset, QAccessible::TextBoundaryType boundaryType, int* start,
                 int* end) const;
    // The piece that holds offset (-2: the caret); none outside the text.
    std::optional<Piece> holding(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString piece(int start, int end, int* startOffset, int* endOffset) const;
};

// What a screen reader reads of a line edit and edits through it, from the field's own text.
class FieldAccessible : public TextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    using TextAccessible::text;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    // The text as shown, so a password stays hidden.
    QString shownText() const override;

private:
    QLineEdit* field() const;
};
