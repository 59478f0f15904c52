#pragma once

#include <chrono>
#include <string>

namespace app {

// A date in the computer's short date format, as 8-bit text (Latin-1) for the forms.
std::string shortDate(std::chrono::year_month_day day);

} // namespace app
