// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CopyableLabel.h"

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) {}

void CopyableLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}
