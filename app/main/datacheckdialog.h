#pragma once

#include "app/main/presetbox.h"
#include "data/lookups.h"
#include "data/query.h"

#include <QDialog>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace app {

// Asks what the data check reads: the period (the previous complete quarter unless told
// otherwise) and every doctor's patients or one doctor's. The doctors are every doctor of the
// practice, by name and code, those who have left too (their patients may still be registered
// with them). Accepting checks the dates and names what is wrong.
class DataCheckDialog : public QDialog {
    Q_OBJECT
public:
    DataCheckDialog(std::vector<data::Doctor> doctors, std::function<std::chrono::year_month_day()> today,
                    QWidget* parent);

    // Chooses the doctor of this code; a code no doctor has leaves every doctor chosen.
    void chooseDoctor(const std::string& code);

    data::Period period() const;
    // None: every doctor's patients.
    std::optional<data::Doctor> doctor() const;

    void accept() override;

    // The period's presets and dates.
    const DialogPeriod& periodFields() const { return *m_period; }
    // Every doctor first, then the doctors in the order given.
    QComboBox* doctorBox() const { return m_doctor; }
    QPushButton* checkButton() const { return m_check; }

private:
    std::vector<data::Doctor> m_doctors;
    std::unique_ptr<DialogPeriod> m_period;
    QComboBox* m_doctor;
    QPushButton* m_check;
};

} // namespace app
