#include "app/main/visitspanel.h"

#include "app/main/datepicker.h"
#include "app/formtext.h"
#include "app/main/panelparts.h"

#include <QPushButton>

namespace app {

VisitsPanel::VisitsPanel(const char* suffix, const char* buttonName, const char* caption, QWidget* parent)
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
    m_button->setGeometry(12, 80, 181, 25);

    detail::labelBefore(m_datumod, "Datum od:", controlName("lblDatumod", suffix));
    detail::labelBefore(m_datumdo, "Datum do:", controlName("lblDatumdo", suffix));
}

data::Period VisitsPanel::period() const {
    return {m_datumod->day(), m_datumdo->day()};
}

QList<QWidget*> VisitsPanel::tabOrder() const {
    return {m_datumod, m_datumdo, m_button};
}

} // namespace app
