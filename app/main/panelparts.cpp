#include "app/main/panelparts.h"

#include "app/formtext.h"

#include <QLabel>
#include <QWidget>

namespace app::detail {

QLabel* labelBefore(QWidget* control, const char* text, const QString& name) {
    constexpr int Gap = 4;
    auto* label = new QLabel(formText(text, MacCSwiss), control->parentWidget());
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(control);
    const QRect at = control->geometry();
    label->setGeometry(0, at.top(), at.left() - Gap, at.height());
    return label;
}

} // namespace app::detail
