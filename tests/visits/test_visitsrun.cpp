/*
 * Checks the cells of the three visits forms against numbers worked out by hand from eleven
 * persons. The database and its connection are made once for the suite, and the tests only read
 * from them. run() turns the cells of one form into a map by name, and expectCells() compares just
 * the names a test lists. Further tests cover an empty period, and the joint run of the three
 * forms against single runs and against the cells of the report templates.
 */
#include "data/dberror.h"
#include "reportdoc/templates/templates.h"
#include "reports/visits/visitsrun.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono;
using reports::visits::VisitsForm;

std::string isoWriter(year_month_day day) { return data::isoDate(day); }

// Reference day 15 June 2024; the comment of each person gives its age there and what it is.
class VisitsRun : public testing::Test {
protected:
    // Rows are loaded through the owner connection first. finish() then grants the read access
    // that the connection opened with params() needs, so the order of these steps matters.
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_visits");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}});
        // Births lie in pairs one day apart around an age limit. From 2017-06-15 to 2024-06-15 are
        // 84 full months, while from 2017-06-16 the last month is one day short, which leaves 83.
        // The personal number is the table's primary key, so a new person needs a number of its
        // own.
        demogen::addPersons(db->owner(), {
            {"1506004450001", "2004-06-15", "1", "00", "400017", "000101"},  // G1: exactly 240 months, holder
            {"1606004450002", "2004-06-16", "1", "00", "400017", "000101"},  // G2: 239 months
            {"0101950450003", "1950-01-01", "5", "00", "400025", "000101"},  // G3: farmer, rural
            {"0101980450004", "1980-01-01", " 1", "01", "", "000101"},       // G4: basis " 1", member, no code
            {"0101970450005", "1970-01-01", "2", "00", "400025", "000101"},  // G5: basis 2, rural
            {"1506017450006", "2017-06-15", "1", "02", "412066", "000101"},  // S1: exactly 84 months
            {"1606017450007", "2017-06-16", "1", "02", "412066", "000101"},  // S2: 83 months
            {"1506999450008", "1999-06-15", "1", "02", "400025", "000101"},  // S3: 300 months, rural
            {"1506023450009", "2023-06-15", "1", "02", "400017", "000101"},  // K1: exactly 12 months
            {"0107024450010", "2024-07-01", "1", "02", "400025", "000101"},  // K2: born after the reference day
            {"1506020450011", "2020-06-15", "1", "02", "400025", "000101"},  // K3: 48 months, rural
        });
        // Each person has exactly one visit inside the period, so a count in a form is also a
        // number of persons. G1's visit on 1 April and G2's on 15 June lie on the two bounds and
        // must count; G1's second visit on 31 March must not. A new row here changes the expected
        // numbers of the tests below.
        demogen::addVisits(db->owner(), {
            {"1506004450001", "2024-04-01", "Z00", "", "1", ""},
            {"1506004450001", "2024-03-31", "Z00", "", "1", ""}, // before the period
            {"1606004450002", "2024-06-15", "Z00", "", "1", ""},
            {"0101950450003", "2024-05-01", "I10", "", "3", ""},
            {"0101980450004", "2024-05-02", "I10", "", "2", ""},
            {"0101970450005", "2024-05-03", "I10", "", "1", ""},
            {"1506017450006", "2024-05-04", "J06", "", "1", ""},
            {"1606017450007", "2024-05-05", "J06", "", "1", ""},
            {"1506999450008", "2024-05-06", "J06", "", "4", ""},
            {"1506023450009", "2024-05-07", "J06", "", "1", ""},
            {"0107024450010", "2024-05-08", "J06", "", "2", ""},
            {"1506020450011", "2024-05-09", "J06", "", "3", ""},
        });
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
    }
    static void TearDownTestSuite() {
        // The reading connection is closed before the database object goes. Static members would
        // otherwise live until the program ends.
        connection.reset();
        db.reset();
    }

    // The default period ends on the reference day, 15 June 2024, for which the ages in the
    // fixture are worked out. The day passed as today, 15 December, is a different one and shows
    // up in the cell datum.
    static std::map<std::string, std::string> run(VisitsForm form, data::Period period = {2024y / 4 / 1,
                                                                                           2024y / 6 / 15}) {
        std::map<std::string, std::string> cells;
        for (const auto& cell : reports::visits::runVisits(form, *connection, catalogue, institution, counters, period,
                                                           2024y / 12 / 15, isoWriter))
            cells[cell.name] = cell.text;
        return cells;
    }

    // Cells that are not listed are not looked at, so a test can check part of a form. Texts are
    // compared, not numbers.
    static void expectCells(const std::map<std::string, std::string>& cells,
                            const std::map<std::string, std::string>& expected) {
        for (const auto& [name, text] : expected) {
            // The assertion ends this helper when a name is missing, which keeps at() below from
            // throwing. The calling test goes on with its next statement.
            ASSERT_TRUE(cells.count(name)) << name;
            EXPECT_EQ(cells.at(name), text) << name;
        }
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
    static inline data::Institution institution{"PZU Zdravje", "ul. 2", "Bitola", "4002", "3000", "Banka", ""};
    // The same counters go into every call of run(), across forms and tests. The expected numbers
    // hold only if a run does not add to what an earlier one left there.
    static inline demographics::VisitCounters counters;
};

// Totals are urban plus rural: vkupno is 2 + 3 = 5, prvi 2 + 1 = 3 and memo39 1 + 2 = 3. G3 is the
// only person with basis 5, which gives zemjodelci 1 on the rural side and 0 on the urban side.
TEST_F(VisitsRun, GeneralMedicineByInsuranceCategory) {
    const auto cells = run(VisitsForm::PosetaOrdinacija);
    expectCells(cells, {{"vkupno_grad", "2"},  {"prvi_grad", "2"},  {"se_grad", "2"},      {"nositeli_grad", "1"},
                        {"zemjodelci_grad", "0"}, {"memo36", "1"},  {"vkupno_selo", "3"},  {"prvi_selo", "1"},
                        {"se_selo", "1"},     {"nositeli_selo", "0"}, {"zemjodelci_selo", "1"}, {"memo38", "2"},
                        {"vkupno", "5"},      {"prvi", "3"},        {"se", "3"},           {"nositeli", "1"},
                        {"zemjodelci", "1"},  {"memo39", "3"}});
    // The heading cells show the period's bounds, the day passed as today and the institution,
    // with a fixed label before each of the institution's values.
    expectCells(cells, {{"datumod", "2024-04-01"},
                        {"datumdo", "2024-06-15"},
                        {"datum", "2024-12-15"},
                        {"naziv", "Naziv na zdravstvena ustanova : PZU Zdravje"},
                        {"adresa", "Adresa : ul. 2"},
                        {"mesto", "Mesto : Bitola"},
                        {"danocenbroj", "Dano~en broj : 4002"},
                        {"zirosmetka", "@iro smetka : 3000"},
                        {"deponent", "Deponent : Banka"}});
    EXPECT_EQ(cells.count("ff"), 0u) << "columns 7 to 9 stay as the template has them";
    EXPECT_EQ(cells.count("memo52"), 0u) << "column 12 keeps its template 0";
}

// S1 and S2 are both urban, but od7_do9_grad is 1: 84 months make seven full years and 83 do not.
// Totals add up as 3 + 1 = 4 for vkupno and 0 + 1 = 1 for memo35.
TEST_F(VisitsRun, SchoolChildrenAndYouthByAge) {
    const auto cells = run(VisitsForm::PosetaMladina);
    expectCells(cells, {{"vkupno_grad", "3"}, {"se_grad", "3"},      {"od7_do9_grad", "1"}, {"od10_do14_grad", "0"},
                        {"od15_do19_grad", "0"}, {"od20_do24_grad", "2"}, {"memo33", "0"}, {"ostanati_grad", "0"},
                        {"vkupno_selo", "1"}, {"se_selo", "1"},      {"od7_do9_selo", "0"}, {"od20_do24_selo", "0"},
                        {"memo34", "1"},      {"ostanati_selo", "0"}, {"vkupno", "4"},      {"se", "4"},
                        {"od7_do9", "1"},     {"od20_do24", "2"},    {"memo35", "1"},       {"ostanati", "0"}});
    // A second run of the same period shows the same numbers.
    EXPECT_EQ(run(VisitsForm::PosetaMladina), cells);
}

// K1, exactly 12 months old, falls in do2 and no longer in do1. K2 has a negative age on the
// reference day and is still counted, as the 1 in do1_selo.
TEST_F(VisitsRun, ChildrenByAgeWithBirthAfterTheReferenceDay) {
    expectCells(run(VisitsForm::PosetaDeca),
                {{"vkupno_grad", "1"}, {"se_grad", "1"}, {"do1_grad", "0"}, {"do2_grad", "1"}, {"do5_grad", "0"},
                 {"do6_grad", "0"},    {"vkupno_selo", "2"}, {"se_selo", "1"}, {"do1_selo", "1"}, {"do2_selo", "0"},
                 {"vkupno", "3"},      {"se", "2"},       {"do1", "1"},      {"do2", "1"},      {"do5", "0"},
                 {"do6", "0"}});
}

TEST_F(VisitsRun, EmptyPeriodWritesZeros) {
    for (const VisitsForm form : reports::visits::AllVisitsForms) {
        // January 2025 is later than the last visit of the fixture. The form must still deliver
        // count cells with a written 0, not leave them out or empty.
        for (const auto& [name, text] : run(form, {2025y / 1 / 1, 2025y / 1 / 31})) {
            // A find result of 0 means the name begins with that text, so vkupno_grad and se_selo
            // are included. Heading cells such as naziv and datumod hold texts or dates and are
            // passed over.
            if (name.find("vkupno") == 0 || name.find("se") == 0 || name.find("memo") == 0) {
                EXPECT_EQ(text, "0") << name;
            }
        }
    }
}

TEST_F(VisitsRun, OnePassForAllFormsEqualsTheSingleRunsAndNamesExist) {
    const data::Period period{2024y / 4 / 1, 2024y / 6 / 15};
    std::vector<demographics::VisitCounters> sets(3);
    const auto together = reports::visits::runVisitsForms(reports::visits::AllVisitsForms, *connection, catalogue,
                                                          institution, sets, period, 2024y / 12 / 15, isoWriter);
    // The templates must stand in the order of AllVisitsForms, because index f picks the form, its
    // cells and its template together.
    const reportdoc::Document documents[] = {reportdoc::frxPosetaOrdinacija(), reportdoc::frxPosetaMladina(),
                                             reportdoc::frxPosetaDeca()};
    for (std::size_t f = 0; f < 3; ++f) {
        demographics::VisitCounters single;
        EXPECT_EQ(together[f], reports::visits::runVisits(reports::visits::AllVisitsForms[f], *connection, catalogue,
                                                          institution, single, period, 2024y / 12 / 15, isoWriter));
        // A cell name that the template does not have would have no place in the report, so each
        // name must be found there.
        for (const auto& cell : together[f])
            EXPECT_NE(documents[f].findCell(cell.name), nullptr) << documents[f].name() << ": " << cell.name;
    }
}

} // namespace
