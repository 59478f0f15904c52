#include "app/main/datepicker.h"

#include "app/main/dates.h"

#include <QLocale>

namespace app {

DatePicker::DatePicker(QDate initial, QWidget* parent) : QDateEdit(parent) {
    // The system's short format, but always with four-digit years: a two-digit year would be
    // read back as one of the 1900s when the user types it.
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    setDisplayFormat(format);
    setCalendarPopup(true);
    setDate(initial);
}

QTime DatePicker::timeOfDay() {
    return QTime(19, 17, 34, 843);
}

QDateTime DatePicker::value() const {
    return QDateTime(date(), timeOfDay());
}

std::chrono::year_month_day DatePicker::day() const {
    return toYearMonthDay(date());
}

void DatePicker::setDay(std::chrono::year_month_day ymd) {
    setDate(toQDate(ymd));
}

} // namespace app
