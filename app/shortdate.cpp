/*
 * Formats a day by the system locale's short pattern, then narrows it to Latin-1; an invalid date
 * gives empty text.
 */
#include "app/shortdate.h"

#include <QDate>
#include <QLocale>

namespace app {

std::string shortDate(std::chrono::year_month_day day) {
    const QDate date(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                     static_cast<int>(static_cast<unsigned>(day.day())));
    return QLocale::system().toString(date, QLocale::ShortFormat).toLatin1().toStdString();
}

} // namespace app
