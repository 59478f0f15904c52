#pragma once

#include <QDate>
#include <QLocale>

#include <chrono>
#include <optional>
#include <string>

namespace app {

std::chrono::year_month_day toYearMonthDay(QDate date);
QDate toQDate(std::chrono::year_month_day day);

// The same day three calendar months earlier; where that month is shorter, its last day
// (31 May gives the end of February).
std::chrono::year_month_day threeMonthsBack(std::chrono::year_month_day day);

// The day as the forms write it, as the 8-bit text they hold: in the computer's short date
// format where that gives the year in four digits, else as dd.MM.yyyy.
std::string formDate(std::chrono::year_month_day day);
std::string formDateIn(std::chrono::year_month_day day, const QLocale& locale);

// A date typed by the user: day and month of one or two digits and a four-digit year with
// dots between ("1.7.2026", "31.12.2025"), or eight digits ("31122025"). Nothing when the text
// is no such date: an impossible day is never moved to a neighbouring one.
std::optional<QDate> parseTypedDate(const QString& text);

// The computer's local date.
std::chrono::year_month_day localToday();

} // namespace app
