/*
 * Builds the jobs that fill the report forms: one morbidity form, one visits form, or all six
 * together. A job loads the institution, adds a row estimate for the statement it is about to run,
 * runs the forms and puts their cells into a RunResult in form order. With accounting on, a
 * different statement and runner are used, and the accounts travel beside the cells. With it off,
 * a result of nothing but zeros leads to one further question about the period.
 */
#include "app/main/reportjobs.h"

#include "app/shared/dates.h"
#include "data/estimaterows.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/all/allforms.h"
#include "reports/audit/accounting.h"
#include "reports/audit/celldrill.h"

#include <array>
#include <memory>

namespace app {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

namespace {

// When every form came out empty, one more question to the server: whether the period holds any
// visit at all.
void notePeriodWithoutVisits(RunResult& result, const data::Connection& connection, const data::Period& period) {
    // One form with a count other than zero settles the matter and spares the server the question.
    for (const RunResult::Filled& filled : result.forms) {
        if (!reports::audit::countsAllZero(filled.form, filled.cells))
            return;
    }
    reports::audit::PeriodFacts facts = reports::audit::periodFacts(connection, period);
    // Any other note is dropped, and emptyPeriod stays unset.
    if (facts.note == reports::audit::PeriodNote::NoVisits)
        result.emptyPeriod = std::move(facts);
}

} // namespace

// The inputs are captured by value, so the job can run after the caller's own copies are gone.
RunJob morbidityJob(MorbidityForm form, reports::morbidity::MorbidityRequest request, Accounting accounting) {
    return [form, request, accounting](RunContext& context) {
        const data::Connection& connection = context.connection();
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
        // The statement builders and runners take a list of forms; with this list of one, front()
        // below is the form's own result.
        const MorbidityForm forms[] = {form};
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 1>>();
        RunResult result;
        if (accounting == Accounting::On) {
            // The estimate goes in before the run, so that progress has something to be measured
            // against. It is taken from the accounted statement, which reads more visits than the
            // plain one.
            context.addEstimate(data::estimateRows(
                connection, reports::audit::morbidityAccountedStatement(forms, connection, catalogue, request)));
            reports::audit::AccountedRun run = reports::audit::runMorbidityAccounted(
                forms, connection, catalogue, institution, *tallies, request, formDate);
            result.forms.push_back({form, std::move(run.cells.front()), std::move(run.accounts.front())});
        } else {
            context.addEstimate(data::estimateRows(
                connection, reports::morbidity::morbidityStatement(forms, connection, catalogue, request)));
            std::vector<reports::CellTexts> cells = reports::morbidity::runMorbidityForms(
                forms, connection, catalogue, institution, *tallies, request, formDate);
            result.forms.push_back({form, std::move(cells.front()), std::nullopt});
            // Comes after push_back, because it reads the cells from the result; the vector they
            // came from has been moved out of.
            notePeriodWithoutVisits(result, connection, request.period);
        }
        return result;
    };
}

// Takes the same steps as morbidityJob, with visit counters in place of the tallies and with today
// handed on to the runner besides the period.
RunJob visitsJob(VisitsForm form, data::Period period, std::chrono::year_month_day today, Accounting accounting) {
    return [form, period, today, accounting](RunContext& context) {
        const data::Connection& connection = context.connection();
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
        const VisitsForm forms[] = {form};
        std::array<demographics::VisitCounters, 1> counters;
        RunResult result;
        if (accounting == Accounting::On) {
            context.addEstimate(
                data::estimateRows(connection, reports::audit::visitsAccountedStatement(forms, connection, period)));
            reports::audit::AccountedRun run = reports::audit::runVisitsAccounted(
                forms, connection, catalogue, institution, counters, period, today, formDate);
            result.forms.push_back({form, std::move(run.cells.front()), std::move(run.accounts.front())});
        } else {
            context.addEstimate(
                data::estimateRows(connection, reports::visits::visitsStatement(forms, connection, period)));
            std::vector<reports::CellTexts> cells = reports::visits::runVisitsForms(
                forms, connection, catalogue, institution, counters, period, today, formDate);
            result.forms.push_back({form, std::move(cells.front()), std::nullopt});
            notePeriodWithoutVisits(result, connection, period);
        }
        return result;
    };
}

RunJob allSixJob(reports::morbidity::MorbidityRequest request, std::chrono::year_month_day today,
                 Accounting accounting) {
    return [request, today, accounting](RunContext& context) {
        const data::Connection& connection = context.connection();
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
        // One tally for each morbidity form and, below, one counter for each visits form.
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        reports::audit::AccountedRun run;
        if (accounting == Accounting::On) {
            context.addEstimate(
                data::estimateRows(connection, reports::audit::allAccountedStatement(connection, request)));
            run = reports::audit::runAllAccounted(connection, institution, *tallies, counters, request, today,
                                                  formDate);
        } else {
            context.addEstimate(data::estimateRows(connection, reports::all::allFormsStatement(connection, request)));
            const std::array<reports::CellTexts, 6> cells =
                reports::all::runAllForms(connection, institution, *tallies, counters, request, today, formDate);
            // Copied into the same structure the accounted branch fills, so that the code below
            // serves both; the accounts stay empty here.
            run.cells.assign(cells.begin(), cells.end());
        }
        // Gives nothing when the run made no accounts. It moves the account out, so it may be
        // called just once for an index.
        auto account = [&run](std::size_t i) {
            return i < run.accounts.size() ? std::optional(std::move(run.accounts[i])) : std::nullopt;
        };
        RunResult result;
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back({reports::morbidity::AllMorbidityForms[i], std::move(run.cells[i]), account(i)});
        // The six sets of cells lie in one row, morbidity at 0 to 2 and visits at 3 to 5: i = 1
        // takes cells and account 4 here.
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back(
                {reports::visits::AllVisitsForms[i], std::move(run.cells[3 + i]), account(3 + i)});
        // Waits until all six forms are in the result, as a count in any one of them makes the
        // question needless.
        if (accounting == Accounting::Off)
            notePeriodWithoutVisits(result, connection, request.period);
        return result;
    };
}

} // namespace app
