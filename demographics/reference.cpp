#include "demographics/reference.h"

#include <algorithm>

namespace demographics {

using namespace std::chrono;

// The day rule of Reference relies on the time of day lying strictly between two midnights.
static_assert(PickerTimeOfDay > milliseconds::zero() && PickerTimeOfDay < days{1});

year_month_day shiftMonths(year_month_day date, int months) {
    const year_month shiftedMonth = date.year() / date.month() + std::chrono::months{months};
    const day lastDay = (shiftedMonth / last).day();
    return shiftedMonth / std::min(date.day(), lastDay);
}

Reference::Reference(year_month_day referenceDay) : m_referenceDay(referenceDay) {
    for (std::size_t k = 0; k < AgeLimits.size(); ++k) {
        const sys_days s = shifted(AgeLimits[k]);
        m_firstAfter[k] = s >= DayZero ? s + days{1} : s;
    }
}

sys_days Reference::shifted(int months) const {
    return sys_days{shiftMonths(m_referenceDay, -months)};
}

} // namespace demographics
