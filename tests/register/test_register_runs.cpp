/*
 * Checks recorded runs of morbidity and visits forms against a PostgreSQL test database filled
 * once with demo data. The tests compare forms recorded together with forms recorded alone, edit
 * visits after recording and read the difference, and set a two-period comparison against two
 * separate runs. Expected cells come from plainRun, recorded ones from record. Database,
 * connection and catalogue are static and shared, and nothing here undoes the second test's
 * inserts, deletes and updates, so each test must take its expectations from the data as it finds
 * it.
 */
#include "data/lookups.h"
#include "data/resultset.h"
#include "register/formregister.h"
#include "register/periodcompare.h"
#include "register/recorddiff.h"
#include "register/recording.h"
#include "reports/audit/celldrill.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <memory>
#include <set>

namespace {

using namespace std::chrono;
using reports::forms::FormId;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// Every run gets this same writer, so dates in cells compare as equal text between runs.
std::string isoWriter(year_month_day day) {
    return data::isoDate(day);
}

// The count cells whose text differs between two runs of a form.
std::set<std::string> differingCounts(const FormId& form, const reports::CellTexts& a, const reports::CellTexts& b) {
    std::set<std::string> names;
    // Cells pair up by index, so b needs at least as many as a. A differing name fails the test
    // but the loop goes on.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        if (reports::audit::isCountCell(form, a[i].name) && a[i].text != b[i].text)
            names.insert(a[i].name);
    }
    return names;
}

// Each print must carry a number, since redBr is dereferenced unchecked. The set drops order and
// duplicates.
std::set<std::int32_t> numbers(const std::vector<registry::VisitPrint>& prints) {
    std::set<std::int32_t> set;
    for (const registry::VisitPrint& p : prints)
        set.insert(*p.redBr);
    return set;
}

class RegisterRuns : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The rows are written through the owner's connection and finish() is called before the
        // second connection opens and loads the doctors.
        db = std::make_unique<testsupport::TestDatabase>("t_register_runs");
        demogen::DemoSettings settings;
        settings.persons = 400;
        settings.visits = 9000;
        settings.years = 3;
        settings.lastDay = 2026y / 12 / 31;
        demogen::fillPractice(db->owner(), settings);
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
        doctors = data::loadDoctors(*connection, catalogue.qLekar);
    }
    static void TearDownTestSuite() {
        // The connection goes first: PostgreSQL refuses a plain drop of a database that still has
        // a session.
        connection.reset();
        db.reset();
    }

    static void change(const std::string& sql) {
        PGresult* result = PQexec(db->owner(), sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        // Copied before PQclear, which frees the text that libpq returned.
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        // A failed ASSERT returns from this function only; the calling test runs on without the
        // change.
        ASSERT_TRUE(ok) << sql << ": " << message;
    }

    // The condition is pasted in as it stands, so callers can append "order by" and "limit" to it.
    // Without an order the numbers come in no fixed sequence.
    static std::vector<std::int32_t> visitNumbers(const std::string& where) {
        const data::ResultSet rows(*connection, data::Query("numbers", {"select red_br from pregledi1 where " + where}));
        std::vector<std::int32_t> found;
        for (int r = 0; r < rows.rows(); ++r)
            found.push_back(std::stoi(rows.text(r, 0)));
        return found;
    }

    // Tallies and counters are new for each call, so no count carries over from an earlier run. A
    // visits form gets only the period and its last day: the request's doctor and settlement have
    // no effect on it.
    static reports::CellTexts plainRun(const FormId& form, const reports::morbidity::MorbidityRequest& request) {
        if (const auto* m = std::get_if<MorbidityForm>(&form)) {
            auto tallies = std::make_unique<demographics::TallyArrays>();
            return reports::morbidity::runMorbidity(*m, *connection, catalogue, {}, *tallies, request, isoWriter);
        }
        demographics::VisitCounters counters;
        return reports::visits::runVisits(std::get<VisitsForm>(form), *connection, catalogue, {}, counters,
                                          request.period, request.period.to, isoWriter);
    }

    static registry::Record record(const FormId& form, const reports::morbidity::MorbidityRequest& request) {
        std::vector<registry::RecordedForm> made = registry::runRecorded(
            registry::RecordedRunKind::OneForm, form, request, *connection, catalogue, {}, request.period.to, isoWriter);
        registry::Record r;
        // front() relies on the run returning at least one form. The id is left alone here; the
        // second test takes it from the register's add.
        r.filled = made.front().filled;
        r.visits = made.front().visits;
        r.madeAt = "2026-10-15T09:00:00+02:00";
        return r;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
    static inline std::vector<data::Doctor> doctors;
    // The second test spells out these same two days in its SQL, so both must change together.
    static inline const data::Period quarter{2026y / 7 / 1, 2026y / 9 / 30};
};

TEST_F(RegisterRuns, AFormRecordedAloneOrWithTheOtherFiveKeepsTheSameCellsAndVisits) {
    ASSERT_FALSE(doctors.empty());
    const reports::morbidity::MorbidityRequest request{doctors.front(), data::Settlement::Grad, quarter};
    const std::vector<registry::RecordedForm> six = registry::runRecorded(
        registry::RecordedRunKind::AllSix, MorbidityForm::Deca, request, *connection, catalogue, {}, quarter.to,
        isoWriter);
    ASSERT_EQ(six.size(), 6u);
    for (const registry::RecordedForm& made : six) {
        SCOPED_TRACE(std::string(reports::forms::formName(made.filled.form)));
        const registry::Record alone = record(made.filled.form, request);
        EXPECT_EQ(alone.filled.cells, made.filled.cells);
        EXPECT_EQ(alone.visits, made.visits);
        EXPECT_EQ(alone.visits.keys, registry::Keys::Unique);
        // Two empty lists would also compare equal; this shows there were visits to compare.
        EXPECT_GT(made.visits.prints.size(), 0u);
        // Recording changes no count.
        EXPECT_EQ(plainRun(made.filled.form, request), made.filled.cells);
    }
}

TEST_F(RegisterRuns, WhatChangedSinceNamesExactlyTheVisitsAndCellsThatChanged) {
    struct Case {
        const char* name;
        FormId form;
        reports::morbidity::MorbidityRequest request;
        registry::Record then;
    };
    std::vector<Case> cases = {
        {"general morbidity, all doctors", MorbidityForm::Deca, {std::nullopt, data::Settlement::GradSelo, quarter}, {}},
        {"children morbidity, one doctor, urban", MorbidityForm::PolDeca, {doctors.front(), data::Settlement::Grad, quarter}, {}},
        {"general visits", VisitsForm::PosetaOrdinacija, {std::nullopt, data::Settlement::GradSelo, quarter}, {}},
    };
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("register.sqlite")).toStdString();
    {
        // The writing register is destroyed at the end of this block, before the file is opened
        // for reading. The records compared later are the ones read back from the file.
        registry::FormRegister reg(file, registry::FormRegister::Access::Write);
        for (Case& c : cases)
            c.then.id = reg.add(record(c.form, c.request));
    }
    const registry::FormRegister reg(file, registry::FormRegister::Access::Read);
    for (Case& c : cases)
        c.then = *reg.record(c.then.id);

    // First visits of the quarter, of insured persons: the forms above read them all but the one doctor's.
    const std::string firstVisits =
        "data between '2026-07-01' and '2026-09-30' and vidnausluga in ('1', '2') "
        "and mb in (select mb from osigurenici) order by red_br";
    const std::vector<std::int32_t> read = visitNumbers(firstVisits);
    // The highest index used below is 29. Indexes 3 and 17, 5 and 29, and 10 to 12 do not overlap,
    // so no visit is both removed and rediagnosed, and no copied visit is edited.
    ASSERT_GT(read.size(), 40u);
    const std::vector<std::int32_t> removed = {read[3], read[17]};
    // These keep their number and get another diagnosis: J06 becomes I10 and anything else becomes
    // J06, so the value changes whatever it was.
    const std::vector<std::int32_t> rediagnosed = {read[5], read[29]};
    // Taken over the whole table, not just the quarter, so the new numbers collide with no
    // existing visit.
    const std::int32_t top = visitNumbers("true order by red_br desc limit 1").front();
    const std::vector<std::int32_t> added = {top + 1, top + 2, top + 3};
    // Each new visit copies one already read, so it has the same person, day and doctor: read[10]
    // comes back as top + 1, read[11] as top + 2.
    for (std::size_t i = 0; i < added.size(); ++i)
        change("insert into pregledi1 (red_br, mb, data, s_dija, s_dija2, vidnausluga, lekar_s) select " +
               std::to_string(added[i]) + ", mb, data, s_dija, s_dija2, vidnausluga, lekar_s from pregledi1 "
               "where red_br = " + std::to_string(read[10 + i]));
    change("delete from pregledi1 where red_br in (" + std::to_string(removed[0]) + ", " + std::to_string(removed[1]) + ")");
    // A diagnosis of a chapter no form counts much of, so that the cells surely change.
    change("update pregledi1 set s_dija = case when s_dija = 'J06' then 'I10' else 'J06' end where red_br in (" +
           std::to_string(rediagnosed[0]) + ", " + std::to_string(rediagnosed[1]) + ")");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const registry::RecordDiff diff = registry::diffRecord(c.then, *connection, catalogue, {}, quarter.to, isoWriter);
        const reports::CellTexts now = plainRun(c.form, c.request);
        EXPECT_EQ(diff.nowCells, now);
        std::set<std::string> changed;
        for (const registry::CellChange& cell : diff.cells) {
            changed.insert(cell.cell);
            EXPECT_NE(cell.then, cell.now) << cell.cell;
        }
        // Equal sets mean that no changed count is missing and no unchanged one is reported. Cells
        // that hold no count are left out of the expected set.
        EXPECT_EQ(changed, differingCounts(c.form, c.then.filled.cells, now));
        EXPECT_FALSE(diff.visits.byPrints);
        const bool oneDoctor = c.request.doctor.has_value();
        // One doctor may have none of the edited visits, so only the forms for all doctors must
        // show a changed cell.
        EXPECT_TRUE(oneDoctor || !changed.empty());
        const bool visitsForm = std::holds_alternative<VisitsForm>(c.form);
        const std::set<std::int32_t> addedSet(added.begin(), added.end());
        const std::set<std::int32_t> removedSet(removed.begin(), removed.end());
        const std::set<std::int32_t> rediagnosedSet(rediagnosed.begin(), rediagnosed.end());
        if (oneDoctor) {
            // The doctor's urban patients are some of them.
            for (const std::int32_t n : numbers(diff.visits.added))
                EXPECT_TRUE(addedSet.count(n)) << n;
            for (const std::int32_t n : numbers(diff.visits.removed))
                EXPECT_TRUE(removedSet.count(n)) << n;
            for (const std::int32_t n : numbers(diff.visits.changed))
                EXPECT_TRUE(rediagnosedSet.count(n)) << n;
        } else {
            EXPECT_EQ(numbers(diff.visits.added), addedSet);
            EXPECT_EQ(numbers(diff.visits.removed), removedSet);
            // A visits form reads no diagnosis: a new one changes none of its visits.
            EXPECT_EQ(numbers(diff.visits.changed), visitsForm ? std::set<std::int32_t>{} : rediagnosedSet);
        }
        // Each cell's new visits are the added visits that count in it today.
        std::int64_t attributed = 0;
        // The sum runs over changed cells, not over visits, so it is only required to be above
        // zero. For one doctor it may be 0.
        for (const registry::CellChange& cell : diff.cells)
            attributed += cell.addedVisits;
        if (!oneDoctor) {
            EXPECT_GT(attributed, 0);
        }
    }
}

TEST_F(RegisterRuns, AComparisonEqualsTwoRunsOfTheForm) {
    struct Case {
        const char* name;
        data::Period period;
        registry::EarlierPeriod with;
    };
    // Both ends of a period count: 7 to 26 May is 26 - 7 + 1 = 20 days, and the 20 before are 17
    // April to 6 May, 14 days in April and 6 in May.
    const Case cases[] = {
        {"a quarter and the one before, read at once", quarter, registry::EarlierPeriod::Previous},
        {"March and February of a leap year", {2024y / 3 / 1, 2024y / 3 / 31}, registry::EarlierPeriod::Previous},
        {"20 days and the 20 before", {2025y / 5 / 7, 2025y / 5 / 26}, registry::EarlierPeriod::Previous},
        {"February and the year before", {2026y / 2 / 1, 2026y / 2 / 28}, registry::EarlierPeriod::LastYear},
    };
    for (const Case& c : cases) {
        for (const FormId form : {FormId{MorbidityForm::Mladina}, FormId{VisitsForm::PosetaDeca}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(reports::forms::formName(form)));
            const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, c.period};
            // The copy keeps doctor and settlement, so the two runs differ in their period alone.
            reports::morbidity::MorbidityRequest otherRequest = request;
            otherRequest.period = registry::earlierPeriod(c.period, c.with);
            const registry::Comparison comparison = registry::comparePeriods(
                form, request, otherRequest.period, *connection, {}, c.period.to, isoWriter);
            const reports::CellTexts now = plainRun(form, request);
            // A visits form writes today's date: both runs of the comparison write the same day.
            const reports::CellTexts then = plainRun(form, otherRequest);
            EXPECT_EQ(comparison.nowCells, now);
            // For the first case the comparison is given 30 September as the day for both periods,
            // while the plain run of the earlier one uses that period's own last day. All cells
            // can therefore match only on a morbidity form; the loop below still checks a visits
            // form's earlier counts.
            if (std::holds_alternative<MorbidityForm>(form)) {
                EXPECT_EQ(comparison.otherCells, then);
            }
            // Index into comparison.cells, which holds count cells only, in the form's order. It
            // advances only on a count cell, and the last check catches surplus entries.
            std::size_t counts = 0;
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (!reports::audit::isCountCell(form, now[i].name))
                    continue;
                ASSERT_LT(counts, comparison.cells.size());
                EXPECT_EQ(comparison.cells[counts].cell, now[i].name);
                EXPECT_EQ(comparison.cells[counts].now, now[i].text);
                EXPECT_EQ(comparison.cells[counts].then, then[i].text);
                ++counts;
            }
            EXPECT_EQ(counts, comparison.cells.size());
        }
    }
}

} // namespace
