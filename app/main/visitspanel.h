#pragma once

#include "data/query.h"

#include <QGroupBox>

#include <chrono>
#include <functional>

class QPushButton;

namespace app {

class DatePicker;
class PresetBox;
class RunIndicator;

// The period of one visits report and the button that runs it. The pickers are named datumod
// and datumdo with the panel's suffix. The caption is 8-bit, as stored. Enter anywhere in the
// panel runs its report. Beside the pickers stand the period presets, beside the button the
// run's progress.
class VisitsPanel : public QGroupBox {
    Q_OBJECT
public:
    VisitsPanel(const char* suffix, const char* buttonName, const char* caption,
                std::function<std::chrono::year_month_day()> today, QWidget* parent);

    DatePicker* periodFrom() const { return m_datumod; }
    DatePicker* periodTo() const { return m_datumdo; }
    QPushButton* button() const { return m_button; }
    PresetBox* presetBox() const { return m_preset; }
    RunIndicator* runIndicator() const { return m_indicator; }

    data::Period period() const;

    // The controls in their tab order.
    QList<QWidget*> tabOrder() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DatePicker* m_datumod;
    DatePicker* m_datumdo;
    QPushButton* m_button;
    PresetBox* m_preset;
    RunIndicator* m_indicator;
};

} // namespace app
