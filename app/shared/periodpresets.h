#pragma once

#include "data/query.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace app {

// Periods the user can choose with one step instead of typing two dates. Each is worked out
// from today, so a remembered choice ("the previous quarter") moves on with the calendar.
enum class PeriodPreset {
    LastThreeMonths, // today three calendar months back to today: the window's default
    PreviousMonth,
    PreviousQuarter,
    PreviousHalfYear,
    PreviousYear,
};

inline constexpr PeriodPreset AllPeriodPresets[] = {PeriodPreset::LastThreeMonths, PeriodPreset::PreviousMonth,
                                                    PeriodPreset::PreviousQuarter, PeriodPreset::PreviousHalfYear,
                                                    PeriodPreset::PreviousYear};

// The first and last day of the preset's period as seen on `today`. The previous month,
// quarter, half-year and year are the complete calendar ones before the one holding today.
data::Period presetPeriod(PeriodPreset preset, std::chrono::year_month_day today);

// A stable key for settings files, and back.
std::string_view presetKey(PeriodPreset preset);
std::optional<PeriodPreset> presetFromKey(std::string_view key);

} // namespace app
