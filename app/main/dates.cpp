#include "app/main/dates.h"

#include <QLocale>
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
    const year_month_day back = ymd - months(3);
    if (back.ok())
        return back;
    return year_month_day(year_month_day_last(back.year(), month_day_last(back.month())));
}

std::string formDate(year_month_day ymd) {
    return formDateIn(ymd, QLocale::system());
}

std::string formDateIn(year_month_day ymd, const QLocale& locale) {
    // An official form needs the year whole: where the short format would give two digits of the
    // year, the forms take day, month and year in digits. So they do without a configured
    // locale (the "C" locale), whose short format would spell the month's name in English,
    // which the forms' faces draw as Cyrillic letters.
    const QDate date = toQDate(ymd);
    const bool wholeYear =
        locale.language() != QLocale::C && locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"));
    const QString text =
        wholeYear ? locale.toString(date, QLocale::ShortFormat) : date.toString(QStringLiteral("dd.MM.yyyy"));
    return text.toLatin1().toStdString();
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
    if (!date.isValid())
        return std::nullopt;
    return date;
}

year_month_day localToday() {
    return toYearMonthDay(QDate::currentDate());
}

} // namespace app
