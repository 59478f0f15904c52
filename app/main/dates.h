#pragma once

#include <QDate>

#include <chrono>
#include <string>

namespace app {

std::chrono::year_month_day toYearMonthDay(QDate date);
QDate toQDate(std::chrono::year_month_day day);

// The same day three calendar months earlier; where that month is shorter, its last day
// (31 May gives the end of February).
std::chrono::year_month_day threeMonthsBack(std::chrono::year_month_day day);

// The day in the computer's short date format, as the 8-bit text the forms hold.
std::string formDate(std::chrono::year_month_day day);

// The computer's local date.
std::chrono::year_month_day localToday();

} // namespace app
