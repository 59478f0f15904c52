/*
 * Checks which counters calculate3, calculate4 and calculate5 raise for a visit, judged by the age
 * on a reference day. The three functions take different arguments, so children, school and
 * general wrap them in one Count signature that a VisitCase can carry. The parameterised test runs
 * each case once as urban and once as rural and compares the complete list of non-zero counters,
 * so a counter raised by mistake fails as well. A last test covers repeated visits and the
 * clearing functions.
 */
#include "demographics/visittally.h"

#include "tests/demographics/tallyfields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using demographics::Reference;
using demographics::VisitCounters;

// Counts one visit; grad is the urban flag.
using Count = std::function<void(VisitCounters&, const Reference&, sys_days, bool grad)>;

// The lambda runs long after this function has returned, so it captures prvi by value.
Count children(bool prvi) {
    return [=](VisitCounters& c, const Reference& datum, sys_days datumR, bool grad) {
        demographics::calculate3(c, datum, datumR, grad, prvi);
    };
}

Count school(bool prvi) {
    return [=](VisitCounters& c, const Reference& datum, sys_days datumR, bool grad) {
        demographics::calculate4(c, datum, datumR, grad, prvi);
    };
}

// The strings are copied into the lambda, since the parameters are gone by the time the test calls
// it.
Count general(bool prvi, std::string osnov, std::string clen) {
    return [=](VisitCounters& c, const Reference& datum, sys_days datumR, bool grad) {
        demographics::calculate5(c, datum, datumR, grad, prvi, osnov, clen);
    };
}

struct VisitCase {
    const char* name;
    Count count;
    year_month_day referenceDay;
    // DayZero here stands for a missing birth date.
    year_month_day birthDay;
    // The counters that receive the visit, without the _grad/_selo suffix.
    std::vector<std::string> counters;
};

class VisitTallyTest : public testing::TestWithParam<VisitCase> {};

// A visit of the urban query goes only to the _grad counters, one of the rural query only to _selo.
TEST_P(VisitTallyTest, CountsIntoTheSettlementsCounters) {
    const VisitCase& c = GetParam();
    const Reference datum(c.referenceDay);
    for (const bool grad : {true, false}) {
        // Fresh counters for each flag, or the urban visit would still show in the rural result.
        VisitCounters counters;
        c.count(counters, datum, sys_days{c.birthDay}, grad);
        std::vector<std::string> expected;
        // The expected list is built by walking the counters, so it has the order of
        // nonZeroCounters however the case lists its names. For {"vkupno", "do_dve"} and the urban
        // flag it is "vkupno_grad=1", "do_dve_grad=1".
        forEachCounter(counters, [&](std::string_view name, std::int32_t) {
            for (const std::string& counter : c.counters)
                if (name == counter + (grad ? "_grad" : "_selo"))
                    expected.push_back(std::string(name) + "=1");
        });
        // For a case with no counters this demands that the visit leaves everything at zero.
        EXPECT_EQ(nonZeroCounters(counters), expected) << (grad ? "urban" : "rural");
    }
}

constexpr year_month_day June15 = 2020y / 6 / 15;
// As a date it lies about 120 years before June15: too old for the children's and school cases,
// which expect nothing, but within the adult range of general medicine.
constexpr year_month_day DayZero = 1899y / 12 / 30;

std::string caseName(const testing::TestParamInfo<VisitCase>& info) {
    return info.param.name;
}

// First visits split at 12, 24 and 60 months, and 72 months ends the range. A visit exactly on a
// limit belongs to the older band: born 15 June 2019 is 12 months on 15 June 2020 and counts in
// do_dve, born a day later still counts in do_nula. A repeat visit within the range raises vkupno
// alone.
INSTANTIATE_TEST_SUITE_P(
    Children, VisitTallyTest,
    testing::Values(
        VisitCase{"Exactly_12_months", children(true), June15, 2019y / 6 / 15, {"vkupno", "do_dve"}},
        VisitCase{"One_day_short_of_12_months", children(true), June15, 2019y / 6 / 16, {"vkupno", "do_nula"}},
        VisitCase{"Born_after_reference_day", children(true), June15, 2020y / 7 / 1, {"vkupno", "do_nula"}},
        VisitCase{"Exactly_24_months", children(true), June15, 2018y / 6 / 15, {"vkupno", "do_pet"}},
        VisitCase{"Exactly_60_months", children(true), June15, 2015y / 6 / 15, {"vkupno", "do_sest"}},
        VisitCase{"One_day_short_of_60_months", children(true), June15, 2015y / 6 / 16, {"vkupno", "do_pet"}},
        VisitCase{"One_day_short_of_72_months", children(true), June15, 2014y / 6 / 16, {"vkupno", "do_sest"}},
        VisitCase{"Exactly_72_months", children(true), June15, 2014y / 6 / 15, {}},
        VisitCase{"Not_a_first_visit", children(false), June15, 2017y / 6 / 15, {"vkupno"}},
        VisitCase{"Null_birth_date", children(true), June15, DayZero, {}},
        // 29 February back 12 months is 28 February.
        VisitCase{"Leap_day_12_months", children(true), 2020y / 2 / 29, 2019y / 2 / 28, {"vkupno", "do_dve"}},
        VisitCase{"Leap_day_11_months", children(true), 2020y / 2 / 29, 2019y / 3 / 1, {"vkupno", "do_nula"}}),
    caseName);

// The range runs from 84 months up to, but not including, 324, with limits at 108, 168, 228 and
// 288 months. Below 288 months only a first visit reaches its band; a repeat visit raises vkupno
// alone.
INSTANTIATE_TEST_SUITE_P(
    SchoolChildrenAndYouth, VisitTallyTest,
    testing::Values(
        VisitCase{"Exactly_84_months", school(true), June15, 2013y / 6 / 15, {"vkupno", "do_devet"}},
        VisitCase{"One_day_short_of_84_months", school(true), June15, 2013y / 6 / 16, {}},
        VisitCase{"Exactly_108_months", school(true), June15, 2011y / 6 / 15, {"vkupno", "do_cetirinaeset"}},
        VisitCase{"Exactly_168_months", school(true), June15, 2006y / 6 / 15, {"vkupno", "do_devetnaeset"}},
        VisitCase{"Exactly_228_months", school(true), June15, 2001y / 6 / 15, {"vkupno", "do_dvaeseticetiri"}},
        VisitCase{"One_day_short_of_288_months", school(true), June15, 1996y / 6 / 16, {"vkupno", "do_dvaeseticetiri"}},
        // From 288 months every visit counts in od_24_27, first or not.
        VisitCase{"Exactly_288_months", school(true), June15, 1996y / 6 / 15, {"vkupno", "od_24_27"}},
        VisitCase{"300_months_first_visit", school(true), June15, 1995y / 6 / 15, {"vkupno", "od_24_27"}},
        VisitCase{"300_months_not_first", school(false), June15, 1995y / 6 / 15, {"vkupno", "od_24_27"}},
        VisitCase{"Not_a_first_visit", school(false), June15, 2010y / 6 / 15, {"vkupno"}},
        VisitCase{"One_day_short_of_324_months", school(false), June15, 1993y / 6 / 16, {"vkupno", "od_24_27"}},
        VisitCase{"Exactly_324_months", school(true), June15, 1993y / 6 / 15, {}},
        VisitCase{"Null_birth_date", school(true), June15, DayZero, {}}),
    caseName);

// Adults count from 240 months. Basis "1" raises se, and nositeli too when the member code is
// exactly "00"; basis "5" raises zemjodelci. The upper limit is 1800 months back from the
// reference day: from 15 June 2020 that is 15 June 1870, which still counts. From 30 December 2049
// it is day zero itself, and a birth on that day does not count, while from 29 December 2049 it is
// the day before, which does.
INSTANTIATE_TEST_SUITE_P(
    GeneralMedicine, VisitTallyTest,
    testing::Values(
        VisitCase{"Exactly_240_months_holder",
                  general(true, " 1", "00"),
                  June15,
                  2000y / 6 / 15,
                  {"vkupno", "prvi", "se", "nositeli"}},
        VisitCase{"One_day_short_of_240_months", general(true, "1", "00"), June15, 2000y / 6 / 16, {}},
        VisitCase{"Farmer", general(false, "5", "00"), June15, 1950y / 3 / 1, {"vkupno", "zemjodelci"}},
        VisitCase{"Family_member", general(false, "1", "01"), June15, 1980y / 1 / 1, {"vkupno", "se"}},
        VisitCase{"Basis_trimmed_of_control_characters",
                  general(false, "\t1\r\n", "00"),
                  June15,
                  1980y / 1 / 1,
                  {"vkupno", "se", "nositeli"}},
        // The member code is compared as it stands.
        VisitCase{"Member_code_not_trimmed", general(false, "1", "00 "), June15, 1980y / 1 / 1, {"vkupno", "se"}},
        VisitCase{"Other_basis", general(true, "2", "00"), June15, 1980y / 1 / 1, {"vkupno", "prvi"}},
        VisitCase{"Basis_is_whole_text", general(false, "15", "00"), June15, 1980y / 1 / 1, {"vkupno"}},
        VisitCase{"Empty_basis_and_code", general(false, "", ""), June15, 1980y / 1 / 1, {"vkupno"}},
        // S(1800) lies before 30 December 1899, so its own day still counts.
        VisitCase{"Exactly_1800_months", general(false, "", ""), June15, 1870y / 6 / 15, {"vkupno"}},
        VisitCase{"One_day_over_1800_months", general(false, "", ""), June15, 1870y / 6 / 14, {}},
        VisitCase{"Null_birth_date_is_an_adult", general(false, "", ""), June15, DayZero, {"vkupno"}},
        VisitCase{"S1800_on_day_zero_excluded", general(false, "", ""), 2049y / 12 / 30, DayZero, {}},
        VisitCase{
            "S1800_before_day_zero_included", general(false, "", ""), 2049y / 12 / 29, 1899y / 12 / 29, {"vkupno"}}),
    caseName);

// Counts add up over visits; each report's clearing resets exactly the counters that it fills.
TEST(VisitCounters, AddUpAndClearPerReport) {
    VisitCounters counters;
    const Reference datum(June15);
    // Three first visits of a rural holder raise the same four counters three times each.
    for (int k = 0; k < 3; ++k)
        demographics::calculate5(counters, datum, sys_days{1980y / 1 / 1}, false, true, "1", "00");
    EXPECT_EQ(nonZeroCounters(counters),
              (std::vector<std::string>{"vkupno_selo=3", "prvi_selo=3", "se_selo=3", "nositeli_selo=3"}));

    struct Row {
        const char* name;
        // A pointer to a member function lets one loop run each clearing on an object of its own.
        void (VisitCounters::*clear)();
        std::vector<std::string_view> cleared;
    };
    const Row rows[] = {
        {"General medicine",
         &VisitCounters::clearGeneralMedicine,
         {"vkupno", "prvi", "se", "nositeli", "zemjodelci", "ostanati"}},
        {"School children and youth",
         &VisitCounters::clearSchoolChildrenAndYouth,
         {"vkupno", "do_devet", "do_cetirinaeset", "do_devetnaeset", "do_dvaeseticetiri", "od_24_27"}},
        {"Children", &VisitCounters::clearChildren, {"vkupno", "do_nula", "do_dve", "do_pet", "do_sest"}},
    };
    for (const Row& row : rows) {
        VisitCounters all;
        // Any value but 0 would do; it tells a counter that was left alone from one that was
        // cleared.
        forEachCounter(all, [](std::string_view, std::int32_t& value) { value = 5; });
        (all.*row.clear)();
        forEachCounter(all, [&](std::string_view name, std::int32_t value) {
            // Cuts the five characters of "_grad" or "_selo": "vkupno_grad" has 11, so the first 6
            // remain. One name in the row thus covers both settlements.
            const std::string_view counter = name.substr(0, name.size() - 5);
            const bool cleared = std::find(row.cleared.begin(), row.cleared.end(), counter) != row.cleared.end();
            // Looks at the untouched counters too, so clearing too much fails just as clearing too
            // little does.
            EXPECT_EQ(value, cleared ? 0 : 5) << row.name << ": " << name;
        });
    }
}

} // namespace
