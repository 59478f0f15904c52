/*
 * Checks how parsePlan turns a written page plan into a list of PlanItem values, and that
 * malformed plans throw std::invalid_argument.
 */
#include "reportdoc/templates/morbidityform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using reportdoc::detail::parsePlan;
using reportdoc::detail::PlanItem;

// A run expands to one item per number, so "60-62" gives 60, 61 and 62. A height left out reads as
// 0.
TEST(PagePlan, ReadsRowsRunsAndSubtotalsWithTheirHeights) {
    const std::vector<PlanItem> expected = {
        {false, 57, 0}, {false, 58, 0}, {false, 59, 56.69}, {true, 1, 37.80},
        {false, 60, 0}, {false, 61, 0}, {false, 62, 0},     {true, 2, 0},
    };
    EXPECT_EQ(parsePlan("57, 58, 59 (56.69), subtotal 1 (37.80), 60-62, subtotal 2"), expected);
    EXPECT_TRUE(parsePlan("").empty());
}

TEST(PagePlan, RefusesWhatItCannotRead) {
    for (const char* bad : {"12a", "5-3", "1-5 (18.90)", "7 (37.80", "subtotal", "subtotal x", "3,, 4", "4 (x)"})
        EXPECT_THROW(parsePlan(bad), std::invalid_argument) << bad;
}

} // namespace
