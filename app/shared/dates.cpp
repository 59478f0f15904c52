/*
 * Converts between std::chrono and Qt dates and gives days, periods and counts their written form.
 * Each text of a day goes through the QDate overload of dayText, so a change of its format reaches
 * periods and forms alike; parseTypedDate goes the other way and has its own patterns.
 */
#include "app/shared/dates.h"

#include <QRegularExpression>

namespace app {

using namespace std::chrono;

year_month_day toYearMonthDay(QDate date) {
    return year(date.year()) / month(static_cast<unsigned>(date.month())) / day(static_cast<unsigned>(date.day()));
}

QDate toQDate(year_month_day ymd) {
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

year_month_day threeMonthsBack(year_month_day ymd) {
    // Subtracting months changes year and month but keeps the day, so the result may not exist: 31
    // May 2026 gives 31 February, which ok() rejects, and 28 February is returned instead.
    const year_month_day back = ymd - months(3);
    if (back.ok())
        return back;
    return year_month_day(year_month_day_last(back.year(), month_day_last(back.month())));
}

QString dayText(year_month_day ymd) {
    return dayText(toQDate(ymd));
}

QString dayText(QDate date) {
    // Format letters are read without the locale: no month or weekday names, no locale order.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString periodText(year_month_day from, year_month_day to) {
    return dayText(from) + u'-' + dayText(to);
}

std::string formDate(year_month_day ymd) {
    return dayText(ymd).toLatin1().toStdString();
}

QString countText(std::int64_t count) {
    return QString::number(count);
}

std::optional<QDate> parseTypedDate(const QString& text) {
    static const QRegularExpression withDots(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})\\.?$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{4})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = withDots.match(trimmed);
    if (!match.hasMatch())
        match = digitsOnly.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // The patterns check only the shape: "31.02.2026" matches and is turned down here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

year_month_day localToday() {
    return toYearMonthDay(QDate::currentDate());
}

} // namespace app
