/*
 * Builds one of three nearly identical report panels at fixed pixel positions and turns the state
 * of its controls into the doctor scope, settlement and period of a report. The panel's number
 * picks the object-name suffix and the few differences in layout. The panel starts no report
 * itself: it offers its button and indicator, and passes key presses through a shared check that
 * may use that button.
 */
#include "app/main/morbiditypanel.h"

#include "app/formtext.h"
#include "app/main/datepicker.h"
#include "app/main/panelparts.h"
#include "app/main/presetbox.h"
#include "app/main/runindicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace app {

namespace {

// Indexed by the panel's number, which must therefore be 0, 1 or 2; nothing checks it.
const char* const Suffixes[] = {"", "1", "2"};

} // namespace

MorbidityPanel::MorbidityPanel(int number, const char* caption, std::function<std::chrono::year_month_day()> today,
                               QWidget* parent)
    : QGroupBox(parent) {
    const char* suffix = Suffixes[number];
    using detail::controlName;
    setTitle(formText(caption, MacCSwiss));
    setFont(formFont(MacCSwiss, -13, true));

    // The first panel stands its inputs 8 pixels higher; the third has a wider button.
    const int top = number == 0 ? 15 : 23;

    // Inputs are placed relative to top: in the first panel the list is at 15 and the dates at 40
    // and 64, in the others at 23, 48 and 72. The button row stays at 96 in all three.
    m_cbLekar = new QComboBox(this);
    m_cbLekar->setObjectName(controlName("cbLekar", suffix));
    m_cbLekar->setFont(formFont(MacCSwiss, -11));
    m_cbLekar->setGeometry(76, top, 229, 21);

    m_dateTo = new DatePicker(detail::initialToDate(), this);
    // The first panel's date names begin with a capital, unlike the suffixed ones, so they are
    // written out.
    m_dateTo->setObjectName(number == 0 ? QStringLiteral("Dateto") : controlName("dateto", suffix));
    m_dateTo->setGeometry(76, top + 49, 117, 21);

    m_dateFrom = new DatePicker(detail::initialFromDate(), this);
    m_dateFrom->setObjectName(number == 0 ? QStringLiteral("Datefrom") : controlName("datefrom", suffix));
    m_dateFrom->setGeometry(76, top + 25, 117, 21);

    m_button = new QPushButton(formText("Izve{taj", MacCSwiss), this);
    m_button->setObjectName(controlName("btnIzvestaj", suffix));
    if (number == 2)
        m_button->setGeometry(78, 96, 115, 25);
    else
        m_button->setGeometry(76, 96, 113, 25);

    m_lekari = new QCheckBox(formText("Site lekari", MacCSwiss), this);
    m_lekari->setObjectName(controlName("lekari", suffix));
    m_lekari->move(384, 24);
    // Ticking the box only disables the list; the doctor chosen there stays selected and is usable
    // again once the box is cleared.
    connect(m_lekari, &QCheckBox::toggled, m_cbLekar, &QWidget::setDisabled);

    m_grad = new QRadioButton(formText("Grad", MacCSwiss), this);
    m_grad->setObjectName(controlName("grad", suffix));
    m_grad->move(384, 48);

    m_selo = new QRadioButton(formText("Selo", MacCSwiss), this);
    m_selo->setObjectName(controlName("selo", suffix));
    m_selo->move(384, 72);

    m_gradSelo = new QRadioButton(formText("Grad/Selo", MacCSwiss), this);
    m_gradSelo->setObjectName(controlName("gradselo", suffix));
    m_gradSelo->move(384, 96);
    // Radio buttons with the same parent exclude each other, so from here on one of the three is
    // checked.
    m_gradSelo->setChecked(true);

    // Without a layout nothing sizes these controls to their captions, and move() sets only the
    // position.
    for (QWidget* box : {static_cast<QWidget*>(m_lekari), static_cast<QWidget*>(m_grad), static_cast<QWidget*>(m_selo),
                         static_cast<QWidget*>(m_gradSelo)})
        box->resize(box->sizeHint());

    // Takes both date pickers, so it has to be made after them.
    m_preset = new PresetBox(m_dateFrom, m_dateTo, std::move(today), this);
    m_preset->setObjectName(controlName("period", suffix));
    m_preset->setFont(formFont(MacCSwiss, -11));
    m_preset->setGeometry(200, top + 25, 176, 21);

    m_indicator = new RunIndicator(this);
    m_indicator->setObjectName(controlName("run", suffix));
    m_indicator->setGeometry(196, 96, 184, 25);

    detail::labelBefore(m_cbLekar, "Lekar:", controlName("lblLekar", suffix));
    detail::labelBefore(m_dateFrom, "Datum od:", controlName("lblDatumOd", suffix));
    detail::labelBefore(m_dateTo, "Datum do:", controlName("lblDatumDo", suffix));
}

// Ask this before reading the doctor list, which keeps its selection even while disabled.
bool MorbidityPanel::allDoctors() const {
    return m_lekari->isChecked();
}

data::Settlement MorbidityPanel::settlement() const {
    if (m_grad->isChecked())
        return data::Settlement::Grad;
    if (m_selo->isChecked())
        return data::Settlement::Selo;
    // Both remaining cases end here: the third button checked, or none.
    return data::Settlement::GradSelo;
}

void MorbidityPanel::setSettlement(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad:
        m_grad->setChecked(true);
        break;
    case data::Settlement::Selo:
        m_selo->setChecked(true);
        break;
    case data::Settlement::GradSelo:
        m_gradSelo->setChecked(true);
        break;
    }
}

// The dates are returned as picked; a start later than the end is not caught here.
data::Period MorbidityPanel::period() const {
    return {m_dateFrom->day(), m_dateTo->day()};
}

// The end date comes before the start date, although it stands below it on the panel.
QList<QWidget*> MorbidityPanel::tabOrder() const {
    return {m_cbLekar, m_dateTo, m_dateFrom, m_preset, m_button, m_lekari, m_grad, m_selo, m_gradSelo};
}

void MorbidityPanel::keyPressEvent(QKeyEvent* event) {
    // A key the check has handled stops here; the others get the group box's usual treatment.
    if (detail::runsReport(*event, m_button))
        return;
    QGroupBox::keyPressEvent(event);
}

} // namespace app
