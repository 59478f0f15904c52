#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace reports::audit {

// The birth day that a 13-digit personal identity number carries in its first seven digits (day,
// month, the last three digits of the year: 800 to 999 are the 1800s and 1900s, the others the
// 2000s), when the number is well formed: 13 digits, its first seven a real date, and its last
// digit the check digit of the usual mod-11 rule (weights 7 6 5 4 3 2 7 6 5 4 3 2; a remainder
// that leaves 10 or 11 gives the check digit 0). None for any other number.
std::optional<std::chrono::year_month_day> personalNumberBirthDay(std::string_view mb);

} // namespace reports::audit
