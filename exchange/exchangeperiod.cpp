/*
 * Decides whether a date range is a period DHIS2 can store, and names its DHIS2 and ADX forms if
 * so. For other ranges it gathers the calendar periods around the range, ranks them by how closely
 * they match and puts the best two into the refusal text. The exchange writers ask for the exact
 * period first and use the refusal when there is none. Candidates have to be of kinds that the
 * exact test accepts, because the refusal reads their identifiers without checking.
 */
#include "exchange/exchangeperiod.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>

namespace exchange {

namespace {

using namespace std::chrono;

// The calendar resolves the last day, so February gives 28 or 29 by its year.
year_month_day lastDayOf(year_month month) {
    return year_month_day(month / last);
}

int dayCount(const data::Period& period) {
    // Both end days count: the 1st to the 7th is 6 days apart and gives 7.
    return static_cast<int>((sys_days(period.to) - sys_days(period.from)).count()) + 1;
}

// Whole months from a first day: their number, or 0.
int wholeMonths(const data::Period& period) {
    if (period.from.day() != day(1) || period.to < period.from)
        return 0;
    const year_month first = period.from.year() / period.from.month();
    const year_month end = period.to.year() / period.to.month();
    if (period.to != lastDayOf(end))
        return 0;
    // January to March differ by 2 months and make 3. Year ends need no special care, as
    // year_month differences run across them.
    return static_cast<int>((end - first).count()) + 1;
}

QString number(long long value, int width) {
    // Pads with zeros to the width: 4 at width 2 gives "04".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString iso(year_month_day day) {
    return QString::fromStdString(data::isoDate(day));
}

// A day as the program writes it in sentences, 05.04.2026.
QString dotted(year_month_day day) {
    return QStringLiteral("%1.%2.%3")
        .arg(number(static_cast<unsigned>(day.day()), 2), number(static_cast<unsigned>(day.month()), 2),
             number(static_cast<int>(day.year()), 4));
}

// The ISO 8601 week of a Monday: the year of its Thursday and the week's number in that year.
std::pair<int, int> isoWeek(year_month_day monday) {
    // Monday 29 December 2025 has its Thursday on 1 January 2026, so it opens week 1 of 2026.
    // Monday 28 December 2026 has its Thursday 364 days after 1 January, and 364 / 7 + 1 is week
    // 53.
    const year_month_day thursday{sys_days(monday) + days{3}};
    const sys_days firstOfYear = sys_days(thursday.year() / January / 1);
    return {static_cast<int>(thursday.year()), static_cast<int>((sys_days(thursday) - firstOfYear).count() / 7 + 1)};
}

bool isMonday(year_month_day day) {
    return weekday(sys_days(day)) == Monday;
}

} // namespace

std::optional<ExactPeriod> exactPeriod(const data::Period& period) {
    if (period.to < period.from)
        return std::nullopt;
    const int year = static_cast<int>(period.from.year());
    const unsigned month = static_cast<unsigned>(period.from.month());
    const QString start = iso(period.from) + u'/';
    // Lengths in whole months are settled first; 0 and unlisted lengths such as 2 fall through to
    // the day and week tests. A month has at least 28 days, so the two groups cannot overlap.
    switch (wholeMonths(period)) {
    case 1:
        return ExactPeriod{number(year, 4) + number(month, 2), start + QStringLiteral("P1M")};
    case 3:
        // Quarters start in months 1, 4, 7 and 10, which leave 1 when divided by 3. April gives (4
        // - 1) / 3 + 1 = 2, as in "2026Q2"; three months from February are refused.
        if (month % 3 == 1)
            return ExactPeriod{QStringLiteral("%1Q%2").arg(number(year, 4)).arg((month - 1) / 3 + 1),
                               start + QStringLiteral("P3M")};
        return std::nullopt;
    case 6:
        if (month == 1 || month == 7)
            return ExactPeriod{QStringLiteral("%1S%2").arg(number(year, 4)).arg(month == 1 ? 1 : 2),
                               start + QStringLiteral("P6M")};
        return std::nullopt;
    case 12:
        if (month == 1)
            return ExactPeriod{number(year, 4), start + QStringLiteral("P1Y")};
        return std::nullopt;
    default:
        break;
    }
    if (dayCount(period) == 1)
        return ExactPeriod{number(year, 4) + number(month, 2) + number(static_cast<unsigned>(period.from.day()), 2),
                           start + QStringLiteral("P1D")};
    if (dayCount(period) == 7 && isMonday(period.from)) {
        // The week's year can differ from that of its first day: the week from 29 December 2025 is
        // "2026W1", while the ADX start keeps the 2025 date.
        const auto [weekYear, week] = isoWeek(period.from);
        return ExactPeriod{QStringLiteral("%1W%2").arg(number(weekYear, 4)).arg(week), start + QStringLiteral("P7D")};
    }
    return std::nullopt;
}

std::vector<data::Period> nearestExactPeriods(const data::Period& period) {
    std::vector<data::Period> candidates;
    if (period.to < period.from)
        return candidates;
    // Each month the range touches brings its month, quarter, half-year and year. Neighbouring
    // months repeat the longer ones; the repeats are dropped after sorting.
    for (year_month m = period.from.year() / period.from.month(); m <= period.to.year() / period.to.month();
         m += months(1)) {
        candidates.push_back({year_month_day(m / 1), lastDayOf(m)});
        // Integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4,
        // April, and two months on is June.
        const month quarter{(static_cast<unsigned>(m.month()) - 1) / 3 * 3 + 1};
        candidates.push_back({year_month_day(m.year() / quarter / 1), lastDayOf(m.year() / (quarter + months(2)))});
        const month half = static_cast<unsigned>(m.month()) <= 6 ? January : July;
        candidates.push_back({year_month_day(m.year() / half / 1), lastDayOf(m.year() / (half + months(5)))});
        candidates.push_back({year_month_day(m.year() / January / 1), year_month_day(m.year() / December / 31)});
    }
    if (dayCount(period) <= 31) {
        // Weekday differences run from 0 to 6, so this steps back to the Monday on or before the
        // first day; a Sunday goes back 6 days.
        const sys_days first = sys_days(period.from) - (weekday(sys_days(period.from)) - Monday);
        for (sys_days monday = first; monday <= sys_days(period.to); monday += days{7})
            candidates.push_back({year_month_day(monday), year_month_day(monday + days{6})});
    }
    // Shared days against the days of both together: the larger the nearer.
    const auto overlap = [&](const data::Period& c) {
        const data::Period common{std::max(c.from, period.from), std::min(c.to, period.to)};
        const data::Period both{std::min(c.from, period.from), std::max(c.to, period.to)};
        return std::pair<long long, long long>{common.to < common.from ? 0 : dayCount(common), dayCount(both)};
    };
    const auto nearer = [&](const data::Period& a, const data::Period& b) {
        const auto [aShared, aAll] = overlap(a);
        const auto [bShared, bAll] = overlap(b);
        // Compares the two shares by cross-multiplying, which avoids rounding. For 1 to 20 April
        // 2026, April scores 20/30 and the week from the 6th 7/20: 20 * 20 = 400 beats 7 * 30 =
        // 210.
        if (aShared * bAll != bShared * aAll)
            return aShared * bAll > bShared * aAll;
        // Ties go to the earlier start, then the earlier end. In that example the weeks from the
        // 6th and the 13th both score 7/20, and the 6th comes first.
        if (a.from != b.from)
            return a.from < b.from;
        return a.to < b.to;
    };
    std::sort(candidates.begin(), candidates.end(), nearer);
    std::vector<data::Period> nearest;
    for (const data::Period& c : candidates) {
        const bool known = std::any_of(nearest.begin(), nearest.end(),
                                       [&](const data::Period& p) { return p.from == c.from && p.to == c.to; });
        // Leaves out repeats and the range itself, so the result holds at most two distinct
        // alternatives.
        if (!known && !(c.from == period.from && c.to == period.to))
            nearest.push_back(c);
        if (nearest.size() == 2)
            break;
    }
    return nearest;
}

QString periodRefusal(const data::Period& period) {
    // An exact period has nothing to refuse and yields an empty text.
    if (exactPeriod(period))
        return {};
    QStringList named;
    for (const data::Period& p : nearestExactPeriods(period))
        named << QCoreApplication::translate("exchange::Period", "%1 (%2 to %3)")
                     .arg(exactPeriod(p)->dhis2, dotted(p.from), dotted(p.to));
    return QCoreApplication::translate(
               "exchange::Period",
               "DHIS2 stores a form only for one day, a week from Monday, a month, a quarter, a half-year or a year, "
               "and %1 to %2 is none of them: make the form for the nearest, %3.")
        .arg(dotted(period.from), dotted(period.to),
             named.join(QCoreApplication::translate("exchange::Period", " or ")));
}

} // namespace exchange
