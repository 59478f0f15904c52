#include "exchange/exchangeperiod.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace exchange {

namespace {

using namespace std::chrono;

year_month_day lastDayOf(year_month month) {
    return year_month_day(month / last);
}

// Whole months from a first day: their number, or 0.
int wholeMonths(const data::Period& period) {
    if (period.from.day() != day(1) || period.to < period.from)
        return 0;
    const year_month first = period.from.year() / period.from.month();
    const year_month end = period.to.year() / period.to.month();
    if (period.to != lastDayOf(end))
        return 0;
    return static_cast<int>((end - first).count()) + 1;
}

QString iso(year_month_day day) {
    return QString::fromStdString(data::isoDate(day));
}

int days(const data::Period& period) {
    return static_cast<int>((sys_days(period.to) - sys_days(period.from)).count()) + 1;
}

} // namespace

QString adxPeriod(const data::Period& period) {
    QString duration;
    switch (wholeMonths(period)) {
    case 1:
        duration = QStringLiteral("P1M");
        break;
    case 3:
        duration = QStringLiteral("P3M");
        break;
    case 12:
        duration = QStringLiteral("P1Y");
        break;
    default:
        duration = QStringLiteral("P%1D").arg(days(period));
        break;
    }
    return iso(period.from) + u'/' + duration;
}

std::optional<QString> dhis2Period(const data::Period& period) {
    const int months = wholeMonths(period);
    const int year = static_cast<int>(period.from.year());
    const unsigned month = static_cast<unsigned>(period.from.month());
    if (months == 1)
        return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    if (months == 3 && month % 3 == 1)
        return QStringLiteral("%1Q%2").arg(year, 4, 10, QLatin1Char('0')).arg((month - 1) / 3 + 1);
    if (months == 12 && month == 1)
        return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return std::nullopt;
}

data::Period nearestCalendarPeriod(const data::Period& period) {
    std::vector<data::Period> candidates;
    for (year_month m = period.from.year() / period.from.month(); m <= period.to.year() / period.to.month();
         m += months(1)) {
        candidates.push_back({year_month_day(m / 1), lastDayOf(m)});
        const month q{(static_cast<unsigned>(m.month()) - 1) / 3 * 3 + 1};
        candidates.push_back({year_month_day(m.year() / q / 1), lastDayOf(m.year() / (q + months(2)))});
        candidates.push_back({year_month_day(m.year() / January / 1), year_month_day(m.year() / December / 31)});
    }
    if (candidates.empty())
        return period;
    // Shared days against the days of both together, compared without division.
    const auto overlap = [&](const data::Period& c) {
        const data::Period common{std::max(c.from, period.from), std::min(c.to, period.to)};
        const data::Period both{std::min(c.from, period.from), std::max(c.to, period.to)};
        return std::pair<long long, long long>{days(common), days(both)};
    };
    data::Period best = candidates.front();
    for (const data::Period& c : candidates) {
        const auto [shared, all] = overlap(c);
        const auto [bestShared, bestAll] = overlap(best);
        if (shared * bestAll > bestShared * all)
            best = c;
    }
    return best;
}

} // namespace exchange
