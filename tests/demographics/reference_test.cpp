/*
 * Checks the month shift and the born-after test on tables of fixed dates with known answers. The
 * first table goes through shiftMonths; the second builds a Reference for each row's day and asks
 * it about one birth day. The tests share no state, and each row is checked with EXPECT and its
 * name, so one failing row does not hide the others.
 */
#include "demographics/reference.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using demographics::Reference;
using demographics::shiftMonths;

TEST(ShiftMonths, KeepsTheDayOrTakesTheMonthsLastDay) {
    struct Row {
        const char* name;
        year_month_day date;
        // Negative goes back, positive forward. Bringing -13 from 15 January 2020 takes one whole
        // year and one month more, across the turn of the year to December 2018.
        int months;
        year_month_day expected;
    };
    const Row rows[] = {
        {"31 March back 1 gives 28 February", 2021y / 3 / 31, -1, 2021y / 2 / 28},
        {"31 March back 1 in a leap year gives 29 February", 2020y / 3 / 31, -1, 2020y / 2 / 29},
        {"29 February back 12 gives 28 February", 2020y / 2 / 29, -12, 2019y / 2 / 28},
        {"15 January back 3 crosses the year", 2020y / 1 / 15, -3, 2019y / 10 / 15},
        {"15 January back 13", 2020y / 1 / 15, -13, 2018y / 12 / 15},
        {"31 December back 1 gives 30 November", 2020y / 12 / 31, -1, 2020y / 11 / 30},
        {"31 May back 3 gives 29 February", 2020y / 5 / 31, -3, 2020y / 2 / 29},
        {"31 March back 11 gives 30 April", 2021y / 3 / 31, -11, 2020y / 4 / 30},
        // 1900 is not a leap year.
        {"29 February 2000 back 100 years", 2000y / 2 / 29, -1200, 1900y / 2 / 28},
        {"130 years back", 2020y / 6 / 15, -1560, 1890y / 6 / 15},
        {"Zero months", 2020y / 6 / 15, 0, 2020y / 6 / 15},
        {"31 January forward 1 gives 28 February", 2021y / 1 / 31, 1, 2021y / 2 / 28},
        {"15 November forward 3 crosses the year", 2020y / 11 / 15, 3, 2021y / 2 / 15},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shiftMonths(row.date, row.months), row.expected) << row.name;
}

// The reference instant carries the time of day; moved back before 30 December 1899 it lies before
// midnight of its day, so a birth on the shifted day itself counts as born after it.
TEST(Reference, ShiftedDayCountsAsBornAfterOnlyBeforeDayZero) {
    struct Row {
        const char* name;
        year_month_day referenceDay;
        // The limit is a template argument, but every instantiation has the same signature, so one
        // pointer type holds them all.
        bool (Reference::*bornAfter)(sys_days) const;
        year_month_day birthDay;
        bool expected;
    };
    // Most limits come in pairs one day apart, to pin the exact edge. For example, 15 June 2020
    // less 888 months, or 74 years, is 15 June 1946: that day is out and the 16th is in.
    const Row rows[] = {
        {"S(888) after day zero excludes its day", 2020y / 6 / 15, &Reference::bornAfter<888>, 1946y / 6 / 15, false},
        {"Day after S(888)", 2020y / 6 / 15, &Reference::bornAfter<888>, 1946y / 6 / 16, true},
        {"S(1560) before day zero includes its day", 2020y / 6 / 15, &Reference::bornAfter<1560>, 1890y / 6 / 15, true},
        {"Day before S(1560)", 2020y / 6 / 15, &Reference::bornAfter<1560>, 1890y / 6 / 14, false},
        {"S(1560) on the day before day zero", 2029y / 12 / 29, &Reference::bornAfter<1560>, 1899y / 12 / 29, true},
        {"S(1560) on day zero itself", 2029y / 12 / 30, &Reference::bornAfter<1560>, 1899y / 12 / 30, false},
        {"S(1800) on the day before day zero", 2049y / 12 / 29, &Reference::bornAfter<1800>, 1899y / 12 / 29, true},
        {"S(1800) on day zero itself", 2049y / 12 / 30, &Reference::bornAfter<1800>, 1899y / 12 / 30, false},
        // Clamped: 31 March back 11 months is 30 April.
        {"Clamped S(11)", 2021y / 3 / 31, &Reference::bornAfter<11>, 2020y / 4 / 30, false},
        {"Day after clamped S(11)", 2021y / 3 / 31, &Reference::bornAfter<11>, 2020y / 5 / 1, true},
    };
    for (const Row& row : rows) {
        const Reference datum(row.referenceDay);
        // The inner parentheses are needed, because a call binds tighter than .* does.
        EXPECT_EQ((datum.*row.bornAfter)(sys_days{row.birthDay}), row.expected) << row.name;
    }
}

} // namespace
