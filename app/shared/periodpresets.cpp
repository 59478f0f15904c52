/*
 * Turns a preset into two dates reckoned from the caller's `today`, and into the text it is stored
 * under. The four calendar presets share previousAligned and differ only in the length they pass;
 * LastThreeMonths ends on today itself. Both key lookups walk the Keys table, so a new preset
 * needs a row there as well as a case in presetPeriod.
 */
#include "app/shared/periodpresets.h"

#include "app/shared/dates.h"

namespace app {

using namespace std::chrono;

namespace {

// The complete period of `monthsLong` months (1, 3, 6 or 12, aligned to the year's start)
// that ends just before the one holding today.
data::Period previousAligned(year_month_day today, unsigned monthsLong) {
    const unsigned monthIndex = static_cast<unsigned>(today.month()) - 1;
    // Integer division drops to the start of the block: May with 3 months has index 4, and 4 / 3 *
    // 3 + 1 = 4, so the block starts in April and the result is 1 January to 31 March.
    const year_month startOfCurrent = today.year() / month(monthIndex / monthsLong * monthsLong + 1);
    // Subtracting months from a year_month carries into the year: from January, 12 months back is
    // January of the year before.
    const year_month first = startOfCurrent - months(monthsLong);
    const year_month last = startOfCurrent - months(1);
    return {year_month_day(first / 1), year_month_day(last / std::chrono::last)};
}

struct PresetName {
    PeriodPreset preset;
    std::string_view key;
};

constexpr PresetName Keys[] = {{PeriodPreset::LastThreeMonths, "last-three-months"},
                               {PeriodPreset::PreviousMonth, "previous-month"},
                               {PeriodPreset::PreviousQuarter, "previous-quarter"},
                               {PeriodPreset::PreviousHalfYear, "previous-half-year"},
                               {PeriodPreset::PreviousYear, "previous-year"}};

} // namespace

data::Period presetPeriod(PeriodPreset preset, year_month_day today) {
    switch (preset) {
    case PeriodPreset::LastThreeMonths:
        return {threeMonthsBack(today), today};
    case PeriodPreset::PreviousMonth:
        return previousAligned(today, 1);
    case PeriodPreset::PreviousQuarter:
        return previousAligned(today, 3);
    case PeriodPreset::PreviousHalfYear:
        return previousAligned(today, 6);
    case PeriodPreset::PreviousYear:
        return previousAligned(today, 12);
    }
    // Reached only by a value that is none of the enumerators; it gets the default period.
    return {threeMonthsBack(today), today};
}

std::string_view presetKey(PeriodPreset preset) {
    for (const PresetName& k : Keys)
        if (k.preset == preset)
            return k.key;
    return {};
}

// The match is exact, letter case included; unknown text gives nullopt, and the caller picks the
// fallback.
std::optional<PeriodPreset> presetFromKey(std::string_view key) {
    for (const PresetName& k : Keys)
        if (k.key == key)
            return k.preset;
    return std::nullopt;
}

} // namespace app
