/*
 * Checks how one visit is counted into the age and sex arrays of three reports, and how those
 * arrays are cleared. Each classifier takes the arrays, a row, a reference day, a personal number
 * and a birth day; it adds one to the matching band cell and then sets the row's totals V_M and
 * V_Z from the bands of its own report. The table-driven cases put birth days on and beside each
 * band limit, while the later tests cover totals, repeated visits, an unreadable sex and the
 * clearing bounds.
 */
#include "demographics/agebandtally.h"

#include "demographics/conversionerror.h"
#include "tests/demographics/tallyfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using demographics::Reference;
using demographics::TallyArrays;

using Classifier = demographics::BandCount (*)(TallyArrays&, int, const Reference&, std::string_view, sys_days);

// The sex is read from the tenth to twelfth characters, 123 here and 567 in the female number. The
// age comes from the separate birth day, so the cases can combine these two numbers with any date.
const std::string Male = "0101990451234";
const std::string Female = "0101990455674";

// One call and its expected effect. The cell is an array name without the row, such as G2024_M,
// and its ending also tells which total must change.
struct BandCase {
    const char* name;
    Classifier classifier;
    int row;
    year_month_day referenceDay;
    year_month_day birthDay;
    std::string maticen;
    // The band cell that receives the visit, or empty for none.
    std::string cell;
};

class AgeBandTest : public testing::TestWithParam<BandCase> {};

// One call on clear arrays touches exactly the band cell and the total of its sex.
TEST_P(AgeBandTest, CountsIntoOneBandAndItsTotal) {
    // The arrays start at zero, so whatever is not zero after the call was written by it.
    const BandCase& c = GetParam();
    auto tally = std::make_unique<TallyArrays>();
    const demographics::BandCount counted =
        c.classifier(*tally, c.row, Reference(c.referenceDay), c.maticen, sys_days{c.birthDay});
    // What the call says it did agrees with the cell it touched.
    EXPECT_EQ(counted.band != 0, !c.cell.empty());
    // With no band the cell is empty and has no ending, so the call must then report female as
    // false.
    EXPECT_EQ(counted.female, c.cell.ends_with("_Z"));

    // Lists the cells in the form that nonZeroCells gives, for example "G2024_M[310]=1" and
    // "V_M[310]=1". Comparing the whole list also finds a write to a wrong band, row or sex.
    std::vector<std::string> expected;
    if (!c.cell.empty()) {
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary string.
        const std::string index = std::string("[").append(std::to_string(c.row)) + "]=1";
        expected.push_back(c.cell + index);
        const std::string total = c.cell.ends_with("_M") ? "V_M" : "V_Z";
        expected.push_back(total + index);
    }
    // Both lists are sorted because the order in which the arrays are visited does not matter
    // here.
    std::vector<std::string> actual = nonZeroCells(*tally);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

// A day in the middle of a month exists in every month, so going back by months needs no clamping;
// the cases about clamping use other days.
constexpr year_month_day June15 = 2020y / 6 / 15;
// The day that a missing birth date is read as.
constexpr year_month_day DayZero = 1899y / 12 / 30;

// GoogleTest allows letters, digits and underscores in these names and wants them unique within
// one instantiation, which is why the cases are spelled with underscores.
std::string caseName(const testing::TestParamInfo<BandCase>& info) {
    return info.param.name;
}

// The limits are 240, 288, 408, 528, 648, 768 and 888 months, each belonging to the older band,
// with 1560 as the upper end. Someone born on 2000-06-15 is exactly 240 months old on 2020-06-15
// and counts; born a day later, not yet. A missing birth date gives 1445 full months in June 2020
// and so falls into G75. Row 310 is the last one that this report clears.
INSTANTIATE_TEST_SUITE_P(
    GeneralMedicine, AgeBandTest,
    testing::Values(
        BandCase{"Exactly_240_months", demographics::calculate, 310, June15, 2000y / 6 / 15, Male, "G2024_M"},
        BandCase{"One_day_short_of_240_months", demographics::calculate, 310, June15, 2000y / 6 / 16, Male, ""},
        BandCase{"One_day_short_of_288_months", demographics::calculate, 310, June15, 1996y / 6 / 16, Female,
                 "G2024_Z"},
        // Column "25-34 g." starts at 24 years.
        BandCase{"Exactly_288_months", demographics::calculate, 1, June15, 1996y / 6 / 15, Female, "G2534_Z"},
        BandCase{"Exactly_408_months", demographics::calculate, 1, June15, 1986y / 6 / 15, Male, "G3544_M"},
        BandCase{"One_day_short_of_408_months", demographics::calculate, 1, June15, 1986y / 6 / 16, Male, "G2534_M"},
        BandCase{"Exactly_528_months", demographics::calculate, 1, June15, 1976y / 6 / 15, Male, "G4554_M"},
        BandCase{"Exactly_648_months", demographics::calculate, 1, June15, 1966y / 6 / 15, Female, "G5564_Z"},
        BandCase{"Exactly_768_months", demographics::calculate, 1, June15, 1956y / 6 / 15, Male, "G6574_M"},
        BandCase{"Exactly_888_months", demographics::calculate, 1, June15, 1946y / 6 / 15, Female, "G75_Z"},
        BandCase{"One_day_short_of_888_months", demographics::calculate, 1, June15, 1946y / 6 / 16, Male, "G6574_M"},
        // S(1560) lies before 30 December 1899, so its own day is still counted.
        BandCase{"Exactly_1560_months", demographics::calculate, 1, June15, 1890y / 6 / 15, Male, "G75_M"},
        BandCase{"One_day_over_1560_months", demographics::calculate, 1, June15, 1890y / 6 / 14, Male, ""},
        // From 30 December 2029 on S(1560) no longer lies before day zero and excludes its day.
        BandCase{"S1560_on_day_zero_excluded", demographics::calculate, 1, 2029y / 12 / 30, DayZero, Male, ""},
        BandCase{"S1560_before_day_zero_included", demographics::calculate, 1, 2029y / 12 / 29, 1899y / 12 / 29, Male,
                 "G75_M"},
        BandCase{"Null_birth_date_is_old", demographics::calculate, 1, June15, DayZero, Female, "G75_Z"},
        BandCase{"Born_after_reference_day", demographics::calculate, 1, June15, 2020y / 7 / 1, Male, ""}),
    caseName);

// The bands start at 72, 84, 108, 168, 228 and 288 months, and at exactly 324 months the visit is
// no longer counted. A missing birth date is far beyond that and counts nowhere, unlike in general
// medicine.
INSTANTIATE_TEST_SUITE_P(
    SchoolChildrenAndYouth, AgeBandTest,
    testing::Values(
        BandCase{"Exactly_72_months", demographics::calculate1, 330, June15, 2014y / 6 / 15, Male, "G7_M"},
        BandCase{"One_day_short_of_72_months", demographics::calculate1, 330, June15, 2014y / 6 / 16, Male, ""},
        BandCase{"Exactly_84_months", demographics::calculate1, 1, June15, 2013y / 6 / 15, Female, "G79_Z"},
        BandCase{"One_day_short_of_84_months", demographics::calculate1, 1, June15, 2013y / 6 / 16, Female, "G7_Z"},
        BandCase{"Exactly_108_months", demographics::calculate1, 1, June15, 2011y / 6 / 15, Male, "G1014_M"},
        BandCase{"Exactly_168_months", demographics::calculate1, 1, June15, 2006y / 6 / 15, Male, "G1519_M"},
        // The school report's G2024 starts at 228 months, the general-medicine one at 240.
        BandCase{"Exactly_228_months", demographics::calculate1, 1, June15, 2001y / 6 / 15, Male, "G2024_M"},
        BandCase{"Exactly_288_months", demographics::calculate1, 1, June15, 1996y / 6 / 15, Female, "G25_Z"},
        BandCase{"One_day_short_of_324_months", demographics::calculate1, 1, June15, 1993y / 6 / 16, Male, "G25_M"},
        BandCase{"Exactly_324_months", demographics::calculate1, 1, June15, 1993y / 6 / 15, Male, ""},
        BandCase{"Null_birth_date", demographics::calculate1, 1, June15, DayZero, Male, ""}),
    caseName);

// The bands start at 2, 5, 11, 24 and 48 months and end before 72. The youngest has no lower
// limit, so a child born after the reference day still counts in M2, where the other two reports
// count nothing.
INSTANTIATE_TEST_SUITE_P(
    Children, AgeBandTest,
    testing::Values(
        BandCase{"Born_after_reference_day", demographics::calculate2, 330, June15, 2020y / 7 / 1, Male, "M2_M"},
        BandCase{"Born_on_reference_day", demographics::calculate2, 330, June15, June15, Female, "M2_Z"},
        BandCase{"One_day_short_of_2_months", demographics::calculate2, 1, June15, 2020y / 4 / 16, Male, "M2_M"},
        // Column "3-5 mes." starts at 2 months.
        BandCase{"Exactly_2_months", demographics::calculate2, 1, June15, 2020y / 4 / 15, Male, "M35_M"},
        BandCase{"Exactly_5_months", demographics::calculate2, 1, June15, 2020y / 1 / 15, Female, "M611_Z"},
        BandCase{"One_day_short_of_5_months", demographics::calculate2, 1, June15, 2020y / 1 / 16, Female, "M35_Z"},
        BandCase{"Exactly_11_months", demographics::calculate2, 1, June15, 2019y / 7 / 15, Male, "G12_M"},
        BandCase{"One_day_short_of_11_months", demographics::calculate2, 1, June15, 2019y / 7 / 16, Male, "M611_M"},
        BandCase{"Exactly_24_months", demographics::calculate2, 1, June15, 2018y / 6 / 15, Male, "G34_M"},
        BandCase{"Exactly_48_months", demographics::calculate2, 1, June15, 2016y / 6 / 15, Female, "G56_Z"},
        BandCase{"One_day_short_of_72_months", demographics::calculate2, 1, June15, 2014y / 6 / 16, Male, "G56_M"},
        BandCase{"Exactly_72_months", demographics::calculate2, 1, June15, 2014y / 6 / 15, Male, ""},
        // 30 April back 2 months is 28 February.
        BandCase{"Clamped_2_months", demographics::calculate2, 1, 2021y / 4 / 30, 2021y / 2 / 28, Male, "M35_M"},
        BandCase{"Day_after_clamped_2_months", demographics::calculate2, 1, 2021y / 4 / 30, 2021y / 3 / 1, Male,
                 "M2_M"},
        // 31 March back 11 months is 30 April.
        BandCase{"Clamped_11_months", demographics::calculate2, 1, 2021y / 3 / 31, 2020y / 4 / 30, Male, "G12_M"},
        BandCase{"Day_after_clamped_11_months", demographics::calculate2, 1, 2021y / 3 / 31, 2020y / 5 / 1, Male,
                 "M611_M"},
        BandCase{"Null_birth_date", demographics::calculate2, 1, June15, DayZero, Male, ""}),
    caseName);

// The row totals are rewritten from the row's band cells of the running report on every call, whether
// or not a band matched: stale totals and other reports' band cells do not leak into them.
TEST(AgeBandTotals, AreAssignedFromTheReportsOwnBands) {
    // The birth days miss all bands on 2020-06-15: about 10 years is below 240 months, 17 months
    // is below 72, and 20 years is above 72.
    struct Row {
        const char* name;
        Classifier classifier;
        year_month_day birthDay; // counted in no band of the classifier
        std::int32_t maleSum;
        std::int32_t femaleSum;
    };
    // Row 5 of the band arrays holds the band's number in the order of forEachArray (G2534 1 ... G75 6,
    // G7 7 ... G2024 11, G25 12, M2 13 ... G56 18) for males and a hundred times it for females;
    // the totals hold 7 and 700.
    const Row rows[] = {
        {"General medicine", demographics::calculate, 2010y / 1 / 1, 1 + 2 + 3 + 4 + 5 + 6 + 11, 3200},
        {"School children and youth", demographics::calculate1, 2019y / 1 / 1, 7 + 8 + 9 + 10 + 11 + 12, 5700},
        {"Children", demographics::calculate2, 2000y / 1 / 1, 13 + 14 + 15 + 16 + 17 + 18, 9300},
    };
    for (const Row& row : rows) {
        auto tally = std::make_unique<TallyArrays>();
        std::int32_t band = 0;
        // Each band is visited as male and then female, so the number goes up at the male array
        // and the female one reuses it. The totals take no number and get stale values instead.
        forEachArray(*tally, [&](std::string_view name, auto cells) {
            const bool male = name.ends_with("_M");
            if (name.starts_with("V_")) {
                cells[5] = male ? 7 : 700;
                return;
            }
            if (male)
                ++band;
            cells[5] = male ? band : band * 100;
        });
        const TallyArrays before = *tally;
        row.classifier(*tally, 5, Reference(June15), Male, sys_days{row.birthDay});
        // For general medicine the males give 1 + 2 + 3 + 4 + 5 + 6 + 11 = 32. Adding to the stale
        // 7 would give 39, and taking in the bands of other reports would give more still.
        EXPECT_EQ(tally->V_M[5], row.maleSum) << row.name;
        EXPECT_EQ(tally->V_Z[5], row.femaleSum) << row.name;
        // The totals are put back to their old values so that the comparison of the whole
        // structure can fail on a band cell alone.
        tally->V_M[5] = before.V_M[5];
        tally->V_Z[5] = before.V_Z[5];
        EXPECT_TRUE(*tally == before) << row.name << ": a band cell changed";
    }
}

TEST(AgeBandTotals, RepeatedVisitsAddUp) {
    auto tally = std::make_unique<TallyArrays>();
    const Reference datum(June15);
    // Four earlier visits in another band of the row. The two calls add 2 to G2534_M, and the male
    // total becomes 4 + 2 = 6.
    tally->G75_M[9] = 4;
    demographics::calculate(*tally, 9, datum, Male, sys_days{1995y / 6 / 15}); // 300 months
    demographics::calculate(*tally, 9, datum, Male, sys_days{1995y / 6 / 15});
    EXPECT_EQ(tally->G2534_M[9], 2);
    EXPECT_EQ(tally->V_M[9], 6);
    EXPECT_EQ(tally->V_Z[9], 0);
}

// The sex is read only for a patient inside a band; an unreadable one stops the count and leaves the
// arrays as they were.
TEST(AgeBandSex, IsReadOnlyInsideABand) {
    // The letter sits in the tenth place, so the three characters read for the sex are "a50".
    const std::string unreadable = "010199045a501";
    const Reference datum(June15);
    auto tally = std::make_unique<TallyArrays>();
    tally->V_M[3] = 11;

    // A patient of ten years is in no band of this report, so the bad number is not looked at and
    // nothing is thrown.
    demographics::calculate(*tally, 3, datum, unreadable, sys_days{2010y / 1 / 1});
    EXPECT_EQ(tally->V_M[3], 0) << "outside every band the totals are still rewritten";

    // Set again to a value that the bands do not add up to, so a total rewritten before the error
    // would show.
    tally->V_M[3] = 11;
    const TallyArrays before = *tally;
    try {
        // At 485 full months the patient falls into G3544, so now the sex is needed and the
        // conversion fails before anything is written.
        demographics::calculate(*tally, 3, datum, unreadable, sys_days{1980y / 1 / 1});
        ADD_FAILURE() << "no conversion error";
    } catch (const demographics::ConversionError& e) {
        EXPECT_EQ(e.text(), "a50");
    }
    EXPECT_TRUE(*tally == before);
}

TEST(TallyArraysClearing, EachReportClearsItsArraysUpToItsBound) {
    // The array names stand without _M and _Z, since both halves are cleared alike, and the bound
    // is the last row that is set to zero.
    struct Row {
        const char* name;
        void (TallyArrays::*clear)();
        std::vector<std::string_view> arrays;
        std::size_t bound;
    };
    const Row rows[] = {
        {"General medicine",
         &TallyArrays::clearGeneralMedicine,
         {"G2024", "G2534", "G3544", "G4554", "G5564", "G6574", "G75", "V"},
         310},
        {"School children and youth",
         &TallyArrays::clearSchoolChildrenAndYouth,
         {"G7", "G79", "G1014", "G1519", "G2024", "G25", "V"},
         330},
        {"Children", &TallyArrays::clearChildren, {"M2", "M35", "M611", "G12", "G34", "G56", "V"}, 330},
    };
    for (const Row& row : rows) {
        auto tally = std::make_unique<TallyArrays>();
        // Any value but 0 would do: it makes a cleared cell and an untouched one tell apart.
        forEachArray(*tally, [](std::string_view, auto cells) { std::fill(cells.begin(), cells.end(), 7); });
        ((*tally).*row.clear)();
        forEachArray(*tally, [&](std::string_view name, auto cells) {
            // Cuts off the _M or _Z ending to get the name used in the table.
            const std::string_view array = name.substr(0, name.size() - 2);
            const bool cleared = std::find(row.arrays.begin(), row.arrays.end(), array) != row.arrays.end();
            for (std::size_t k = 0; k < cells.size(); ++k) {
                // Clearing runs from row 1 up to and including the bound. Index 0, the rows above
                // the bound and the arrays of other reports must keep their 7.
                const bool zero = cleared && k >= 1 && k <= row.bound;
                EXPECT_EQ(cells[k], zero ? 0 : 7) << row.name << ": " << name << "[" << k << "]";
                // Leaves the current array at its first wrong cell, so one wrong bound gives one
                // message for each array and not one for each row.
                if (cells[k] != (zero ? 0 : 7))
                    return;
            }
        });
    }
}

} // namespace
