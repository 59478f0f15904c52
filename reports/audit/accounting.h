#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/audit/runaccount.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <span>
#include <string>
#include <vector>

namespace reports::audit {

// Forms filled by one run and the account of each, in the order of the forms.
struct AccountedRun {
    std::vector<CellTexts> cells;
    std::vector<RunAccount> accounts;
};

// The accounted runs: `also`, when given, hears the run as well.

// runMorbidityForms with an account of each form, from one read as runAllAccounted reads: every
// visit of the period, the insured persons joined with a left join, the kind of service, doctor and
// settlement decided in the program. The account holds the visits the forms take (not only those
// of patients the forms' age bands take) and, of the visits of no insured person, those of kind 1
// or 2. One more statement only for a period from which the forms take no visit and that has no
// visit of no insured person (whether it has a visit at all). Throws what runMorbidityForms throws.
AccountedRun runMorbidityAccounted(std::span<const morbidity::MorbidityForm> forms, const data::Connection& connection,
                                   data::QueryCatalogue& catalogue, const data::Institution& institution,
                                   std::span<demographics::TallyArrays> tallies,
                                   const morbidity::MorbidityRequest& request, const DateWriter& writeDate,
                                   VisitObserver* also = nullptr);

// runVisitsForms with an account of each form. The run then reads every visit of the period, and in
// the same read (the insured persons joined with a left join) the visits of a personal number that
// belongs to no insured person, which it counts for the account only. One more statement only for a
// period without a single visit (the practice's first and last visit day).
AccountedRun runVisitsAccounted(std::span<const visits::VisitsForm> forms, const data::Connection& connection,
                                data::QueryCatalogue& catalogue, const data::Institution& institution,
                                std::span<demographics::VisitCounters> counters, const data::Period& period,
                                std::chrono::year_month_day today, const DateWriter& writeDate,
                                VisitObserver* also = nullptr);

// reports::all::runAllForms with an account of each of the six forms, in the same order, from one
// read as runVisitsAccounted reads. For the morbidity forms the account holds the visits they take
// (first visits of the chosen doctor and settlement), and of the visits of no insured person those
// of kind 1 or 2.
AccountedRun runAllAccounted(const data::Connection& connection, const data::Institution& institution,
                             std::span<demographics::TallyArrays, 3> tallies,
                             std::span<demographics::VisitCounters, 3> counters,
                             const morbidity::MorbidityRequest& request, std::chrono::year_month_day today,
                             const DateWriter& writeDate, VisitObserver* also = nullptr);

// The statements the three accounted runs stream their visits with, for an estimate of the rows
// they read. Throws what the statements of the plain runs throw.
std::string morbidityAccountedStatement(std::span<const morbidity::MorbidityForm> forms,
                                        const data::Connection& connection, data::QueryCatalogue& catalogue,
                                        const morbidity::MorbidityRequest& request);
std::string visitsAccountedStatement(std::span<const visits::VisitsForm> forms, const data::Connection& connection,
                                     const data::Period& period);
std::string allAccountedStatement(const data::Connection& connection, const morbidity::MorbidityRequest& request);

// What the account says about a period as a whole, whatever the form and filters.
struct PeriodFacts {
    PeriodNote note = PeriodNote::None;
    std::optional<std::chrono::year_month_day> firstVisit;
    std::optional<std::chrono::year_month_day> lastVisit;
};

// The note of a period whose forms came out empty: whether it starts after it ends, or holds no
// visit at all (then one more statement for the practice's first and last visit day). Throws
// data::DbError.
PeriodFacts periodFacts(const data::Connection& connection, const data::Period& period);

} // namespace reports::audit
