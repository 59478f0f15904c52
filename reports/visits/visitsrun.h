#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "data/settlements.h"
#include "data/visitstream.h"
#include "demographics/reference.h"
#include "demographics/visitcounters.h"
#include "reports/celltexts.h"
#include "reports/visitobserver.h"

#include <array>
#include <optional>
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

// One visits run: clears the form's counters, reads the period's visits in one statement with
// each patient's settlement code, counts each visit as urban or rural, and returns the cells it
// writes: the period and today's date, the institution's particulars, then the counts. Throws
// data::DbError; the counters then keep partial counts. An observer hears every visit read (and,
// when it asks, the period's visits of no insured person, which the form does not count).
CellTexts runVisits(VisitsForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                    const data::Institution& institution, demographics::VisitCounters& counters,
                    const data::Period& period, std::chrono::year_month_day today, const DateWriter& writeDate,
                    VisitObserver* observer = nullptr);

// Several visits forms of one period from a single read. counters holds one set per form.
// Results in the order of forms.
std::vector<CellTexts> runVisitsForms(std::span<const VisitsForm> forms, const data::Connection& connection,
                                      data::QueryCatalogue& catalogue, const data::Institution& institution,
                                      std::span<demographics::VisitCounters> counters, const data::Period& period,
                                      std::chrono::year_month_day today, const DateWriter& writeDate,
                                      VisitObserver* observer = nullptr);

// A count cell the form writes, found by name regardless of letter case: its position among them.
std::optional<std::size_t> countCell(VisitsForm form, std::string_view name);

// The cell's count from a set of counters. From the counters that one visit added, what the visit
// added to the cell (0 or 1).
std::int64_t countCellValue(VisitsForm form, std::size_t cell, const demographics::VisitCounters& counters);

// The same forms counted from the urban and the rural visit query read apart, each with its
// fixed settlement condition: the two reads by which the forms are defined, kept to check the
// single read against.
std::vector<CellTexts> runVisitsFormsFromSettlementQueries(std::span<const VisitsForm> forms,
                                                           const data::Connection& connection,
                                                           data::QueryCatalogue& catalogue,
                                                           const data::Institution& institution,
                                                           std::span<demographics::VisitCounters> counters,
                                                           const data::Period& period,
                                                           std::chrono::year_month_day today,
                                                           const DateWriter& writeDate);

// The statement that runVisitsForms sends to the server with this observer or none (for
// benchmarks, diagnostics and a row estimate).
std::string visitsStatement(std::span<const VisitsForm> forms, const data::Connection& connection,
                            const data::Period& period, const VisitObserver* observer = nullptr);

// Counts visit rows into the counters of several visits forms of one period: the one place where
// a visit row meets the forms' classifiers. Made, it clears the counters; the rows it is given
// must carry the fields of data::VisitCountFields and the settlement code.
class VisitsCounting {
public:
    VisitsCounting(std::span<const VisitsForm> forms, std::span<demographics::VisitCounters> counters,
                   const data::Period& period);

    // The birth days that any of the forms can count: visits of patients born on other days
    // change no counter and need not be read.
    data::BirthDayRange birthDays() const;

    // Counts one visit, urban or rural by its settlement code.
    void count(const data::VisitRow& row) { count(row, data::isVisitUrban(row.mesto_s)); }
    void count(const data::VisitRow& row, bool grad);
    // The same, and tells the observer what each form added.
    void count(const data::VisitRow& row, VisitObserver& observer) {
        count(row, data::isVisitUrban(row.mesto_s), observer);
    }
    void count(const data::VisitRow& row, bool grad, VisitObserver& observer);

    // Works out the remaining categories and returns the cells of each form, in the order of forms.
    std::vector<CellTexts> finish(const data::Institution& institution, std::chrono::year_month_day today,
                                  const DateWriter& writeDate);

private:
    std::span<const VisitsForm> m_forms;
    std::span<demographics::VisitCounters> m_counters;
    data::Period m_period;
    demographics::Reference m_reference;
};

} // namespace reports::visits
