// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConditionsBox.h"

#include "Accessibility.h"
#include "ChoiceBinder.h"
#include "ui_ConditionsBox.h"

// Puts the conditions of a design's guarantee into one group box and ties its controls to the
// user's choices through a ChoiceBinder. The constructor builds the controls from the form and
// names them for screen readers, but they show no choice until bind() is called. For the parts'
// scope bind() also cuts the box down, and a later call doesn't bring back what it hid, so a box
// keeps the scope it was first given. tabStops() goes by what is hidden and so belongs after
// bind(). fault() uses no box at all.
ConditionsBox::ConditionsBox(QWidget* parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::ConditionsBox>()) {
    ui->setupUi(this);
    for (const auto& [list, caption] : {std::pair(ui->ConditionTolerance, "Resistors' tolerance"),
                                        std::pair(ui->ConditionSupply, "Supply tolerance"),
                                        std::pair(ui->ConditionTempco, "Temperature coefficient")})
        nameListWithItsValue(list, QString::fromUtf8(caption));
    // Screen readers name a field by its caption before its own name; the fields' names say
    // their units in words.
    for (QLabel* const caption : findChildren<QLabel*>()) {
        // The cast gives null for a label without a buddy, so the next test is safe to make.
        // Lists, and fields with no name of their own, keep their caption.
        if (qobject_cast<QLineEdit*>(caption->buddy()) &&
            !caption->buddy()->accessibleName().isEmpty())
            caption->setBuddy(nullptr);
    }
}

ConditionsBox::~ConditionsBox() = default;

void ConditionsBox::bind(ChoiceBinder& binder, Scope scope, const QString& page) {
    // The tolerance, the drift and the temperature range are bound in either scope.
    binder.bindList(ui->ConditionTolerance, Choices::Kind::Tolerance);
    binder.bindList(ui->ConditionTempco, Choices::Kind::Tempco);
    using Text = Choices::Text;
    for (const auto& [field, which] :
         {std::pair(ui->ConditionTemperatureMin, Text::TemperatureMin),
          std::pair(ui->ConditionTemperatureMax, Text::TemperatureMax)})
        binder.bindField(field, which);
    if (scope == Scope::Divider) {
        binder.bindList(ui->ConditionSupply, Choices::Kind::Supply);
        for (const auto& [field, which] :
             {std::pair(ui->ConditionLoad3, Text::Load3),
              std::pair(ui->ConditionLoad3CurrentMin, Text::Load3CurrentMin),
              std::pair(ui->ConditionLoad3CurrentMax, Text::Load3CurrentMax),
              std::pair(ui->ConditionLoad4, Text::Load4),
              std::pair(ui->ConditionLoad4CurrentMin, Text::Load4CurrentMin),
              std::pair(ui->ConditionLoad4CurrentMax, Text::Load4CurrentMax)})
            binder.bindField(field, which);
        // A divider needs the whole box as the form lays it out; what follows is for the parts'
        // scope alone.
        return;
    }
    setTitle(QStringLiteral("Parts' tolerance and drift, shared with the design page"));
    // Hidden, not deleted: the form's pointers stay valid for tabStops(). These controls are bound
    // to no choice in this scope.
    for (QWidget* const unused : std::initializer_list<QWidget*>{
             ui->ConditionSupplyCaption, ui->ConditionSupply, ui->ConditionLoad3Caption,
             ui->ConditionLoad3, ui->ConditionLoad3CurrentMinCaption, ui->ConditionLoad3CurrentMin,
             ui->ConditionLoad3CurrentMaxCaption, ui->ConditionLoad3CurrentMax,
             ui->ConditionLoad4Caption, ui->ConditionLoad4, ui->ConditionLoad4CurrentMinCaption,
             ui->ConditionLoad4CurrentMin, ui->ConditionLoad4CurrentMaxCaption,
             ui->ConditionLoad4CurrentMax})
        unused->hide();
    // The drift beside the tolerance, where the supply's would stand.
    for (const auto& [widget, column] : {std::pair<QWidget*, int>(ui->ConditionTempcoCaption, 2),
                                         std::pair<QWidget*, int>(ui->ConditionTempco, 3)}) {
        // Taking the widget out of the grid frees its old cell; it remains a child of the box.
        ui->ConditionsGrid->removeWidget(widget);
        ui->ConditionsGrid->addWidget(widget, 0, column);
    }
    // Looks through all descendants, captions included, and puts the page's name in front. The
    // code reaches the controls by pointer, so their new names don't matter to it; an empty page
    // leaves the names as they are.
    for (QWidget* const child : findChildren<QWidget*>()) {
        if (child->objectName().startsWith(QStringLiteral("Condition")))
            child->setObjectName(page + child->objectName());
    }
}

std::vector<QWidget*> ConditionsBox::tabStops() const {
    std::vector<QWidget*> stops;
    for (QWidget* const control : std::initializer_list<QWidget*>{
             ui->ConditionTolerance, ui->ConditionSupply, ui->ConditionTempco,
             ui->ConditionTemperatureMin, ui->ConditionTemperatureMax, ui->ConditionLoad3,
             ui->ConditionLoad3CurrentMin, ui->ConditionLoad3CurrentMax, ui->ConditionLoad4,
             ui->ConditionLoad4CurrentMin, ui->ConditionLoad4CurrentMax}) {
        // isHidden() is true only for a control hidden on purpose. isVisible() would be false for
        // all of them while the window is not yet shown, and the list would come out empty.
        if (!control->isHidden())
            stops.push_back(control);
    }
    return stops;
}

void ConditionsBox::focusFirst() {
    // The tolerance's list is shown in both scopes, so it can take the focus in either.
    ui->ConditionTolerance->setFocus(Qt::OtherFocusReason);
}

// Both ends of a current's range share one message, which names the tap but not the end. A text
// that is not one of the conditions gives an empty string.
QString ConditionsBox::fault(Choices::Text wrong) {
    using Text = Choices::Text;
    switch (wrong) {
    case Text::TemperatureMin:
        return QStringLiteral("The temperature's start is no number");
    case Text::TemperatureMax:
        return QStringLiteral("The temperature's end is no number");
    case Text::Load3:
        return QStringLiteral("The load at U3 is no resistance");
    case Text::Load4:
        return QStringLiteral("The load at U4 is no resistance");
    case Text::Load3CurrentMin:
    case Text::Load3CurrentMax:
        return QStringLiteral("The current drawn at U3 is no number");
    case Text::Load4CurrentMin:
    case Text::Load4CurrentMax:
        return QStringLiteral("The current drawn at U4 is no number");
    default:
        break; // the pages' goals are read by the pages, with their fields' names
    }
    return {};
}
