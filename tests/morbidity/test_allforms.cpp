/*
 * Checks that runAllForms, which fills three morbidity and three visits forms in one go, gives the
 * same cells as running the forms apart. The fixture builds two databases once for the suite, a
 * hand-made one and a larger generated one. The tests pass a database, a period and a list of
 * doctors to expectSameCells, which goes through the combinations of doctor and settlement and
 * compares the results form by form.
 */
#include "reports/all/allforms.h"
#include "reports/visits/visitsrun.h"
#include "tests/support/settlementpractice.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono;
using reports::morbidity::MorbidityRequest;

// Both sides of each comparison get this same writer, so date cells differ only if the dates do.
std::string isoWriter(year_month_day day) { return data::isoDate(day); }

// All six forms from one read of the period, against each morbidity form run alone with its own
// query and the run's filter on the server, and the visits forms counted from the urban and the
// rural query read apart.
class AllForms : public testing::Test {
protected:
    // Each database is filled through its owner connection and then finished, before a test
    // connects with params().
    static void SetUpTestSuite() {
        handMade = std::make_unique<testsupport::TestDatabase>("t_all_settlements");
        testsupport::loadSettlementPractice(handMade->owner());
        handMade->finish();
        demo = std::make_unique<testsupport::TestDatabase>("t_all_demo");
        demogen::DemoSettings settings;
        settings.persons = 800;
        settings.visits = 30'000;
        settings.years = 2;
        // The last generated day is also the end of both periods that DemoPractice asks for.
        settings.lastDay = 2024y / 12 / 31;
        demogen::fillPractice(demo->owner(), settings);
        demo->finish();
    }
    static void TearDownTestSuite() {
        handMade.reset();
        demo.reset();
    }

    // Every doctor choice (all, each of the doctors) with every settlement choice.
    static void expectSameCells(const testsupport::TestDatabase& db, const data::Period& period,
                                const std::vector<std::string>& doctors) {
        data::Connection connection;
        connection.open(db.params());
        data::QueryCatalogue catalogue;
        const data::Institution institution{"PZU", "ul. 1", "Skopje", "4002", "3000", "Banka", ""};
        // A fixed day instead of the clock, handed to both sides, so that the result does not
        // depend on when the test runs.
        const year_month_day today = 2024y / 12 / 15;
        // The combined run has a tally set for each morbidity form, while the single runs share
        // one. Both are reused for the next combination, so counts left from an earlier run could
        // show as a difference.
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        auto single = std::make_unique<demographics::TallyArrays>();

        // No value stands for all doctors. Four doctors therefore make five choices, and with
        // three settlements fifteen combinations.
        std::vector<std::optional<std::string>> choices = {std::nullopt};
        choices.insert(choices.end(), doctors.begin(), doctors.end());
        std::size_t counted = 0;
        for (const auto& doctor : choices) {
            for (const data::Settlement settlement :
                 {data::Settlement::GradSelo, data::Settlement::Grad, data::Settlement::Selo}) {
                MorbidityRequest request;
                if (doctor)
                    request.doctor = data::Doctor{*doctor, "Dr " + *doctor, "001"};
                request.settlement = settlement;
                request.period = period;
                SCOPED_TRACE("doctor " + doctor.value_or("(all)") + ", " +
                             std::string(reports::morbidity::settlementCaption(settlement)));
                std::array<demographics::VisitCounters, 3> counters;
                // Results 0 to 2 are the morbidity forms and 3 to 5 the visits forms, each in the
                // order of its own list of forms.
                const auto all =
                    reports::all::runAllForms(connection, institution, *tallies, counters, request, today, isoWriter);
                for (std::size_t f = 0; f < 3; ++f) {
                    const auto form = reports::morbidity::AllMorbidityForms[f];
                    const auto alone = reports::morbidity::runMorbidity(form, connection, catalogue, institution,
                                                                        *single, request, isoWriter);
                    EXPECT_EQ(all[f], alone) << reports::morbidity::documentName(form);
                    // Counts the cells whose name starts with 'v' and whose text is not the zero
                    // mark "-".
                    for (const auto& cell : alone)
                        counted += cell.name[0] == 'v' && cell.text != "-";
                }
                std::vector<demographics::VisitCounters> apartCounters(3);
                // This call takes neither doctor nor settlement, so the visits forms must come out
                // the same for each combination: the request's filters may not reach them.
                const auto apart = reports::visits::runVisitsFormsFromSettlementQueries(
                    reports::visits::AllVisitsForms, connection, catalogue, institution, apartCounters, period,
                    today, isoWriter);
                for (std::size_t f = 0; f < 3; ++f)
                    EXPECT_EQ(all[3 + f], apart[f]) << reports::visits::documentName(reports::visits::AllVisitsForms[f]);
            }
        }
        // Two empty results would also be equal; this total over the combinations rules that out.
        EXPECT_GT(counted, 0u) << "the practice gives the morbidity forms something to count";
    }

    static inline std::unique_ptr<testsupport::TestDatabase> handMade;
    static inline std::unique_ptr<testsupport::TestDatabase> demo;
};

TEST_F(AllForms, HandMadeSettlementsDoctorsAndPeriodEnds) {
    const data::Period p = testsupport::SettlementPeriod;
    // A one-day period at each end: since expectSameCells wants something counted, the first and
    // the last day must both belong to the period.
    const struct {
        const char* name;
        data::Period period;
    } periods[] = {
        {"the period", p},
        {"its first day only", {p.from, p.from}},
        {"its last day only", {p.to, p.to}},
    };
    for (const auto& row : periods) {
        SCOPED_TRACE(row.name);
        // 000199 has no patients: the morbidity forms are empty, the visits forms are not.
        std::vector<std::string> doctors = testsupport::SettlementDoctors;
        doctors.push_back("000199");
        expectSameCells(*handMade, row.period, doctors);
    }
}

TEST_F(AllForms, DemoPractice) {
    // The demo's active doctors are 000100 to 000103; 000104 is inactive but has patients.
    const std::vector<std::string> doctors = {"000100", "000102", "000104"};
    // The whole year, then its last quarter alone, where both ways must leave out the same earlier
    // visits.
    expectSameCells(*demo, {2024y / 1 / 1, 2024y / 12 / 31}, doctors);
    expectSameCells(*demo, {2024y / 10 / 1, 2024y / 12 / 31}, doctors);
}

} // namespace
