/*
 * Builds the dialog that asks for a period and for one doctor or every doctor. Row 0 of the combo
 * box means every doctor and row i + 1 means m_doctors[i]; the constructor, chooseDoctor() and
 * doctor() must all keep this offset. accept() checks only the period, because every row is a
 * valid answer.
 */
#include "app/main/datacheckdialog.h"

#include "app/audit/accounttext.h"
#include "app/formtext.h"
#include "app/main/presetbox.h"

#include <QComboBox>
#include <QFormLayout>

namespace app {

// The dialog holds its own list of doctors, so later changes to the caller's cannot shift the
// rows.
DataCheckDialog::DataCheckDialog(std::vector<data::Doctor> doctors,
                                 std::function<std::chrono::year_month_day()> today, QWidget* parent)
    : QDialog(parent), m_doctors(std::move(doctors)) {
    setObjectName(QStringLiteral("dlgProverka"));
    setWindowTitle(tr("Data check"));

    auto* form = new QFormLayout;
    m_period = std::make_unique<DialogPeriod>(QStringLiteral("proverka"), std::move(today), form, this);

    m_doctor = new QComboBox(this);
    m_doctor->setObjectName(QStringLiteral("proverkaLekar"));
    m_doctor->addItem(tr("Every doctor's patients"));
    for (const data::Doctor& doctor : m_doctors) {
        const QString named = audit::AccountText::doctor(doctor.ime, doctor.lekar_s);
        m_doctor->addItem(doctor.active ? named : tr("%1, no longer active").arg(named));
    }

    form->addRow(formText("Lekar:", MacCSwiss), m_doctor);

    m_check = layOutPeriodDialog(
        *this, form,
        tr("Lists the patients whose records would stop a form or make the account warn, and the examinations whose "
           "personal number belongs to no insured person, so that they can be corrected in the practice's program. "
           "With a doctor: the doctor's registered patients and the examinations the doctor made."),
        tr("Check"), QStringLiteral("btnProveri"));
}

void DataCheckDialog::chooseDoctor(const std::string& code) {
    // Starting from row 0 makes an empty or unknown code end at every doctor.
    m_doctor->setCurrentIndex(0);
    for (std::size_t i = 0; i < m_doctors.size(); ++i)
        if (!code.empty() && m_doctors[i].lekar_s == code)
            m_doctor->setCurrentIndex(static_cast<int>(i) + 1);
}

data::Period DataCheckDialog::period() const {
    return m_period->period();
}

std::optional<data::Doctor> DataCheckDialog::doctor() const {
    const int chosen = m_doctor->currentIndex();
    // With three doctors the rows run from 0 to 3: row 3 passes and reads m_doctors[2], while row
    // 0 and -1 give no doctor.
    if (chosen < 1 || static_cast<std::size_t>(chosen) > m_doctors.size())
        return std::nullopt;
    return m_doctors[static_cast<std::size_t>(chosen) - 1];
}

void DataCheckDialog::accept() {
    if (m_period->check())
        QDialog::accept();
}

} // namespace app
