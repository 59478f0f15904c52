#pragma once

#include "data/query.h"

#include <QString>

#include <optional>

namespace exchange {

// The period as ADX writes it, ISO 8601 first day and duration: "2026-07-01/P3M" for three
// whole months from a first day, P1M for one, P1Y for twelve, otherwise the number of days,
// both ends included ("2026-04-05/P29D").
QString adxPeriod(const data::Period& period);

// The DHIS2 period of a calendar month ("202605"), quarter ("2026Q2") or year ("2026"); none for
// any other period, which DHIS2 cannot take.
std::optional<QString> dhis2Period(const data::Period& period);

// The calendar month, quarter or year nearest to the period: of those it overlaps, the one whose
// days and the period's have the most in common against the days of both together (an earlier
// and shorter one on a tie).
data::Period nearestCalendarPeriod(const data::Period& period);

} // namespace exchange
