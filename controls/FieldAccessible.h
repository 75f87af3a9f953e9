// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <optional>

class QLineEdit;

// What a screen reader reads of a line edit, answered from the field's own text: every
// text-at-offset question, for every boundary and offset, the ends included, returns at once
// (Qt 6.4's own answer loops for ever on a word at the end of the text), and the text's
// attributes come as one run over the whole text, so no character is left unread.
// A field whose dynamic property of this name holds a text ("no result yet") describes itself so
// while it is empty.
inline constexpr char EmptyResultProperty[] = "emptyResult";
// A field whose dynamic property of this name is true shows a result computed from inputs that
// have changed since: it describes itself with these words before anything else.
inline constexpr char OutOfDateProperty[] = "outOfDate";
inline constexpr char OutOfDateWords[] = "out of date";

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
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
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    struct Piece {
        int start, end;
        bool atEnd; // asked for at the end of the text
    };

    QLineEdit* field() const;
    // What a reader may read: the text as shown, so a password stays hidden.
    QString shownText() const;
    // The piece of the given boundary kind that holds offset: [start, end). At the end of the
    // text, the last piece.
    void pieceAt(int offset, QAccessible::TextBoundaryType boundaryType, int* start,
                 int* end) const;
    // The piece that holds offset (-2: the caret); none outside the text.
    std::optional<Piece> holding(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString piece(int start, int end, int* startOffset, int* endOffset) const;
};
