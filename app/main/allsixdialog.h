#pragma once

#include "app/main/presetbox.h"
#include "data/lookups.h"
#include "reports/morbidity/morbidityrun.h"

#include <QDialog>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QRadioButton;

namespace app {

// What the six forms of one period are made with.
struct AllSixChoice {
    reports::morbidity::MorbidityRequest request;
    std::optional<PeriodPreset> preset; // the preset the period follows, if any
};

// Asks for the period (the previous complete quarter unless told otherwise), the doctor or
// all doctors, and the settlement of the morbidity forms. Accepting checks the dates and the
// doctor and names what is missing.
class AllSixDialog : public QDialog {
    Q_OBJECT
public:
    AllSixDialog(QAbstractItemModel* doctorModel, const std::vector<data::Doctor>& doctors,
                 std::function<std::chrono::year_month_day()> today, QWidget* parent);

    // Shows a previous choice; a doctor not in the list leaves none chosen.
    void setChoice(const std::optional<PeriodPreset>& preset, const std::string& doctorCode, bool allDoctors,
                   data::Settlement settlement);
    AllSixChoice choice() const;
    // The code of the chosen doctor, empty for none.
    std::string doctorCode() const;

    void accept() override;

    // The period's presets and dates.
    const DialogPeriod& periodFields() const { return *m_period; }
    QComboBox* doctorBox() const { return m_doctor; }
    QCheckBox* allDoctorsBox() const { return m_allDoctors; }

private:
    const std::vector<data::Doctor>& m_doctors;
    std::unique_ptr<DialogPeriod> m_period;
    QComboBox* m_doctor;
    QCheckBox* m_allDoctors;
    QRadioButton* m_grad;
    QRadioButton* m_selo;
    QRadioButton* m_gradSelo;
};

} // namespace app
