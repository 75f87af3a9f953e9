// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class QLabel;

// A line edit with its caption label above it. The label is a sibling (so the field does not clip
// it), left-aligned with the field, sized to its text, its bottom 3 px above the field's top; it
// moves, shows and enables with the field.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)

public:
    explicit LabeledEdit(QWidget* parent = nullptr);
    ~LabeledEdit() override;

    QString labelText() const;
    void setLabelText(const QString& text);
    QLabel* label() const;

    void setVisible(bool visible) override;

    // What a paste inserts in place of the text pasted, where it reads the text otherwise than
    // typed keys would; the text itself where the reader gives it back unchanged.
    using PasteReader = std::function<QString(const QString& pasted)>;
    void setPasteReader(PasteReader reader);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int LabelSpacing = 3;

    void placeLabel();
    void pasteFrom(QClipboard::Mode mode);

    // The parent owns the label; the field deletes it first when the field goes alone.
    QPointer<QLabel> label_;
    bool labelOutdated_ = true;
    PasteReader pasteReader_;
};
