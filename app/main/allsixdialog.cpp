/*
 * Builds the dialog that gathers a period, a doctor and a settlement, and turns its widgets into
 * an AllSixChoice. The combo box shows the rows of the doctor model, while codes and records are
 * taken from m_doctors by the same index, so both must hold the same doctors in the same order.
 * setChoice() fills the widgets from an earlier choice, and accept() keeps the dialog open until
 * the input is complete. choice() does no checking of its own, so it is meant to be read after
 * acceptance.
 */
#include "app/main/allsixdialog.h"

#include "app/formtext.h"
#include "app/main/presetbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRadioButton>

namespace app {

// m_doctors is a reference to the caller's vector, which must therefore outlive the dialog.
AllSixDialog::AllSixDialog(QAbstractItemModel* doctorModel, const std::vector<data::Doctor>& doctors,
                           std::function<std::chrono::year_month_day()> today, QWidget* parent)
    : QDialog(parent), m_doctors(doctors) {
    setObjectName(QStringLiteral("dlgSiteSest"));
    setWindowTitle(tr("All six forms of a period"));

    auto* form = new QFormLayout;
    m_period = std::make_unique<DialogPeriod>(QStringLiteral("sest"), std::move(today), form, this);

    m_doctor = new QComboBox(this);
    m_doctor->setObjectName(QStringLiteral("sestLekar"));
    m_doctor->setModel(doctorModel);
    // Setting a model makes a combo box select its first row; clearing that keeps a doctor from
    // being chosen unnoticed.
    m_doctor->setCurrentIndex(-1);
    m_doctor->setFont(formFont(MacCSwiss, -11));
    m_allDoctors = new QCheckBox(formText("Site lekari", MacCSwiss), this);
    m_allDoctors->setObjectName(QStringLiteral("sestLekari"));
    connect(m_allDoctors, &QCheckBox::toggled, m_doctor, &QWidget::setDisabled);

    m_grad = new QRadioButton(formText("Grad", MacCSwiss), this);
    m_selo = new QRadioButton(formText("Selo", MacCSwiss), this);
    m_gradSelo = new QRadioButton(formText("Grad/Selo", MacCSwiss), this);
    m_grad->setObjectName(QStringLiteral("sestGrad"));
    m_selo->setObjectName(QStringLiteral("sestSelo"));
    m_gradSelo->setObjectName(QStringLiteral("sestGradSelo"));
    // Radio buttons under one parent exclude one another, so checking one here or in setChoice()
    // clears the others.
    m_gradSelo->setChecked(true);

    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(m_doctor, 1);
    doctorRow->addWidget(m_allDoctors);
    form->addRow(formText("Lekar:", MacCSwiss), doctorRow);
    auto* settlementRow = new QHBoxLayout;
    settlementRow->addWidget(m_grad);
    settlementRow->addWidget(m_selo);
    settlementRow->addWidget(m_gradSelo);
    settlementRow->addStretch(1);
    form->addRow(tr("Settlement:"), settlementRow);

    layOutPeriodDialog(*this, form,
                       tr("The doctor and the settlement apply to the three morbidity forms; the visits forms always "
                          "count urban and rural visits side by side."),
                       tr("Make the six forms"), QStringLiteral("btnSestIzvestai"));
}

void AllSixDialog::setChoice(const std::optional<PeriodPreset>& preset, const std::string& doctorCode, bool allDoctors,
                             data::Settlement settlement) {
    if (preset)
        m_period->presets()->apply(*preset);
    m_doctor->setCurrentIndex(-1);
    // An empty code matches nobody, even a doctor stored without a code. With duplicate codes the
    // last match stays selected.
    for (std::size_t i = 0; i < m_doctors.size(); ++i)
        if (!doctorCode.empty() && m_doctors[i].lekar_s == doctorCode)
            m_doctor->setCurrentIndex(static_cast<int>(i));
    m_allDoctors->setChecked(allDoctors);
    // toggled is emitted only when the check state changes, so the enabled state is also set
    // directly.
    m_doctor->setDisabled(allDoctors);
    (settlement == data::Settlement::Grad   ? m_grad
     : settlement == data::Settlement::Selo ? m_selo
                                            : m_gradSelo)
        ->setChecked(true);
}

std::string AllSixDialog::doctorCode() const {
    const int chosen = m_doctor->currentIndex();
    // The index is -1 when nothing is chosen; the upper bound guards against a model with more
    // rows than m_doctors.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_doctors.size())
        return {};
    return m_doctors[static_cast<std::size_t>(chosen)].lekar_s;
}

AllSixChoice AllSixDialog::choice() const {
    AllSixChoice c;
    c.preset = m_period->presets()->preset();
    c.request.period = m_period->period();
    c.request.settlement = m_grad->isChecked()   ? data::Settlement::Grad
                           : m_selo->isChecked() ? data::Settlement::Selo
                                                 : data::Settlement::GradSelo;
    // The disabled combo box may still hold a selection, so the check box decides first whether it
    // counts.
    if (!m_allDoctors->isChecked()) {
        const int chosen = m_doctor->currentIndex();
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < m_doctors.size())
            c.request.doctor = m_doctors[static_cast<std::size_t>(chosen)];
    }
    return c;
}

void AllSixDialog::accept() {
    if (!m_period->check())
        return;
    // A chosen doctor whose code is empty is refused like no doctor at all.
    if (!m_allDoctors->isChecked() && doctorCode().empty()) {
        QMessageBox::information(this, windowTitle(), formText("Izberete lekar", MacCSwiss));
        m_doctor->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace app
