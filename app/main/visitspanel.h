#pragma once

#include "data/query.h"

#include <QGroupBox>

class QPushButton;

namespace app {

class DatePicker;

// The period of one visits report and the button that runs it. The pickers are named datumod
// and datumdo with the panel's suffix. The caption is 8-bit, as stored.
class VisitsPanel : public QGroupBox {
    Q_OBJECT
public:
    VisitsPanel(const char* suffix, const char* buttonName, const char* caption, QWidget* parent);

    DatePicker* periodFrom() const { return m_datumod; }
    DatePicker* periodTo() const { return m_datumdo; }
    QPushButton* button() const { return m_button; }

    data::Period period() const;

    // The controls in their tab order.
    QList<QWidget*> tabOrder() const;

private:
    DatePicker* m_datumod;
    DatePicker* m_datumdo;
    QPushButton* m_button;
};

} // namespace app
