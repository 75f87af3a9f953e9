// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeepDesign.h"

#include "Choices.h"
#include "KeptDesigns.h"
#include "PageDesk.h"
#include "WindowPage.h"

#include <QInputDialog>

// Copies the page's inputs into a design, then opens a name dialog and returns at once; the design
// is named and added to the kept ones later, when the dialog is accepted.
void keepDesign(PageDesk& desk, const WindowPage& page, QWidget* over, int row) {
    // The inputs as they are now, not as they may be once the name is given.
    KeptDesign design{{}, page.name(), desk.choices().work(), row, {}};
    page.save(design.inputs);
    auto* const ask = new QInputDialog(over);
    ask->setObjectName(QStringLiteral("KeepName"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    // The divider page passes -1, so its dialog speaks of a chain.
    ask->setWindowTitle(row >= 0 ? QStringLiteral("Keep this design")
                                 : QStringLiteral("Keep this chain"));
    ask->setLabelText(QStringLiteral("&Name on the board:"));
    ask->setTextValue(desk.kept().freeName(page.title()));
    // Cancelling keeps nothing, as this signal comes only on acceptance. The desk and page are
    // held by reference and must outlive the dialog; the design is the handler's own copy.
    QObject::connect(ask, &QInputDialog::textValueSelected, over,
                     [&desk, &page, design](const QString& typed) mutable {
                         design.name = typed.trimmed();
                         // A name of spaces alone trims to empty and gets a free one.
                         if (design.name.isEmpty())
                             design.name = desk.kept().freeName(page.title());
                         desk.kept().add(design);
                         desk.say(page.page(),
                                  QStringLiteral("Kept as %1 on the board").arg(design.name));
                     });
    ask->open();
}
