#include "data/dberror.h"
#include "data/lookups.h"
#include "data/resultset.h"
#include "reports/all/allforms.h"
#include "reports/audit/accounting.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"
#include "reports/unreadablesex.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <tuple>
#include <set>
#include <memory>

namespace {

using namespace std::chrono;
using reports::audit::Problem;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

std::string isoWriter(year_month_day day) {
    return data::isoDate(day);
}

std::map<std::string, std::string> byName(const reports::CellTexts& cells) {
    std::map<std::string, std::string> map;
    for (const reports::CellText& cell : cells)
        map[cell.name] = cell.text;
    return map;
}

// A count as written in a cell: "-" and "0" are zero.
std::int64_t countIn(const std::string& text) {
    return text == "-" ? 0 : std::stoll(text);
}

bool isMorbidityCountCell(const std::string& name) {
    return name.starts_with("memo") || name.starts_with("s") || name.starts_with("v");
}

// A small synthetic practice: every cell that a run fills is checked against its drill-down.
class AuditDemo : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_audit_demo");
        demogen::DemoSettings settings;
        settings.persons = 400;
        settings.visits = 6000;
        settings.years = 1;
        settings.lastDay = 2026y / 12 / 31;
        demogen::fillPractice(db->owner(), settings);
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
        doctors = data::loadDoctors(*connection, catalogue.qLekar);
    }
    static void TearDownTestSuite() {
        connection.reset();
        db.reset();
    }

    static std::int64_t drill(const reports::audit::Form& form, const std::string& cell,
                              const reports::morbidity::MorbidityRequest& request) {
        std::int64_t lines = 0;
        const std::int64_t count = reports::audit::explainCell(form, cell, request, *connection, catalogue,
                                                               [&](const reports::audit::Addition&) { ++lines; });
        EXPECT_EQ(count, lines);
        return lines;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
    static inline std::vector<data::Doctor> doctors;
    static inline const data::Period period{2026y / 4 / 1, 2026y / 9 / 30};
};

TEST_F(AuditDemo, MorbidityAccountsAddUpAndEveryCellDrillsDownToItsCount) {
    ASSERT_FALSE(doctors.empty());
    struct Choice {
        const char* name;
        std::optional<data::Doctor> doctor;
        data::Settlement settlement;
    };
    const Choice choices[] = {{"all doctors, both settlements", std::nullopt, data::Settlement::GradSelo},
                              {"one doctor, urban", doctors.front(), data::Settlement::Grad}};
    for (const Choice& choice : choices) {
        const reports::morbidity::MorbidityRequest request{choice.doctor, choice.settlement, period};
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        const auto accounted = reports::audit::runMorbidityAccounted(reports::morbidity::AllMorbidityForms, *connection,
                                                                     catalogue, {}, *tallies, request, isoWriter);
        for (std::size_t f = 0; f < reports::morbidity::AllMorbidityForms.size(); ++f) {
            const MorbidityForm form = reports::morbidity::AllMorbidityForms[f];
            const reports::audit::RunAccount& account = accounted.accounts[f];
            SCOPED_TRACE(std::string(choice.name) + ", " + account.form);

            // The account changes no count.
            auto plain = std::make_unique<demographics::TallyArrays>();
            EXPECT_EQ(reports::morbidity::runMorbidity(form, *connection, catalogue, {}, *plain, request, isoWriter),
                      accounted.cells[f]);

            const auto cells = byName(accounted.cells[f]);
            EXPECT_EQ(account.visitsRead,
                      account.visitsCounted + account.notCounted.noDiagnosisGroup + account.notCounted.noAgeBand);
            EXPECT_EQ(countIn(cells.at("v4")) + countIn(cells.at("v5")), account.additions());
            if (!choice.doctor) {
                EXPECT_GT(account.visitsCounted, 0);
            }
            std::int64_t uncounted = 0;
            for (const auto& code : account.codesInNoGroup)
                uncounted += code.visits;
            EXPECT_EQ(uncounted, account.notCounted.noDiagnosisGroup);

            for (const auto& [name, text] : cells) {
                if (!isMorbidityCountCell(name) || countIn(text) == 0)
                    continue;
                EXPECT_EQ(drill(form, name, request), countIn(text)) << name;
            }
        }
    }
}

TEST_F(AuditDemo, VisitsAccountsAddUpAndEveryCellDrillsDownToItsCount) {
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, period};
    std::array<demographics::VisitCounters, 3> counters;
    const auto accounted = reports::audit::runVisitsAccounted(reports::visits::AllVisitsForms, *connection, catalogue,
                                                              {}, counters, period, period.to, isoWriter);
    const reports::audit::PeriodCheck check = reports::audit::checkPeriod(*connection, period, std::nullopt);
    for (std::size_t f = 0; f < reports::visits::AllVisitsForms.size(); ++f) {
        const VisitsForm form = reports::visits::AllVisitsForms[f];
        const reports::audit::RunAccount& account = accounted.accounts[f];
        SCOPED_TRACE(account.form);
        const auto cells = byName(accounted.cells[f]);
        EXPECT_EQ(account.visitsRead, account.visitsCounted + account.notCounted.noAgeBand);
        EXPECT_EQ(account.notCounted.noDiagnosisGroup, 0);
        // A patient's record is named once, with all its problems and visits.
        std::set<std::string> patients;
        for (const reports::audit::CheckLine& line : check.lines) {
            if (line.problems.front() != Problem::NoInsuredPerson) {
                EXPECT_TRUE(patients.insert(line.personalNumber).second) << line.personalNumber;
            }
        }
        // Every visit that counts anywhere counts in the total.
        EXPECT_EQ(countIn(cells.at("vkupno")), account.visitsCounted);
        // The doubtful records are those the check finds, whichever side of the form's age bands
        // their patients are.
        std::map<Problem, std::int64_t> checked;
        for (const reports::audit::CheckLine& line : check.lines) {
            for (const Problem problem : line.problems)
                checked[problem] += line.visits;
        }
        EXPECT_EQ(account.warnings,
                  (reports::audit::Warnings{checked[Problem::MissingBirthDate], checked[Problem::NoSettlementCode],
                                            checked[Problem::PersonalNumberInvalid],
                                            checked[Problem::BirthDateMismatch]}));
        EXPECT_GT(account.warnings.missingBirthDate + account.warnings.noSettlementCode, 0);

        for (const auto& [name, text] : cells) {
            if (!reports::audit::isCountCell(form, name))
                continue;
            EXPECT_EQ(drill(form, name, request), countIn(text)) << name;
        }
    }
}

// The one read of all six forms gives each form the account of its own run.
// The check reads the visits of doubtful records only: a doctor's check is the whole practice's,
// restricted to the doctor's registered patients, line for line.
TEST_F(AuditDemo, ADoctorsCheckIsThePracticesForHisPatients) {
    const reports::audit::PeriodCheck all = reports::audit::checkPeriod(*connection, period, std::nullopt);
    std::size_t lines = 0;
    for (const data::Doctor& doctor : doctors) {
        SCOPED_TRACE(doctor.lekar_s);
        const reports::audit::PeriodCheck own = reports::audit::checkPeriod(*connection, period, doctor.lekar_s);
        std::vector<std::tuple<std::string, std::vector<Problem>, std::int64_t>> expected, found;
        for (const reports::audit::CheckLine& line : all.lines) {
            if (line.registeredDoctor == doctor.lekar_s)
                expected.emplace_back(line.personalNumber, line.problems, line.visits);
        }
        for (const reports::audit::CheckLine& line : own.lines)
            found.emplace_back(line.personalNumber, line.problems, line.visits);
        EXPECT_EQ(found, expected);
        lines += own.lines.size();
    }
    EXPECT_EQ(lines, all.lines.size());
}

// The examinations whose personal number belongs to no insured person, which the accounts count
// whatever the choices, are those the check lists: each once, by number and examining doctor,
// named, with nothing else wrong with them. A doctor's check holds those the doctor made.
TEST_F(AuditDemo, TheCheckListsTheExaminationsOfNoInsuredPersonTheAccountsCount) {
    const reports::audit::PeriodCheck check = reports::audit::checkPeriod(*connection, period, std::nullopt);
    // The visits forms count the examinations of no insured person of every kind of service, as the
    // check lists them.
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, period};
    auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
    std::array<demographics::VisitCounters, 3> counters;
    const auto all =
        reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, period.to, isoWriter);
    std::int64_t listed = 0;
    std::set<std::pair<std::string, std::string>> named;
    for (const reports::audit::CheckLine& line : check.lines) {
        if (line.problems.front() != Problem::NoInsuredPerson)
            continue;
        EXPECT_EQ(line.problems, std::vector<Problem>{Problem::NoInsuredPerson});
        EXPECT_TRUE(named.emplace(line.personalNumber, line.registeredDoctor).second) << line.personalNumber;
        EXPECT_FALSE(line.doctorName.empty()) << line.registeredDoctor;
        EXPECT_GE(line.visitDay, period.from);
        EXPECT_LE(line.visitDay, period.to);
        listed += line.visits;
    }
    EXPECT_GT(listed, 0);
    EXPECT_EQ(listed, all.accounts[3].visitsWithoutInsuredPerson);
    // Listed after the records of insured persons.
    EXPECT_TRUE(std::is_sorted(check.lines.begin(), check.lines.end(), [](const auto& a, const auto& b) {
        return a.problems.front() < b.problems.front();
    }));
    // Every doctor's name, an inactive doctor's too.
    for (const reports::audit::CheckLine& line : check.lines) {
        if (!line.registeredDoctor.empty()) {
            EXPECT_FALSE(line.doctorName.empty()) << line.personalNumber << " " << line.registeredDoctor;
        }
    }
}

// A single form's accounted run reads as the six forms read together: its account is the one the
// one read of all six forms gives that form, figure for figure, and its cells are the plain run's,
// for every form, with a doctor chosen and each settlement choice.
TEST_F(AuditDemo, ASingleFormsAccountIsTheOneAllSixFormsGiveIt) {
    const struct {
        const char* name;
        bool doctor;
        data::Settlement settlement;
    } choices[] = {
        {"one doctor, urban", true, data::Settlement::Grad},
        {"one doctor, rural", true, data::Settlement::Selo},
        {"one doctor, both settlements", true, data::Settlement::GradSelo},
        {"all doctors, rural", false, data::Settlement::Selo},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.name);
        const reports::morbidity::MorbidityRequest request{
            choice.doctor ? std::optional(doctors.front()) : std::nullopt, choice.settlement, period};
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        const auto all =
            reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, period.to, isoWriter);
        ASSERT_EQ(all.accounts.size(), 6u);
        for (std::size_t f = 0; f < 3; ++f) {
            const MorbidityForm one[] = {reports::morbidity::AllMorbidityForms[f]};
            SCOPED_TRACE(all.accounts[f].form);
            const auto single =
                reports::audit::runMorbidityAccounted(one, *connection, catalogue, {}, {tallies->data(), 1}, request,
                                                      isoWriter);
            EXPECT_TRUE(single.accounts.front() == all.accounts[f]);
            EXPECT_EQ(single.accounts.front().visitsRead, all.accounts[f].visitsRead);
            EXPECT_EQ(single.accounts.front().visitsWithoutInsuredPerson, all.accounts[f].visitsWithoutInsuredPerson);
            EXPECT_GT(single.accounts.front().visitsWithoutInsuredPerson, 0);
            const reports::CellTexts plain =
                reports::morbidity::runMorbidity(one[0], *connection, catalogue, {}, (*tallies)[0], request, isoWriter);
            EXPECT_EQ(single.cells.front(), plain);
            EXPECT_EQ(all.cells[f], plain);
        }
        for (std::size_t f = 0; f < 3; ++f) {
            const VisitsForm one[] = {reports::visits::AllVisitsForms[f]};
            SCOPED_TRACE(all.accounts[3 + f].form);
            const auto single = reports::audit::runVisitsAccounted(one, *connection, catalogue, {}, {counters.data(), 1},
                                                                   period, period.to, isoWriter);
            EXPECT_TRUE(single.accounts.front() == all.accounts[3 + f]);
            EXPECT_EQ(single.accounts.front().visitsRead, all.accounts[3 + f].visitsRead);
            EXPECT_EQ(single.cells.front(), all.cells[3 + f]);
        }
    }
}

// The account reads more than the run (patients outside the forms' age bands, visits of no insured
// person), but the forms of an accounted run are those of the plain run, cell for cell.
TEST_F(AuditDemo, AnAccountedRunFillsTheFormsAsThePlainRun) {
    for (const std::optional<data::Doctor>& doctor : {std::optional<data::Doctor>(), std::optional(doctors.front())}) {
        const reports::morbidity::MorbidityRequest request{doctor, data::Settlement::Selo, period};
        SCOPED_TRACE(doctor ? "one doctor" : "all doctors");
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        const std::array<reports::CellTexts, 6> plainAll =
            reports::all::runAllForms(*connection, {}, *tallies, counters, request, period.to, isoWriter);
        const std::vector<reports::CellTexts> plainMorbidity = reports::morbidity::runMorbidityForms(
            reports::morbidity::AllMorbidityForms, *connection, catalogue, {}, *tallies, request, isoWriter);
        const std::vector<reports::CellTexts> plainVisits = reports::visits::runVisitsForms(
            reports::visits::AllVisitsForms, *connection, catalogue, {}, counters, period, period.to, isoWriter);
        const auto all =
            reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, period.to, isoWriter);
        const auto morbidity = reports::audit::runMorbidityAccounted(reports::morbidity::AllMorbidityForms,
                                                                     *connection, catalogue, {}, *tallies, request,
                                                                     isoWriter);
        const auto visits = reports::audit::runVisitsAccounted(reports::visits::AllVisitsForms, *connection, catalogue,
                                                               {}, counters, period, period.to, isoWriter);
        // The practice has visits of no insured person: the accounted reads met them.
        EXPECT_GT(all.accounts[3].visitsWithoutInsuredPerson, 0);
        for (std::size_t f = 0; f < 6; ++f)
            EXPECT_EQ(all.cells[f], plainAll[f]) << f;
        for (std::size_t f = 0; f < 3; ++f) {
            EXPECT_EQ(morbidity.cells[f], plainMorbidity[f]) << f;
            EXPECT_EQ(visits.cells[f], plainVisits[f]) << f;
        }
    }
}

// A progress bar estimates the rows of the statement an accounted run streams: that statement
// yields exactly the visits the run reads, every visit of the period (not only those of the patients
// the forms' age bands take, nor, for a morbidity form, only those of its kinds, doctor and
// settlement) and in the same read the visits of no insured person, which the forms do not count.
TEST_F(AuditDemo, TheAccountedStatementsYieldTheVisitsTheRunsRead) {
    // The rows of "COPY (query) TO STDOUT".
    auto rowsOf = [](const std::string& statement) {
        const std::size_t open = statement.find('(');
        const std::string query = statement.substr(open + 1, statement.rfind(')') - open - 1);
        const data::ResultSet result(*connection, data::Query("rowsOf", {"select count(*) as n from (", query, ") s"}));
        return std::stoll(result.text(0, result.column("n")));
    };
    const reports::morbidity::MorbidityRequest request{doctors.front(), data::Settlement::Grad, period};
    auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
    std::array<demographics::VisitCounters, 3> counters;
    // The one read of all six forms: every visit of the period, as each visits form reads it.
    const auto all =
        reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, period.to, isoWriter);
    const std::int64_t periodVisits = all.accounts[3].visitsRead + all.accounts[3].visitsWithoutInsuredPerson;
    EXPECT_EQ(rowsOf(reports::audit::allAccountedStatement(*connection, request)), periodVisits);
    // A morbidity form's account reads as all six forms read, whatever the form.
    for (const MorbidityForm form : reports::morbidity::AllMorbidityForms) {
        const MorbidityForm forms[] = {form};
        EXPECT_EQ(rowsOf(reports::audit::morbidityAccountedStatement(forms, *connection, catalogue, request)),
                  periodVisits);
    }
    for (const VisitsForm form : reports::visits::AllVisitsForms) {
        const VisitsForm forms[] = {form};
        const auto run = reports::audit::runVisitsAccounted(forms, *connection, catalogue, {}, counters, period,
                                                            period.to, isoWriter);
        EXPECT_EQ(rowsOf(reports::audit::visitsAccountedStatement(forms, *connection, period)),
                  run.accounts[0].visitsRead + run.accounts[0].visitsWithoutInsuredPerson)
            << run.accounts[0].form;
    }
}

TEST_F(AuditDemo, CellNamesAreFoundWhateverTheirCaseAndOnlyCountCells) {
    const struct {
        reports::audit::Form form;
        const char* cell;
        bool count;
    } cases[] = {
        {MorbidityForm::Deca, "Memo70", true},  // row 1, column 4
        {MorbidityForm::Deca, "S14", true},     // chapter "1", column 4
        {MorbidityForm::Deca, "s0114", true},   // chapter "011", column 4
        {MorbidityForm::Deca, "s1010", true},   // chapter "10", column 10
        {MorbidityForm::Deca, "V19", true},     // the last column of general medicine
        {MorbidityForm::Deca, "v20", false},    // one column beyond it
        {MorbidityForm::Deca, "memo69", false}, // row 1, column 3: the code label
        {MorbidityForm::Deca, "lekar", false},
        {MorbidityForm::PolDeca, "v17", true},
        {MorbidityForm::PolDeca, "v18", false},
        {VisitsForm::PosetaOrdinacija, "MEMO36", true},
        {VisitsForm::PosetaOrdinacija, "datum", false},
        {VisitsForm::PosetaDeca, "do1_Grad", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::audit::isCountCell(c.form, c.cell), c.count) << c.cell;
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, period};
    EXPECT_THROW(drill(MorbidityForm::Deca, "lekar", request), std::invalid_argument);
}

// Reference day 30 June 2024. Each patient shows one reason or warning; all numbers are valid
// personal numbers with the patient's birth date unless said otherwise.
class AuditHandMade : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_audit_hand");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}});
        demogen::addPersons(db->owner(), {
                                             {Adult, "1994-06-15", "1", "00", "400017", "000101"},
                                             {Child, "2019-01-01", "1", "02", "400017", "000101"},
                                             {NoBirthDate, "", "1", "00", "400017", "000101"},
                                             {NoSettlement, "1980-02-02", "1", "00", "", "000101"},
                                             {WrongCheckDigit, "1970-03-03", "1", "00", "400017", "000101"},
                                             {OtherBirthDate, "1960-04-05", "1", "00", "400017", "000101"},
                                             {UnreadableSex, "1950-05-05", "1", "00", "400017", "000101"},
                                         });
        demogen::addVisits(db->owner(),
                           {
                               {Adult, "2024-01-10", "A18", "0+", "1", "000101"}, // rows 9 and 10: counts twice
                               {Adult, "2024-02-10", "P07", "", "1", "000101"},   // a chapter the form does not have
                               {Child, "2024-03-10", "A01", "", "1", "000101"},   // too young for general medicine
                               {NoBirthDate, "2024-04-10", "A01", "", "1", "000101"},
                               {NoSettlement, "2024-05-10", "A01", "", "2", "000101"},
                               {WrongCheckDigit, "2024-06-10", "A01", "", "1", "000101"},
                               {OtherBirthDate, "2024-06-20", "A01", "", "1", "000101"},
                               {Uninsured, "2024-06-25", "A01", "", "1", "000101"},
                               {Uninsured, "2024-07-05", "A01", "", "3", "000101"}, // alone in earlyJuly
                               {UnreadableSex, "2024-07-15", "A01", "", "1", "000101"}, // after the first period
                           });
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
    }
    static void TearDownTestSuite() {
        connection.reset();
        db.reset();
    }

    static reports::audit::RunAccount generalMedicine(data::Period p) {
        const MorbidityForm forms[] = {MorbidityForm::Deca};
        auto tallies = std::make_unique<demographics::TallyArrays>();
        const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, p};
        return reports::audit::runMorbidityAccounted(forms, *connection, catalogue, {}, {tallies.get(), 1}, request,
                                                     isoWriter)
            .accounts.front();
    }

    static constexpr const char* Adult = "1506994450004";
    static constexpr const char* Child = "0101019450008";
    static constexpr const char* NoBirthDate = "1010950450001";
    static constexpr const char* NoSettlement = "0202980450009";
    static constexpr const char* WrongCheckDigit = "0303970450002";
    static constexpr const char* OtherBirthDate = "0404960450004"; // the number says 4 April 1960
    static constexpr const char* UnreadableSex = "0505950450X15";
    static constexpr const char* Uninsured = "0101800450005";
    static inline const data::Period firstHalf{2024y / 1 / 1, 2024y / 6 / 30};
    static inline const data::Period july{2024y / 7 / 1, 2024y / 7 / 31};
    static inline const data::Period earlyJuly{2024y / 7 / 1, 2024y / 7 / 10};

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
};

TEST_F(AuditHandMade, AccountShowsEachReasonAndWarningOnce) {
    const reports::audit::RunAccount account = generalMedicine(firstHalf);
    EXPECT_EQ(account.visitsRead, 7);
    EXPECT_EQ(account.visitsCounted, 5);
    EXPECT_EQ(account.notCounted, (reports::audit::NotCounted{1, 1}));
    EXPECT_EQ(account.rowsPerVisit, (std::map<int, std::int64_t>{{1, 4}, {2, 1}}));
    ASSERT_EQ(account.codesInNoGroup.size(), 1u);
    EXPECT_EQ(account.codesInNoGroup.front(), (reports::audit::UncountedCode{"P07", std::nullopt, 1}));
    EXPECT_EQ(account.warnings, (reports::audit::Warnings{1, 1, 1, 1}));
    EXPECT_EQ(account.visitsWithoutInsuredPerson, 1);
    EXPECT_EQ(account.note, reports::audit::PeriodNote::None);
}

// The same doubtful records whether the form's age bands take the patients or not.
TEST_F(AuditHandMade, EveryFormWarnsOfTheSameRecords) {
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, firstHalf};
    auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
    std::array<demographics::VisitCounters, 3> counters;
    // Each form on its own (the children's forms take none of the adults), then all six in one read.
    std::vector<reports::audit::RunAccount> accounts;
    for (const MorbidityForm form : reports::morbidity::AllMorbidityForms) {
        const MorbidityForm one[] = {form};
        accounts.push_back(reports::audit::runMorbidityAccounted(one, *connection, catalogue, {},
                                                                 {tallies->data(), 1}, request, isoWriter)
                               .accounts.front());
    }
    for (const VisitsForm form : reports::visits::AllVisitsForms) {
        const VisitsForm one[] = {form};
        accounts.push_back(reports::audit::runVisitsAccounted(one, *connection, catalogue, {}, {counters.data(), 1},
                                                              firstHalf, firstHalf.to, isoWriter)
                               .accounts.front());
    }
    const auto all = reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, firstHalf.to,
                                                     isoWriter);
    accounts.insert(accounts.end(), all.accounts.begin(), all.accounts.end());
    for (const reports::audit::RunAccount& account : accounts) {
        SCOPED_TRACE(account.form);
        EXPECT_EQ(account.visitsRead, 7);
        EXPECT_EQ(account.visitsRead,
                  account.visitsCounted + account.notCounted.noDiagnosisGroup + account.notCounted.noAgeBand);
        EXPECT_EQ(account.warnings, (reports::audit::Warnings{1, 1, 1, 1}));
        EXPECT_EQ(account.visitsWithoutInsuredPerson, 1);
    }
}

TEST_F(AuditHandMade, EmptyPeriodsSaySo) {
    const reports::audit::RunAccount backwards = generalMedicine({2024y / 6 / 30, 2024y / 1 / 1});
    EXPECT_EQ(backwards.note, reports::audit::PeriodNote::StartsAfterEnd);
    EXPECT_EQ(backwards.visitsRead, 0);

    const reports::audit::RunAccount later = generalMedicine({2030y / 1 / 1, 2030y / 3 / 31});
    EXPECT_EQ(later.note, reports::audit::PeriodNote::NoVisits);
    EXPECT_EQ(later.firstVisit, 2024y / 1 / 10);
    EXPECT_EQ(later.lastVisit, 2024y / 7 / 15);
}

// The one read of all six forms, and of the visits forms, hears of the visits of no insured person
// itself: the visits forms would read each of them, the morbidity forms only those of kind 1 or 2.
// A period whose only visit has no insured person is not a period without visits.
TEST_F(AuditHandMade, VisitsOfNoInsuredPersonAreCountedInTheRunsOwnRead) {
    const struct {
        const char* name;
        data::Period period;
        std::int64_t visitsRead; // by the visits forms
        std::int64_t visitsWithoutPerson;
        std::int64_t firstVisitsWithoutPerson;
        reports::audit::PeriodNote note;
    } cases[] = {
        {"first half", firstHalf, 7, 1, 1, reports::audit::PeriodNote::None},
        {"early july: a visit of kind 3 alone", earlyJuly, 0, 1, 0, reports::audit::PeriodNote::None},
        {"no visit", {2030y / 1 / 1, 2030y / 3 / 31}, 0, 0, 0, reports::audit::PeriodNote::NoVisits},
        {"backwards", {2024y / 6 / 30, 2024y / 1 / 1}, 0, 0, 0, reports::audit::PeriodNote::StartsAfterEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, c.period};
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        const auto all =
            reports::audit::runAllAccounted(*connection, {}, *tallies, counters, request, c.period.to, isoWriter);
        const auto visits = reports::audit::runVisitsAccounted(reports::visits::AllVisitsForms, *connection,
                                                               catalogue, {}, counters, c.period, c.period.to,
                                                               isoWriter);
        std::vector<reports::audit::RunAccount> accounts = all.accounts;
        accounts.insert(accounts.end(), visits.accounts.begin(), visits.accounts.end());
        for (const reports::audit::RunAccount& account : accounts) {
            SCOPED_TRACE(account.form);
            if (!account.morbidity) {
                EXPECT_EQ(account.visitsRead, c.visitsRead);
            }
            EXPECT_EQ(account.visitsWithoutInsuredPerson,
                      account.morbidity ? c.firstVisitsWithoutPerson : c.visitsWithoutPerson);
            EXPECT_EQ(account.note, c.note);
            if (c.note == reports::audit::PeriodNote::NoVisits) {
                EXPECT_EQ(account.firstVisit, 2024y / 1 / 10);
                EXPECT_EQ(account.lastVisit, 2024y / 7 / 15);
            } else {
                EXPECT_FALSE(account.firstVisit);
            }
        }
    }
}

TEST_F(AuditHandMade, CheckListsEveryProblemAndTheRunStopsNamingTheVisit) {
    struct Expected {
        std::vector<Problem> problems;
        const char* mb;
        year_month_day day;
    };
    const struct {
        const char* name;
        data::Period period;
        bool formsCanBeMade;
        std::vector<Expected> lines;
    } cases[] = {
        {"first half",
         firstHalf,
         true,
         {{{Problem::MissingBirthDate}, NoBirthDate, 2024y / 4 / 10},
          {{Problem::NoSettlementCode}, NoSettlement, 2024y / 5 / 10},
          {{Problem::PersonalNumberInvalid}, WrongCheckDigit, 2024y / 6 / 10},
          {{Problem::BirthDateMismatch}, OtherBirthDate, 2024y / 6 / 20},
          // Then the examinations of a number no insured person has, with their doctor.
          {{Problem::NoInsuredPerson}, Uninsured, 2024y / 6 / 25}}},
        // One line for the patient, with both problems of the record; an examination of no
        // insured person of any kind of service.
        {"july",
         july,
         false,
         {{{Problem::UnreadableSexDigits, Problem::PersonalNumberInvalid}, UnreadableSex, 2024y / 7 / 15},
          {{Problem::NoInsuredPerson}, Uninsured, 2024y / 7 / 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reports::audit::PeriodCheck check = reports::audit::checkPeriod(*connection, c.period, std::nullopt);
        EXPECT_EQ(check.formsCanBeMade(), c.formsCanBeMade);
        ASSERT_EQ(check.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(check.lines[i].problems, c.lines[i].problems) << i;
            EXPECT_EQ(check.lines[i].personalNumber, c.lines[i].mb) << i;
            EXPECT_EQ(check.lines[i].visitDay, c.lines[i].day) << i;
            EXPECT_EQ(check.lines[i].registeredDoctor, "000101") << i;
        }
    }
    const auto stopping = reports::audit::checkPeriod(*connection, july, std::nullopt).lines.front();
    // Only general medicine takes a patient of 74.
    EXPECT_EQ(stopping.stops, std::vector<MorbidityForm>{MorbidityForm::Deca});

    try {
        generalMedicine(july);
        FAIL() << "the run did not stop";
    } catch (const reports::UnreadableSexDigits& e) {
        EXPECT_EQ(e.personalNumber(), UnreadableSex);
        ASSERT_TRUE(e.visit());
        EXPECT_EQ(e.visit()->day, 2024y / 7 / 15);
        EXPECT_EQ(e.visit()->doctorCode, "000101");
        EXPECT_EQ(e.visit()->doctorName, "Petrovska Marija");
    }
}

} // namespace

namespace {

// A birth date that is not a day (infinity) stops the check as it stops a form's run: the visit
// that holds it is named.
TEST(AuditInfiniteBirthDate, TheCheckNamesTheVisitAsTheRunsDo) {
    testsupport::TestDatabase db("t_audit_infinite");
    demogen::addDoctors(db.owner(), {{"000101", "Petrovska", "Marija", true}});
    demogen::addPersons(db.owner(), {{"1506994450004", "1994-06-15", "1", "00", "", "000101"},
                                     {"0000000450006", "infinity", "1", "00", "400017", "000101"}});
    demogen::addVisits(db.owner(), {{"1506994450004", "2024-02-01", "A01", "", "1", "000101"},
                                    {"0000000450006", "2024-03-01", "A01", "", "1", "000101"}});
    db.finish();
    data::Connection connection;
    connection.open(db.params());
    try {
        reports::audit::checkPeriod(connection, {2024y / 1 / 1, 2024y / 3 / 31}, std::nullopt);
        ADD_FAILURE() << "the infinite birth date did not stop the check";
    } catch (const data::BadBirthDate& e) {
        EXPECT_EQ(e.mb(), "0000000450006");
        EXPECT_EQ(e.visitDay(), "2024-03-01");
    }
    // Without it in the period, the check lists the record without a settlement code.
    const auto february = reports::audit::checkPeriod(connection, {2024y / 1 / 1, 2024y / 2 / 29}, std::nullopt);
    ASSERT_EQ(february.lines.size(), 1u);
    EXPECT_EQ(february.lines[0].problems, std::vector<Problem>{Problem::NoSettlementCode});
}

// The visits behind a cell come in the order of the register: by day, then by the examination's
// running number, whatever the order the rows lie in; and the same on every read.
TEST(AuditVisitOrder, ACellsVisitsComeByDayThenRunningNumber) {
    constexpr const char* Marko = "1506994450004";
    constexpr const char* Goran = "0202980450009";
    testsupport::TestDatabase db("t_audit_order");
    demogen::addDoctors(db.owner(), {{"000101", "Petrovska", "Marija", true}});
    demogen::addPersons(db.owner(), {{Marko, "1994-06-15", "1", "00", "400017", "000101"},
                                     {Goran, "1980-02-02", "1", "00", "400017", "000101"}});
    demogen::addVisits(db.owner(), {{Marko, "2024-03-10", "A01", "", "1", "000101"},
                                    {Goran, "2024-01-10", "A01", "", "1", "000101"},
                                    {Marko, "2024-01-10", "A01", "", "1", "000101"},
                                    {Goran, "2024-02-10", "A01", "", "1", "000101"}});
    // Numbered backwards: of the two visits of 10 January, Marko's now comes first.
    PGresult* renumbered = PQexec(db.owner(), "update pregledi1 set red_br = 100 - red_br");
    ASSERT_EQ(PQresultStatus(renumbered), PGRES_COMMAND_OK) << PQerrorMessage(db.owner());
    PQclear(renumbered);
    db.finish();
    data::Connection connection;
    connection.open(db.params());
    data::QueryCatalogue catalogue;
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo,
                                                       {2024y / 1 / 1, 2024y / 3 / 31}};
    const std::vector<std::pair<std::string, year_month_day>> expected = {
        {Marko, 2024y / 1 / 10}, {Goran, 2024y / 1 / 10}, {Goran, 2024y / 2 / 10}, {Marko, 2024y / 3 / 10}};

    const struct {
        reports::audit::Form form;
        const char* cell;
    } cells[] = {{MorbidityForm::Deca, "v4"}, {VisitsForm::PosetaOrdinacija, "vkupno_grad"}};
    for (const auto& c : cells) {
        for (int read = 1; read <= 2; ++read) {
            std::vector<std::pair<std::string, year_month_day>> heard;
            reports::audit::explainCell(c.form, c.cell, request, connection, catalogue,
                                        [&](const reports::audit::Addition& a) {
                                            heard.emplace_back(a.personalNumber, a.visitDay);
                                        });
            EXPECT_EQ(heard, expected) << c.cell << ", read " << read;
        }
    }
}

} // namespace
