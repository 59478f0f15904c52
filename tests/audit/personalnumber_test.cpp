/*
 * Runs personalNumberBirthDay over a table of numbers and compares the day it returns, or none,
 * with the expected one. The accepted rows cover the century read from three year digits and the
 * check digit 0.
 */
#include "reports/audit/personalnumber.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

struct NumberCase {
    const char* name;
    const char* mb;
    std::optional<year_month_day> birthDay; // none: not a valid personal number
};

TEST(PersonalNumber, BirthDayOnlyFromAWellFormedNumber) {
    // The rows for 31 February and month 13 carry right check digits, so only the date can refuse
    // them: 310299445000 has the weighted sum 157, which leaves 3 when divided by 11, and 11 - 3 =
    // 8.
    const NumberCase cases[] = {
        {"valid, born in the 1990s", "1506994450004", 1994y / 6 / 15},
        {"valid, born in the 2000s", "0101019450008", 2019y / 1 / 1},
        {"year digits 800 are the 1800s", "0101800450005", 1800y / 1 / 1},
        // 11 - remainder gives 11 here and 10 in the next case: the check digit is 0.
        {"remainder leaving 11", "0101990450030", 1990y / 1 / 1},
        {"remainder leaving 10", "0101990400050", 1990y / 1 / 1},
        {"wrong check digit", "1506994450007", std::nullopt},
        {"twelve digits", "150699445000", std::nullopt},
        {"fourteen digits", "15069944500040", std::nullopt},
        {"letter among the sex digits", "0505950450X15", std::nullopt},
        {"blank inside", "150699445 004", std::nullopt},
        {"no such day: 31 February", "3102994450008", std::nullopt},
        {"month 13", "0113994450009", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(reports::audit::personalNumberBirthDay(c.mb), c.birthDay) << c.name;
}

} // namespace
