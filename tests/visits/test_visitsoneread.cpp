/*
 * Checks that reading the visits in one statement gives the same form cells as running the urban
 * and the rural query apart. Two databases are filled once for the whole suite: a small hand-made
 * one with edge cases of settlement, age and date, and a larger generated one. The comparisons run
 * over several periods, and one test also checks exact totals, since two paths that agree could
 * still both be wrong.
 */
#include "reports/visits/visitsrun.h"
#include "tests/support/settlementpractice.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono;
using reports::visits::VisitsForm;

std::string isoWriter(year_month_day day) { return data::isoDate(day); }

// A missing cell comes back as a text with its name, so the comparison fails with a readable
// message instead of stopping the test.
std::string cell(const reports::CellTexts& cells, const std::string& name) {
    for (const auto& c : cells) {
        if (c.name == name)
            return c.text;
    }
    return "(no cell " + name + ")";
}

// The visits forms read in one statement, urban or rural decided from each patient's settlement
// code, against the same forms counted from the urban and the rural query read apart.
class VisitsOneRead : public testing::Test {
protected:
    // Runs once before the first test of the suite. The tests only read the two databases, so they
    // can share them and run in any order.
    static void SetUpTestSuite() {
        handMade = std::make_unique<testsupport::TestDatabase>("t_visits_settlements");
        testsupport::loadSettlementPractice(handMade->owner());
        handMade->finish();
        demo = std::make_unique<testsupport::TestDatabase>("t_visits_demo");
        demogen::DemoSettings settings;
        settings.persons = 800;
        settings.visits = 30'000;
        settings.years = 2;
        settings.lastDay = 2024y / 12 / 31;
        demogen::fillPractice(demo->owner(), settings);
        demo->finish();
    }
    static void TearDownTestSuite() {
        handMade.reset();
        demo.reset();
    }

    // Each form alone and the three together, by one read and by the two settlement queries.
    static void expectSameCells(const testsupport::TestDatabase& db, const data::Period& period) {
        // Compares whole cell lists, so names, texts and their order must all agree. The result of
        // the settlement queries is the reference for both the joint run and the three single
        // runs.
        data::Connection connection;
        connection.open(db.params());
        data::QueryCatalogue catalogue;
        const data::Institution institution{"PZU", "ul. 1", "Skopje", "4002", "3000", "Banka", ""};
        const year_month_day today = 2024y / 12 / 15;
        // One set of counters per form, and a separate vector for each way of reading, so that no
        // figure of one run can reach the other.
        std::vector<demographics::VisitCounters> one(3);
        std::vector<demographics::VisitCounters> two(3);
        const auto together = reports::visits::runVisitsForms(reports::visits::AllVisitsForms, connection, catalogue,
                                                              institution, one, period, today, isoWriter);
        const auto apart = reports::visits::runVisitsFormsFromSettlementQueries(
            reports::visits::AllVisitsForms, connection, catalogue, institution, two, period, today, isoWriter);
        EXPECT_EQ(together, apart);
        for (std::size_t f = 0; f < 3; ++f) {
            // Fresh counters for each single run, for the same reason.
            demographics::VisitCounters counters;
            EXPECT_EQ(reports::visits::runVisits(reports::visits::AllVisitsForms[f], connection, catalogue,
                                                 institution, counters, period, today, isoWriter),
                      apart[f])
                << reports::visits::documentName(reports::visits::AllVisitsForms[f]);
        }
    }

    static inline std::unique_ptr<testsupport::TestDatabase> handMade;
    static inline std::unique_ptr<testsupport::TestDatabase> demo;
};

TEST_F(VisitsOneRead, HandMadeSettlementsCountAsTheTwoQueriesCountThem) {
    const data::Period p = testsupport::SettlementPeriod;
    const struct {
        const char* name;
        // The data has visits on 31 March, 1 April, 15 June and 16 June. These periods put each of
        // those days just inside or just outside a bound, so a wrong comparison at either end
        // would change a count.
        data::Period period;
    } periods[] = {
        {"the period", p},
        {"its first day only", {p.from, p.from}},
        {"its last day only", {p.to, p.to}},
        {"the day before and the first day", {sys_days(p.from) - days(1), p.from}},
        {"the day after only", {sys_days(p.to) + days(1), sys_days(p.to) + days(1)}},
    };
    for (const auto& row : periods) {
        SCOPED_TRACE(row.name);
        expectSameCells(*handMade, row.period);
    }
}

// Fixes the numbers themselves, which the comparison of two ways of reading cannot do.
TEST_F(VisitsOneRead, HandMadeCodesAtTheEndsOfTheListAndMissingOnesAreUrban) {
    data::Connection connection;
    connection.open(handMade->params());
    data::QueryCatalogue catalogue;
    demographics::VisitCounters counters;
    const auto cells = reports::visits::runVisits(VisitsForm::PosetaDeca, connection, catalogue, {}, counters,
                                                  testsupport::SettlementPeriod, 2024y / 12 / 15, isoWriter);
    // Six small children per settlement code (two sexes, three doctors), each with eight visits in
    // the period (two days, four kinds), half of them first visits. 400017, 412066 and the missing
    // code are urban, 400025 rural.
    EXPECT_EQ(cell(cells, "vkupno_grad"), std::to_string(3 * 6 * 8));
    // The one rural code gives 1 * 6 * 8 = 48 visits against 3 * 6 * 8 = 144 urban ones.
    EXPECT_EQ(cell(cells, "vkupno_selo"), std::to_string(1 * 6 * 8));
    // The children are 6 months old on the last day, so they belong to the do1 columns. Those take
    // just the first visits, 4 of each child's 8: 3 * 6 * 4 = 72 urban and 24 rural.
    EXPECT_EQ(cell(cells, "do1_grad"), std::to_string(3 * 6 * 4));
    EXPECT_EQ(cell(cells, "do1_selo"), std::to_string(1 * 6 * 4));
}

// The generated visits end on 31 December 2024 and reach back two years, so all three periods lie
// within the data.
TEST_F(VisitsOneRead, DemoPracticeCountsAsTheTwoQueriesCountIt) {
    const struct {
        const char* name;
        data::Period period;
    } periods[] = {
        {"a year", {2024y / 1 / 1, 2024y / 12 / 31}},
        {"a quarter", {2024y / 10 / 1, 2024y / 12 / 31}},
        {"a month across the turn of the year", {2023y / 12 / 15, 2024y / 1 / 14}},
    };
    for (const auto& row : periods) {
        SCOPED_TRACE(row.name);
        expectSameCells(*demo, row.period);
    }
}

} // namespace
