#pragma once

#include "data/query.h"

#include <QString>

#include <optional>
#include <vector>

namespace exchange {

// A period as DHIS2 stores it: its own identifier ("2026Q2") and ADX's first day and duration
// ("2026-04-01/P3M"), the two naming the same days.
struct ExactPeriod {
    QString dhis2;
    QString adx;
};

// The DHIS2 period whose days are exactly the period's: a day (20260405, P1D), a week from Monday
// (2026W14, P7D, numbered as ISO 8601 numbers weeks), a month (202605, P1M), a quarter (2026Q2,
// P3M), a half-year from January or July (2026S1, P6M) or a year from 1 January (2026, P1Y). None
// for any other days: DHIS2 would refuse them, or file them silently under the period that holds
// their first day.
std::optional<ExactPeriod> exactPeriod(const data::Period& period);

// The periods DHIS2 stores exactly that are nearest to the period, the nearest first, at most
// two: of the months, quarters, half-years and years it overlaps (and the weeks, for a period of
// at most a month), those whose days and the period's have the most in common against the days
// of both together (an earlier and shorter one on a tie).
std::vector<data::Period> nearestExactPeriods(const data::Period& period);

// Empty when DHIS2 stores the period exactly; otherwise the sentence that refuses it, naming the
// nearest periods it would store.
QString periodRefusal(const data::Period& period);

} // namespace exchange
