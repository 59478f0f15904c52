/*
 * Helpers for the report panels: one places a right-aligned caption beside a control, the other
 * turns Enter into a press of the panel's button.
 */
#include "app/main/panelparts.h"

#include "app/formtext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace app::detail {

QLabel* labelBefore(QWidget* control, const char* text, const QString& name) {
    constexpr int Gap = 4;
    auto* label = new QLabel(formText(text, MacCSwiss), control->parentWidget());
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(control);
    const QRect at = control->geometry();
    // The control needs its geometry first: a left edge at 100 gives a label 96 wide, from x 0.
    label->setGeometry(0, at.top(), at.left() - Gap, at.height());
    return label;
}

bool runsReport(QKeyEvent& event, QPushButton* button) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // A disabled button is not clicked, yet the key still counts as handled.
    if (button->isEnabled())
        button->click();
    event.accept();
    return true;
}

} // namespace app::detail
