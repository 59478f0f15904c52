#pragma once

#include <QDate>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

std::chrono::year_month_day toYearMonthDay(QDate date);
QDate toQDate(std::chrono::year_month_day day);

// The same day three calendar months earlier; where that month is shorter, its last day
// (31 May gives the end of February).
std::chrono::year_month_day threeMonthsBack(std::chrono::year_month_day day);

// A day as a Macedonian reader writes it, whatever the computer's locale or the program's
// language: dd.MM.yyyy with the year whole ("01.07.2026"). Every sentence, title, list and file
// the program writes takes its days from here.
QString dayText(std::chrono::year_month_day day);
QString dayText(QDate date);

// A period as a title or a file name gives it: "01.07.2026-30.09.2026".
QString periodText(std::chrono::year_month_day from, std::chrono::year_month_day to);

// The day as the forms write it, as the 8-bit text they hold: dayText's digits.
std::string formDate(std::chrono::year_month_day day);

// A count as the forms print it: decimal digits without a thousands separator ("2331").
QString countText(std::int64_t count);

// A date typed by the user: day and month of one or two digits and a four-digit year with
// dots between ("1.7.2026", "31.12.2025"), or eight digits ("31122025"). Nothing when the text
// is no such date: an impossible day is never moved to a neighbouring one.
std::optional<QDate> parseTypedDate(const QString& text);

// The computer's local date.
std::chrono::year_month_day localToday();

} // namespace app
