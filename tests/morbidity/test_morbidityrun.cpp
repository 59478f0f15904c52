#include "data/dberror.h"
#include "demographics/conversionerror.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/morbidityrun.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono;
using reports::morbidity::MorbidityForm;
using reports::morbidity::MorbidityRequest;

std::string isoWriter(year_month_day day) { return data::isoDate(day); }

// Reference day 15 June 2024. Each person sits in one age band of one form:
//   A, male, exactly 360 months: general medicine "25-34 g." (columns 4 and 8), no other form;
//   B, female, 142 months: school "10-14 g." (columns 5 and 11), rural, another doctor;
//   C, male, one month, no settlement code: children "do 2 mes." (columns 4 and 6);
//   D has a letter among the sex digits; its only visit lies in March 2022.
class MorbidityRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_morbidity");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}, {"000103", "Ilievska", "Ana", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {
            {"1506994450007", "1994-06-15", "1", "00", "400017", "000101"},
            {"1008012455001", "2012-08-10", "1", "01", "400025", "000103"},
            {"0105024450002", "2024-05-01", "1", "02", "", "000101"},
            {"1506994450X07", "1994-06-15", "1", "00", "400017", "000101"},
        });
        const std::string a = "1506994450007";
        demogen::addVisits(db->owner(), {
            {a, "2024-01-01", "A01", "", "1", ""},   // first day: row 1
            {a, "2024-06-15", "A35", "", "2", ""},   // last day: rows 14 and 18
            {a, "2023-12-31", "A01", "", "1", ""},   // before the period
            {a, "2024-06-16", "A01", "", "1", ""},   // after it
            {a, "2024-02-01", "P07", "", "1", ""},   // a chapter the forms do not have
            {a, "2024-02-02", "A01", "", "3", ""},   // not a kind the morbidity forms count
            {a, "2024-02-03", "A18", "0+", "1", ""}, // rows 9 (A18 "0+") and 10 (A17-A19)
            {a, "2024-02-04", "A18", "1", "1", ""},  // row 10 only
            {a, "2024-02-05", "A49", "\\N", "1", ""},// row 18, not row 17 (A49 "1")
            {"1008012455001", "2024-03-01", "A01", "", "1", ""},
            {"0105024450002", "2024-06-01", "A01", "", "2", ""},
            {"1506994450X07", "2022-03-01", "A01", "", "1", ""},
        });
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
    }
    static void TearDownTestSuite() {
        connection.reset();
        db.reset();
    }

    static std::map<std::string, std::string> run(MorbidityForm form, std::optional<std::string> doctor,
                                                  data::Settlement settlement, data::Period period = {2024y / 1 / 1,
                                                                                                    2024y / 6 / 15}) {
        MorbidityRequest request;
        if (doctor)
            request.doctor = data::Doctor{*doctor, "Dr " + *doctor, "001"};
        request.settlement = settlement;
        request.period = period;
        std::map<std::string, std::string> cells;
        for (const auto& cell : reports::morbidity::runMorbidity(form, *connection, catalogue, institution, *tallies,
                                                                 request, isoWriter))
            cells[cell.name] = cell.text;
        return cells;
    }

    // Every count cell ("memo", "s", "v") shows the zero mark except those listed. The run must
    // have written the form's count cells: a few from the form's own layout (first and last row,
    // first and last grand total) stand for them all, so that an empty result cannot pass.
    static void expectCounts(MorbidityForm form, const std::map<std::string, std::string>& cells,
                             const std::map<std::string, std::string>& nonzero) {
        static const std::map<MorbidityForm, std::vector<std::string>> written = {
            {MorbidityForm::Deca, {"memo70", "memo85", "memo5903", "memo5918", "v4", "v19"}},
            {MorbidityForm::Mladina, {"memo70", "memo83", "memo5694", "memo6106", "v4", "v17"}},
            {MorbidityForm::PolDeca, {"memo1036", "memo1049", "memo4438", "memo4451", "v4", "v17"}},
        };
        for (const std::string& name : written.at(form))
            EXPECT_TRUE(cells.count(name)) << name << " was not written";
        for (const auto& [name, text] : cells) {
            if (name == "GradSelo" || name == "lekar" || name == "pzu" || name == "dataod" || name == "datado")
                continue;
            const auto it = nonzero.find(name);
            EXPECT_EQ(text, it == nonzero.end() ? "-" : it->second) << name;
        }
        for (const auto& [name, text] : nonzero)
            EXPECT_TRUE(cells.count(name)) << name << " was not written";
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
    static inline data::Institution institution{"PZU d-r Petrovska", "", "", "", "", "", ""};
    static inline std::unique_ptr<demographics::TallyArrays> tallies = std::make_unique<demographics::TallyArrays>();
};

TEST_F(MorbidityRun, GeneralMedicineCountsEveryMatchingRowOnceAndSumsChapters) {
    // Columns 4 and 8 of rows 1 (Memo70 to Memo85), 9 (Memo218 to Memo233), 10 (Memo237 to
    // Memo252), 14 (Memo313 to Memo328) and 18 (Memo389 to Memo404).
    const std::map<std::string, std::string> expected = {
        {"memo70", "1"},  {"memo74", "1"},  {"memo222", "1"}, {"memo226", "1"}, {"memo241", "2"},
        {"memo245", "2"}, {"memo317", "1"}, {"memo321", "1"}, {"memo393", "2"}, {"memo397", "2"},
        {"s14", "7"},     {"s18", "7"},     {"v4", "7"},      {"v8", "7"}};
    const auto cells = run(MorbidityForm::Deca, std::nullopt, data::Settlement::GradSelo);
    expectCounts(MorbidityForm::Deca, cells, expected);
    EXPECT_EQ(cells.at("memo70"), "1") << "row 1, column 4";
    EXPECT_EQ(cells.at("GradSelo"), "Grad i Selo");
    EXPECT_EQ(cells.at("lekar"), "Site lekari");
    EXPECT_EQ(cells.at("pzu"), "PZU d-r Petrovska");
    EXPECT_EQ(cells.at("dataod"), "2024-01-01");
    EXPECT_EQ(cells.at("datado"), "2024-06-15");

    // The same inputs again: the same counts, not doubled ones.
    EXPECT_EQ(run(MorbidityForm::Deca, std::nullopt, data::Settlement::GradSelo), cells);
    // The patient is urban and registered with doctor 000101.
    const auto urban = run(MorbidityForm::Deca, std::string("000101"), data::Settlement::Grad);
    expectCounts(MorbidityForm::Deca, urban, expected);
    EXPECT_EQ(urban.at("GradSelo"), "Grad");
    EXPECT_EQ(urban.at("lekar"), "Dr 000101");
}

TEST_F(MorbidityRun, FiltersExcludeOtherDoctorsAndSettlements) {
    expectCounts(MorbidityForm::Deca, run(MorbidityForm::Deca, std::nullopt, data::Settlement::Selo), {});
    expectCounts(MorbidityForm::Deca, run(MorbidityForm::Deca, std::string("000103"), data::Settlement::GradSelo), {});
    // The school patient is rural and registered with 000103.
    // Row 1 of the school form is Memo70 to Memo83; columns 5 and 11.
    const std::map<std::string, std::string> school = {
        {"memo71", "1"}, {"memo77", "1"}, {"s15", "1"}, {"s111", "1"}, {"v5", "1"}, {"v11", "1"}};
    expectCounts(MorbidityForm::Mladina, run(MorbidityForm::Mladina, std::string("000103"), data::Settlement::Selo),
                 school);
    expectCounts(MorbidityForm::Mladina,
                 run(MorbidityForm::Mladina, std::string("000101"), data::Settlement::GradSelo), {});
    expectCounts(MorbidityForm::Mladina, run(MorbidityForm::Mladina, std::nullopt, data::Settlement::Grad), {});
}

TEST_F(MorbidityRun, ChildWithoutSettlementCodeCountsOnlyWithoutSettlementFilter) {
    // Row 1 of the children's form is Memo1036 to Memo1049; columns 4 and 6.
    const std::map<std::string, std::string> child = {
        {"memo1036", "1"}, {"memo1038", "1"}, {"s14", "1"}, {"s16", "1"}, {"v4", "1"}, {"v6", "1"}};
    expectCounts(MorbidityForm::PolDeca, run(MorbidityForm::PolDeca, std::nullopt, data::Settlement::GradSelo), child);
    EXPECT_EQ(run(MorbidityForm::PolDeca, std::nullopt, data::Settlement::GradSelo).at("memo1036"), "1");
    expectCounts(MorbidityForm::PolDeca, run(MorbidityForm::PolDeca, std::nullopt, data::Settlement::Grad), {});
    expectCounts(MorbidityForm::PolDeca, run(MorbidityForm::PolDeca, std::nullopt, data::Settlement::Selo), {});
}

TEST_F(MorbidityRun, EmptyPeriodWritesTheZeroMarkEverywhere) {
    expectCounts(MorbidityForm::Deca,
                 run(MorbidityForm::Deca, std::nullopt, data::Settlement::GradSelo, {2024y / 6 / 1, 2024y / 5 / 1}),
                 {});
}

TEST_F(MorbidityRun, UnreadableSexDigitsStopTheRunAndTheNextRunStartsClean) {
    try {
        run(MorbidityForm::Deca, std::nullopt, data::Settlement::GradSelo, {2022y / 3 / 1, 2022y / 3 / 31});
        FAIL() << "no conversion error";
    } catch (const demographics::ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("0X0"), std::string::npos) << e.what();
    }
    expectCounts(MorbidityForm::Deca,
                 run(MorbidityForm::Deca, std::nullopt, data::Settlement::GradSelo, {2022y / 3 / 2, 2022y / 3 / 31}),
                 {});
}

TEST_F(MorbidityRun, OnePassForAllFormsEqualsTheSingleRuns) {
    MorbidityRequest request;
    request.period = {2024y / 1 / 1, 2024y / 6 / 15};
    std::vector<demographics::TallyArrays> sets(3);
    const auto together = reports::morbidity::runMorbidityForms(reports::morbidity::AllMorbidityForms, *connection,
                                                                catalogue, institution, sets, request, isoWriter);
    for (std::size_t f = 0; f < 3; ++f) {
        const auto single = reports::morbidity::runMorbidity(reports::morbidity::AllMorbidityForms[f], *connection,
                                                             catalogue, institution, *tallies, request, isoWriter);
        EXPECT_EQ(together[f], single) << f;
    }
}

TEST_F(MorbidityRun, EveryWrittenCellExistsInItsFormAndEveryCountCellIsWritten) {
    const std::pair<MorbidityForm, reportdoc::Document> forms[] = {{MorbidityForm::Deca, reportdoc::frxDeca()},
                                                                   {MorbidityForm::Mladina, reportdoc::frxMladina()},
                                                                   {MorbidityForm::PolDeca, reportdoc::frxDeca1()}};
    for (const auto& [form, document] : forms) {
        const auto cells = run(form, std::nullopt, data::Settlement::GradSelo);
        for (const auto& [name, text] : cells)
            EXPECT_NE(document.findCell(name), nullptr) << document.name() << ": " << name;
        // The last row's last count cell and the last chapter's last subtotal are among them.
        EXPECT_EQ(cells.count(form == MorbidityForm::Deca      ? "memo5918"
                              : form == MorbidityForm::Mladina ? "memo6106"
                                                               : "memo4451"),
                  1u)
            << document.name();
    }
}

TEST_F(MorbidityRun, LostConnectionIsADatabaseError) {
    data::Connection closed;
    MorbidityRequest request;
    request.period = {2024y / 1 / 1, 2024y / 6 / 15};
    EXPECT_THROW(reports::morbidity::runMorbidity(MorbidityForm::Deca, closed, catalogue, institution, *tallies,
                                                  request, isoWriter),
                 data::DbError);
}

} // namespace
