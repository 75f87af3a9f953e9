#include "CopyableLabel.h"

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) {}

void CopyableLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}
