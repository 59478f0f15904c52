#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"

#include <array>
#include <chrono>
#include <span>
#include <string>

namespace reports::all {

// The six forms of one request from a single read of the period's visits: every visit joined
// with its insured person. The visits forms count every visit; the morbidity forms take the first
// visits of the chosen doctor's patients and settlement, decided here in the same way as the
// morbidity queries' conditions decide it on the server. The server leaves out only patients born
// outside the days that all six forms together can count.
//
// Results: the morbidity forms in the order of morbidity::AllMorbidityForms, then the visits forms
// in the order of visits::AllVisitsForms. Throws data::DbError and UnreadableSexDigits (a
// demographics::ConversionError); the tallies and counters then keep partial counts. An observer
// hears every visit read by the visits forms and every visit the morbidity forms take, and, when it
// asks, the period's visits of no insured person (which no form counts).
std::array<CellTexts, 6> runAllForms(const data::Connection& connection, const data::Institution& institution,
                                     std::span<demographics::TallyArrays, 3> tallies,
                                     std::span<demographics::VisitCounters, 3> counters,
                                     const morbidity::MorbidityRequest& request, std::chrono::year_month_day today,
                                     const DateWriter& writeDate, VisitObserver* observer = nullptr);

// The statement that runAllForms sends to the server with this observer or none (for benchmarks,
// diagnostics and a row estimate).
std::string allFormsStatement(const data::Connection& connection, const morbidity::MorbidityRequest& request,
                              const VisitObserver* observer = nullptr);

} // namespace reports::all
