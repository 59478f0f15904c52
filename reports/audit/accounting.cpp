/*
 * Accounts for the visits that a run of forms read: whether each was counted, why not, and what
 * was doubtful in its data. An accountant listens as a VisitObserver while the forms are being
 * filled and keeps one tally per form; when the run is over, account() turns a tally into a
 * RunAccount and addNote adds what holds for the whole period. The order matters in the three run
 * functions: the note asks the accountant whether it heard of a visit, so it has to come after the
 * read.
 */
#include "reports/audit/accounting.h"

#include "data/resultset.h"
#include "reports/all/allforms.h"
#include "reports/audit/personalnumber.h"
#include "reports/morbidity/rowlookup.h"
#include "reports/visitobserver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace reports::audit {

namespace {

using morbidity::MorbidityForm;
using visits::VisitsForm;

// warn reads these in every accountant, so a new check there may need its field added here.
constexpr data::VisitField AccountFields =
    data::VisitField::Mb | data::VisitField::DatRMissing | data::VisitField::MestoS;

// The checks are independent except the last two: a number that gives no birth day counts as
// invalid and is not compared. A visit with no birth date and no settlement code but a valid
// number adds one to missingBirthDate and one to noSettlementCode, and nothing to
// birthDateMismatch.
void warn(Warnings& w, const data::VisitRow& row) {
    if (row.dat_r_missing)
        ++w.missingBirthDate;
    if (!row.mesto_s)
        ++w.noSettlementCode;
    const auto born = personalNumberBirthDay(row.mb);
    if (!born)
        ++w.personalNumberInvalid;
    else if (!row.dat_r_missing && std::chrono::sys_days(*born) != row.dat_r)
        ++w.birthDateMismatch;
}

// Keeps the account of morbidity forms. The form index in the callbacks is a position in the list
// given to the constructor, and m_forms, m_lookups and m_tallies run parallel to it, so the run
// must be given the same forms in the same order.
class MorbidityAccountant : public VisitObserver {
public:
    explicit MorbidityAccountant(std::span<const MorbidityForm> forms) : m_forms(forms.begin(), forms.end()) {
        for (MorbidityForm form : forms)
            m_lookups.push_back(&morbidity::rowLookup(form));
        m_tallies.resize(forms.size());
    }

    // The kind of service is added for visitWithoutInsuredPerson, which tells first visits by it.
    data::VisitField fields() const override { return AccountFields | data::VisitField::VidNaUsluga; }
    bool everyVisit() const override { return true; }
    bool visitsWithoutInsuredPerson() const override { return true; }
    // A form's statement would give only the first visits (kind 1 or 2), and of those, whatever the
    // doctor and settlement choice, none: the choices need the person.
    void visitWithoutInsuredPerson(const data::VisitRow& row) override {
        // Counted whatever the kind, since heardAny() needs to know just that the period holds a
        // visit; the first visits are counted apart for the account.
        ++m_withoutPerson;
        if (row.vidnausluga == "1" || row.vidnausluga == "2")
            ++m_firstWithoutPerson;
    }

    // Puts each visit in exactly one of three places, so read equals noDiagnosisGroup + noAgeBand
    // + counted. The empty test comes first because front() needs a row; a visit without rows is
    // therefore listed under noDiagnosisGroup whatever the patient's age.
    void morbidityVisit(std::size_t form, const data::VisitRow& row, std::span<const RowCount> rows) override {
        Tally& t = m_tallies[form];
        ++t.read;
        warn(t.warnings, row);
        if (rows.empty()) {
            ++t.notCounted.noDiagnosisGroup;
            // The second code is kept only when the form knows the category of the first;
            // otherwise it stays nullopt, and visits with the same s_dija are summed in one entry
            // however their s_dija2 differ.
            std::optional<std::string> subdivision;
            if (m_lookups[form]->hasCategory(row.s_dija))
                subdivision = std::string(row.s_dija2);
            ++t.codes[{std::string(row.s_dija), std::move(subdivision)}];
        } else if (rows.front().band == 0) {
            // The band depends on the patient only: the same in every row.
            ++t.notCounted.noAgeBand;
        } else {
            ++t.counted;
            // The index is in range as long as a visit gives at most RowLookup::MaxRows rows, for
            // the array has one slot more; slot 0 stays unused, as a visit without rows took the
            // first branch.
            ++t.rowsPerVisit[rows.size()];
        }
    }

    // Copies one tally into an account. The request just labels it with period, doctor and
    // settlement and filters nothing here.
    RunAccount account(std::size_t form, const morbidity::MorbidityRequest& request) const {
        const Tally& t = m_tallies[form];
        RunAccount a;
        a.form = std::string(morbidity::documentName(m_forms[form]));
        a.morbidity = true;
        a.period = request.period;
        a.doctor = request.doctor;
        a.settlement = request.settlement;
        a.visitsRead = t.read;
        a.visitsCounted = t.counted;
        a.notCounted = t.notCounted;
        for (std::size_t n = 1; n < t.rowsPerVisit.size(); ++n) {
            if (t.rowsPerVisit[n] != 0)
                a.rowsPerVisit[static_cast<int>(n)] = t.rowsPerVisit[n];
        }
        for (const auto& [code, visits] : t.codes)
            a.codesInNoGroup.push_back({code.first, code.second, visits});
        // The map yields the codes in ascending order and the stable sort keeps that order among
        // equal counts: A 2, B 5, C 2 becomes B 5, A 2, C 2.
        std::stable_sort(a.codesInNoGroup.begin(), a.codesInNoGroup.end(),
                         [](const UncountedCode& x, const UncountedCode& y) { return x.visits > y.visits; });
        a.warnings = t.warnings;
        a.visitsWithoutInsuredPerson = m_firstWithoutPerson;
        return a;
    }

    // Whether the read told of any visit: one that a form took, or one of no insured person.
    bool heardAny() const {
        return m_withoutPerson != 0 ||
               std::any_of(m_tallies.begin(), m_tallies.end(), [](const Tally& t) { return t.read != 0; });
    }

private:
    struct Tally {
        std::int64_t read = 0;
        std::int64_t counted = 0;
        NotCounted notCounted;
        std::array<std::int64_t, morbidity::RowLookup::MaxRows + 1> rowsPerVisit{};
        // Visits by diagnosis code and subdivision; nullopt as the second part is a key of its
        // own, distinct from an empty text.
        std::map<std::pair<std::string, std::optional<std::string>>, std::int64_t> codes;
        Warnings warnings;
    };
    std::vector<MorbidityForm> m_forms;
    std::vector<const morbidity::RowLookup*> m_lookups;
    std::vector<Tally> m_tallies;
    std::int64_t m_withoutPerson = 0;
    std::int64_t m_firstWithoutPerson = 0;
};

// Keeps the account of visits forms, with the form index again a position in the constructor's
// list. Diagnosis groups play no part here, so a visit is either counted or without an age band.
class VisitsAccountant : public VisitObserver {
public:
    explicit VisitsAccountant(std::span<const VisitsForm> forms) : m_forms(forms.begin(), forms.end()) {
        m_tallies.resize(forms.size());
    }

    data::VisitField fields() const override { return AccountFields; }
    bool everyVisit() const override { return true; }
    bool visitsWithoutInsuredPerson() const override { return true; }

    void visitWithoutInsuredPerson(const data::VisitRow& /*row*/) override { ++m_withoutPerson; }

    void visitsVisit(std::size_t form, const data::VisitRow& row, bool /*grad*/,
                     const demographics::VisitCounters& added) override {
        Tally& t = m_tallies[form];
        ++t.read;
        warn(t.warnings, row);
        // added holds what this visit alone put into the form's counters; when it equals fresh
        // counters, the visit changed nothing.
        if (added == demographics::VisitCounters{})
            ++t.noAgeBand;
        else
            ++t.counted;
    }

    RunAccount account(std::size_t form, const data::Period& period) const {
        const Tally& t = m_tallies[form];
        RunAccount a;
        a.form = std::string(visits::documentName(m_forms[form]));
        a.period = period;
        a.visitsRead = t.read;
        a.visitsCounted = t.counted;
        a.notCounted.noAgeBand = t.noAgeBand;
        a.warnings = t.warnings;
        a.visitsWithoutInsuredPerson = m_withoutPerson;
        return a;
    }

    // Whether the read gave any visit at all: every form reads every visit of the period.
    bool readAny() const { return m_withoutPerson != 0 || (!m_tallies.empty() && m_tallies.front().read != 0); }

private:
    struct Tally {
        std::int64_t read = 0;
        std::int64_t counted = 0;
        std::int64_t noAgeBand = 0;
        Warnings warnings;
    };
    std::vector<VisitsForm> m_forms;
    std::vector<Tally> m_tallies;
    std::int64_t m_withoutPerson = 0;
};

// Both kinds of forms of one read.
class AllAccountant : public VisitObserver {
public:
    AllAccountant() : m_morbidity(morbidity::AllMorbidityForms), m_visits(visits::AllVisitsForms) {}

    data::VisitField fields() const override { return m_morbidity.fields() | m_visits.fields(); }
    bool everyVisit() const override { return true; }
    bool visitsWithoutInsuredPerson() const override { return true; }
    void visitWithoutInsuredPerson(const data::VisitRow& row) override {
        m_visits.visitWithoutInsuredPerson(row);
        m_morbidity.visitWithoutInsuredPerson(row);
    }
    // Each kind of form is indexed from 0 on its own, so the index goes on unchanged.
    void morbidityVisit(std::size_t form, const data::VisitRow& row, std::span<const RowCount> rows) override {
        m_morbidity.morbidityVisit(form, row, rows);
    }
    void visitsVisit(std::size_t form, const data::VisitRow& row, bool grad,
                     const demographics::VisitCounters& added) override {
        m_visits.visitsVisit(form, row, grad, added);
    }

    MorbidityAccountant m_morbidity;
    VisitsAccountant m_visits;
};

void addNote(RunAccount& account, const PeriodFacts& facts) {
    account.note = facts.note;
    account.firstVisit = facts.firstVisit;
    account.lastVisit = facts.lastVisit;
}

// The comparison is strict: a period of a single day, whose two ends are equal, is in order.
bool startsAfterEnd(const data::Period& period) {
    return std::chrono::sys_days(period.from) > std::chrono::sys_days(period.to);
}

// A period without a single visit: the practice's first and last visit day, for the sentence that
// says so. One statement over the whole table, asked only then.
void noVisits(const data::Connection& connection, PeriodFacts& facts) {
    facts.note = PeriodNote::NoVisits;
    // min and max without a group give one row even from an empty table, so row 0 is there; its
    // values are then null.
    const data::Query span("practiceVisits", {"select min(data) as first, max(data) as last from pregledi1"});
    const data::ResultSet days(connection, span);
    facts.firstVisit = data::parseIsoDate(days.text(0, days.column("first")));
    facts.lastVisit = data::parseIsoDate(days.text(0, days.column("last")));
}

// The note of a run whose one read gave every visit of the period, with or without an insured
// person: anyVisit tells whether the period holds any, asked only for a period that does not
// start after it ends.
PeriodFacts readNote(const data::Connection& connection, const data::Period& period,
                     const std::function<bool()>& anyVisit) {
    // A period that starts after it ends is settled first, without calling anyVisit, which may
    // send a statement of its own.
    PeriodFacts facts;
    if (startsAfterEnd(period))
        facts.note = PeriodNote::StartsAfterEnd;
    else if (!anyVisit())
        noVisits(connection, facts);
    return facts;
}

// Whether the period holds a visit: the server stops at the first one.
bool periodHasVisit(const data::Connection& connection, const data::Period& period) {
    // between includes both end days, and exists gives one row whatever it finds, so row 0 can be
    // read.
    data::Query any("periodHasVisit",
                    {"select exists (select 1 from pregledi1 where pregledi1.data between :datumod and :datumdo)",
                     "  as any_visit"});
    any.bindDate("datumod", period.from);
    any.bindDate("datumdo", period.to);
    const data::ResultSet result(connection, any);
    return result.text(0, result.column("any_visit")) == "t";
}

} // namespace

// Weights each number of visits by the rows they went into: 5 visits in one row and 2 in three
// give 5 * 1 + 2 * 3 = 11.
std::int64_t RunAccount::additions() const {
    std::int64_t sum = 0;
    for (const auto& [rows, visits] : rowsPerVisit)
        sum += rows * visits;
    return sum;
}

// No read has been observed here, so the server is asked: at most one statement for whether there
// is a visit and one for the first and last day.
PeriodFacts periodFacts(const data::Connection& connection, const data::Period& period) {
    return readNote(connection, period, [&] { return periodHasVisit(connection, period); });
}

std::string morbidityAccountedStatement(std::span<const MorbidityForm> forms, const data::Connection& connection,
                                        data::QueryCatalogue& catalogue, const morbidity::MorbidityRequest& request) {
    // The accountant hears nothing here; it lends its fields() and its two answers, which shape
    // the statement. What a further observer passed to the run as also might ask for is not
    // included.
    const MorbidityAccountant accountant(forms);
    return morbidity::morbidityStatement(forms, connection, catalogue, request, &accountant);
}

std::string visitsAccountedStatement(std::span<const VisitsForm> forms, const data::Connection& connection,
                                     const data::Period& period) {
    const VisitsAccountant accountant(forms);
    return visits::visitsStatement(forms, connection, period, &accountant);
}

std::string allAccountedStatement(const data::Connection& connection, const morbidity::MorbidityRequest& request) {
    const AllAccountant accountant;
    return all::allFormsStatement(connection, request, &accountant);
}

AccountedRun runMorbidityAccounted(std::span<const MorbidityForm> forms, const data::Connection& connection,
                                   data::QueryCatalogue& catalogue, const data::Institution& institution,
                                   std::span<demographics::TallyArrays> tallies,
                                   const morbidity::MorbidityRequest& request, const DateWriter& writeDate,
                                   VisitObserver* also) {
    MorbidityAccountant accountant(forms);
    // Passes the run to the accountant and, when given, to also; both must live until the run
    // returns.
    TeeObserver observer(accountant, also);
    AccountedRun run;
    run.cells = morbidity::runMorbidityForms(forms, connection, catalogue, institution, tallies, request, writeDate,
                                             &observer);
    // The read gave every visit of the period but told only those the forms take and those of no
    // insured person: whether the period holds any other is asked only when it told of none.
    const PeriodFacts facts = readNote(connection, request.period, [&] {
        return accountant.heardAny() || periodHasVisit(connection, request.period);
    });
    for (std::size_t f = 0; f < forms.size(); ++f) {
        run.accounts.push_back(accountant.account(f, request));
        addNote(run.accounts.back(), facts);
    }
    return run;
}

AccountedRun runVisitsAccounted(std::span<const VisitsForm> forms, const data::Connection& connection,
                                data::QueryCatalogue& catalogue, const data::Institution& institution,
                                std::span<demographics::VisitCounters> counters, const data::Period& period,
                                std::chrono::year_month_day today, const DateWriter& writeDate,
                                VisitObserver* also) {
    VisitsAccountant accountant(forms);
    TeeObserver observer(accountant, also);
    AccountedRun run;
    run.cells = visits::runVisitsForms(forms, connection, catalogue, institution, counters, period, today, writeDate,
                                       &observer);
    // The read gave the visits of no insured person too: no second statement counts them.
    const PeriodFacts facts = readNote(connection, period, [&] { return accountant.readAny(); });
    for (std::size_t f = 0; f < forms.size(); ++f) {
        run.accounts.push_back(accountant.account(f, period));
        addNote(run.accounts.back(), facts);
    }
    return run;
}

AccountedRun runAllAccounted(const data::Connection& connection, const data::Institution& institution,
                             std::span<demographics::TallyArrays, 3> tallies,
                             std::span<demographics::VisitCounters, 3> counters,
                             const morbidity::MorbidityRequest& request, std::chrono::year_month_day today,
                             const DateWriter& writeDate, VisitObserver* also) {
    AllAccountant accountant;
    TeeObserver observer(accountant, also);
    AccountedRun run;
    const std::array<CellTexts, 6> cells =
        all::runAllForms(connection, institution, tallies, counters, request, today, writeDate, &observer);
    run.cells.assign(cells.begin(), cells.end());
    // The read gave the visits of no insured person too: no second statement counts them.
    const PeriodFacts facts = readNote(connection, request.period, [&] { return accountant.m_visits.readAny(); });
    // Morbidity forms first, as runAllForms orders its results, so accounts[i] belongs to
    // cells[i].
    for (std::size_t f = 0; f < morbidity::AllMorbidityForms.size(); ++f)
        run.accounts.push_back(accountant.m_morbidity.account(f, request));
    for (std::size_t f = 0; f < visits::AllVisitsForms.size(); ++f)
        run.accounts.push_back(accountant.m_visits.account(f, request.period));
    for (RunAccount& account : run.accounts)
        addNote(account, facts);
    return run;
}

} // namespace reports::audit
