/*
 * Tests a personal number step by step, first length, then digits, check digit and calendar, and
 * gives its birth date only when each step passes.
 */
#include "reports/audit/personalnumber.h"

#include <array>

namespace reports::audit {

std::optional<std::chrono::year_month_day> personalNumberBirthDay(std::string_view mb) {
    if (mb.size() != 13)
        return std::nullopt;
    std::array<int, 13> digit{};
    for (std::size_t i = 0; i < mb.size(); ++i) {
        if (mb[i] < '0' || mb[i] > '9')
            return std::nullopt;
        digit[i] = mb[i] - '0';
    }
    // Six weights serve twelve digits, because digits i and i + 6 share one.
    constexpr std::array<int, 6> Weights = {7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < Weights.size(); ++i)
        sum += Weights[i] * (digit[i] + digit[i + 6]);
    // A remainder of 5 gives the check digit 6.
    int check = 11 - sum % 11;
    if (check >= 10)
        check = 0;
    if (digit[12] != check)
        return std::nullopt;

    const int day = digit[0] * 10 + digit[1];
    const int month = digit[2] * 10 + digit[3];
    const int yearDigits = digit[4] * 100 + digit[5] * 10 + digit[6];
    // 985 gives 1985, 012 gives 2012.
    const int year = yearDigits + (yearDigits >= 800 ? 1000 : 2000);
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Only here is a date such as 31 April or month 13 rejected.
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace reports::audit
