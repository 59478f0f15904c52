#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace demographics {

// Day zero of the date-time values of the pickers and the database layer; a null birth date reads as it.
inline constexpr std::chrono::sys_days DayZero = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};

// Every end-date picker holds this time of day; ages are compared against its value, not against midnight.
inline constexpr std::chrono::milliseconds PickerTimeOfDay =
    std::chrono::hours{19} + std::chrono::minutes{17} + std::chrono::milliseconds{34843};

// Moves a date by whole calendar months (back for a negative count). A day that the resulting month
// does not have becomes its last day: 31 March back one month is 28 February, or 29 in a leap year.
std::chrono::year_month_day shiftMonths(std::chrono::year_month_day date, int months);

// The reference day of one report run (the period's last day, at the pickers' time of day) with
// every age limit that the classifiers test worked out once, so that a test is one comparison of days.
//
// S(n) is the reference day moved back n months. A birth day B is "after S(n)" when B lies after the
// reference instant moved back n months. For S(n) on or after DayZero that is B > S(n); for an earlier
// S(n) the time of day is counted away from day zero as well, so the instant lies before midnight of
// S(n) and B >= S(n) holds: such a limit includes its own day.
class Reference {
public:
    // The reference day must be a valid date.
    explicit Reference(std::chrono::year_month_day referenceDay);

    std::chrono::year_month_day referenceDay() const { return m_referenceDay; }

    // S(months), worked out afresh.
    std::chrono::sys_days shifted(int months) const;

    // B lies after the reference instant moved back Months months.
    template <int Months> bool bornAfter(std::chrono::sys_days birthDay) const {
        return birthDay >= firstBornAfter<Months>();
    }

    // The earliest birth day that lies after the reference instant moved back Months months.
    template <int Months> std::chrono::sys_days firstBornAfter() const { return m_firstAfter[slot<Months>()]; }

    // B lies on or before the reference instant moved back Months months.
    template <int Months> bool bornOnOrBefore(std::chrono::sys_days birthDay) const {
        return !bornAfter<Months>(birthDay);
    }

    // The age band from Youngest months up to, not including, FirstBeyond months:
    // S(FirstBeyond) < B <= S(Youngest).
    template <int Youngest, int FirstBeyond> bool inAgeBand(std::chrono::sys_days birthDay) const {
        static_assert(Youngest < FirstBeyond);
        return bornAfter<FirstBeyond>(birthDay) && bornOnOrBefore<Youngest>(birthDay);
    }

    // The month counts that bornAfter and its kin accept.
    static constexpr std::array<int, 22> AgeLimits = {2,   5,   11,  12,  24,  48,  60,  72,  84,  108,  168,
                                                      228, 240, 288, 324, 408, 528, 648, 768, 888, 1560, 1800};

private:
    template <int Months> static consteval std::size_t slot() {
        for (std::size_t k = 0; k < AgeLimits.size(); ++k)
            if (AgeLimits[k] == Months)
                return k;
        throw "age limit missing from AgeLimits";
    }

    std::chrono::year_month_day m_referenceDay;
    // The first birth day that lies after S(n), per entry of AgeLimits.
    std::array<std::chrono::sys_days, AgeLimits.size()> m_firstAfter;
};

} // namespace demographics
