#pragma once

#include "data/morbidityfilter.h"
#include "data/query.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace app {

class DatePicker;

// The inputs of one morbidity report: doctor, all doctors, period, settlement, and the button
// that runs it. Panel 0 names its controls without a suffix (cbLekar, Datefrom, Dateto), panels
// 1 and 2 with theirs (cbLekar1, datefrom1, dateto1). The caption is 8-bit, as stored.
class MorbidityPanel : public QGroupBox {
    Q_OBJECT
public:
    MorbidityPanel(int number, const char* caption, QWidget* parent);

    QComboBox* doctorBox() const { return m_cbLekar; }
    QCheckBox* allDoctorsBox() const { return m_lekari; }
    DatePicker* periodFrom() const { return m_dateFrom; }
    DatePicker* periodTo() const { return m_dateTo; }
    QPushButton* button() const { return m_button; }
    QRadioButton* gradButton() const { return m_grad; }
    QRadioButton* seloButton() const { return m_selo; }
    QRadioButton* gradSeloButton() const { return m_gradSelo; }

    bool allDoctors() const;
    data::Settlement settlement() const;
    data::Period period() const;

    // The controls in their tab order.
    QList<QWidget*> tabOrder() const;

private:
    QComboBox* m_cbLekar;
    DatePicker* m_dateTo;
    DatePicker* m_dateFrom;
    QPushButton* m_button;
    QCheckBox* m_lekari;
    QRadioButton* m_grad;
    QRadioButton* m_selo;
    QRadioButton* m_gradSelo;
};

} // namespace app
