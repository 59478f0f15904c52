#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/visitcounters.h"
#include "reports/celltexts.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace reports::visits {

// The three visits forms.
enum class VisitsForm {
    PosetaOrdinacija, // general medicine: frxPosetaOrdinacija, calculate5
    PosetaMladina,    // school children and youth: frxPosetaMladina, calculate4
    PosetaDeca,       // children: frxPosetaDeca, calculate3
};

inline constexpr std::array<VisitsForm, 3> AllVisitsForms = {VisitsForm::PosetaOrdinacija, VisitsForm::PosetaMladina,
                                                              VisitsForm::PosetaDeca};

std::string_view documentName(VisitsForm form);

// One visits run: clears the form's counters, counts the urban and then the rural visits of
// the period, and returns the cells it writes: the period and today's date, the institution's
// particulars, then the counts. Throws data::DbError; the counters then keep partial counts.
CellTexts runVisits(VisitsForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                    const data::Institution& institution, demographics::VisitCounters& counters,
                    const data::Period& period, std::chrono::year_month_day today, const DateWriter& writeDate);

// Several visits forms of one period from a single urban and a single rural pass. counters
// holds one set per form. Results in the order of forms.
std::vector<CellTexts> runVisitsForms(std::span<const VisitsForm> forms, const data::Connection& connection,
                                      data::QueryCatalogue& catalogue, const data::Institution& institution,
                                      std::span<demographics::VisitCounters> counters, const data::Period& period,
                                      std::chrono::year_month_day today, const DateWriter& writeDate);

// The statements that runVisitsForms sends to the server, the urban one first (for benchmarks and
// diagnostics). Binds the queries' parameters as the run does.
std::vector<std::string> visitsStatements(std::span<const VisitsForm> forms, const data::Connection& connection,
                                          data::QueryCatalogue& catalogue, const data::Period& period);

} // namespace reports::visits
