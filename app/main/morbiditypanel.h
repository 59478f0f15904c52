#pragma once

#include "data/morbidityfilter.h"
#include "data/query.h"

#include <QGroupBox>

#include <chrono>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace app {

class DatePicker;
class PresetBox;
class RunIndicator;

// The inputs of one morbidity report: doctor, all doctors, period, settlement, and the button
// that runs it. Panel 0 names its controls without a suffix (cbLekar, Datefrom, Dateto), panels
// 1 and 2 with theirs (cbLekar1, datefrom1, dateto1). The caption is 8-bit, as stored. Enter
// anywhere in the panel runs its report; the doctor list is disabled while all doctors are
// ticked. Beside the pickers stand the period presets, beside the button the run's progress.
class MorbidityPanel : public QGroupBox {
    Q_OBJECT
public:
    MorbidityPanel(int number, const char* caption, std::function<std::chrono::year_month_day()> today,
                   QWidget* parent);

    QComboBox* doctorBox() const { return m_cbLekar; }
    QCheckBox* allDoctorsBox() const { return m_lekari; }
    DatePicker* periodFrom() const { return m_dateFrom; }
    DatePicker* periodTo() const { return m_dateTo; }
    QPushButton* button() const { return m_button; }
    QRadioButton* gradButton() const { return m_grad; }
    QRadioButton* seloButton() const { return m_selo; }
    QRadioButton* gradSeloButton() const { return m_gradSelo; }
    PresetBox* presetBox() const { return m_preset; }
    RunIndicator* runIndicator() const { return m_indicator; }

    bool allDoctors() const;
    data::Settlement settlement() const;
    data::Period period() const;
    void setSettlement(data::Settlement settlement);

    // The controls in their tab order.
    QList<QWidget*> tabOrder() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* m_cbLekar;
    DatePicker* m_dateTo;
    DatePicker* m_dateFrom;
    QPushButton* m_button;
    QCheckBox* m_lekari;
    QRadioButton* m_grad;
    QRadioButton* m_selo;
    QRadioButton* m_gradSelo;
    PresetBox* m_preset;
    RunIndicator* m_indicator;
};

} // namespace app
