// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BoardFile.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <vector>

// The designs kept for the board the window holds, in the order they were kept: what the board's
// file carries under "kept", and what the board page lists. Every change is said, so that the board
// knows it changed and the board page shows it.
class KeptDesigns : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const std::vector<KeptDesign>& all() const { return designs_; }
    void add(KeptDesign design);
    void rename(std::size_t at, const QString& name);
    void remove(std::size_t at);
    // Those of another board, which replace these.
    void replace(std::vector<KeptDesign> designs);
    // A name no kept design has yet: the stem and the first number free ("Divider design 2").
    QString freeName(const QString& stem) const;

signals:
    void changed();

private:
    std::vector<KeptDesign> designs_;
};
