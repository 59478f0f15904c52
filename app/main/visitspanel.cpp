/*
 * Lays out the controls for one visits report at fixed positions: two date pickers, a preset box
 * tied to them, the run button and the run's progress. The owner reaches the controls through the
 * accessors and reads the chosen dates with period(); the panel itself starts no run apart from
 * passing Enter to the button.
 */
#include "app/main/visitspanel.h"

#include "app/formtext.h"
#include "app/main/datepicker.h"
#include "app/main/panelparts.h"
#include "app/main/presetbox.h"
#include "app/main/runindicator.h"

#include <QKeyEvent>

#include <QPushButton>

namespace app {

VisitsPanel::VisitsPanel(const char* suffix, const char* buttonName, const char* caption,
                         std::function<std::chrono::year_month_day()> today, QWidget* parent)
    : QGroupBox(parent) {
    using detail::controlName;
    setTitle(formText(caption, MacCSwiss));
    setFont(formFont(MacCSwiss, -13, true));

    m_datumod = new DatePicker(detail::initialFromDate(), this);
    m_datumod->setObjectName(controlName("datumod", suffix));
    m_datumod->setGeometry(76, 21, 117, 23);

    m_datumdo = new DatePicker(detail::initialToDate(), this);
    m_datumdo->setObjectName(controlName("datumdo", suffix));
    m_datumdo->setGeometry(76, 45, 117, 23);

    m_button = new QPushButton(formText("Izve{taj", MacCSwiss), this);
    m_button->setObjectName(QString::fromLatin1(buttonName));
    // The right edge, 12 + 181 = 193, lines up with that of the pickers, 76 + 117.
    m_button->setGeometry(12, 80, 181, 25);

    // The preset box is given both pickers, so they must be made before it.
    m_preset = new PresetBox(m_datumod, m_datumdo, std::move(today), this);
    m_preset->setObjectName(controlName("period", suffix));
    // Child widgets take on the group's bold font unless they set their own, as here.
    m_preset->setFont(formFont(MacCSwiss, -11));
    m_preset->setGeometry(200, 21, 176, 23);

    m_indicator = new RunIndicator(this);
    m_indicator->setObjectName(controlName("run", suffix));
    m_indicator->setGeometry(200, 80, 240, 25);

    detail::labelBefore(m_datumod, "Datum od:", controlName("lblDatumod", suffix));
    detail::labelBefore(m_datumdo, "Datum do:", controlName("lblDatumdo", suffix));
}

data::Period VisitsPanel::period() const {
    return {m_datumod->day(), m_datumdo->day()};
}

QList<QWidget*> VisitsPanel::tabOrder() const {
    // The run indicator is left out of the order.
    return {m_datumod, m_datumdo, m_preset, m_button};
}

void VisitsPanel::keyPressEvent(QKeyEvent* event) {
    if (detail::runsReport(*event, m_button))
        return;
    // Keys that do not run the report keep the group box's usual handling.
    QGroupBox::keyPressEvent(event);
}

} // namespace app
