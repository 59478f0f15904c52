#pragma once

#include "data/connection.h"
#include "data/querycatalogue.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visitobserver.h"
#include "reports/visits/visitsrun.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace reports::audit {

using Form = std::variant<morbidity::MorbidityForm, visits::VisitsForm>;

// One addition to a count cell: the visit, its patient and, for a morbidity form, the row of the
// form it counted in (a visit whose diagnosis is in two rows of a chapter adds twice to its subtotal).
struct Addition {
    std::chrono::year_month_day visitDay;
    std::string personalNumber;
    std::string name;             // the insured person's surname and first name
    std::string registeredDoctor; // code of the doctor the patient is registered with
    std::optional<std::int32_t> settlement;
    std::optional<std::chrono::year_month_day> birthDay; // none when missing
    std::string category;
    std::string subdivision;
    std::string kind; // kind of service
    int row = 0;      // morbidity forms: the row index, from 1; 0 for the visits forms
};

// True when the form writes a count into the cell of that name (any letter case).
bool isCountCell(const Form& form, std::string_view cell);

// True when every count cell of the filled form holds zero ("-" or "0").
bool countsAllZero(const Form& form, const CellTexts& cells);

// How much one visit adds to one count cell of a form, from what a run did with the visit.
class CellMatcher {
public:
    // Throws std::invalid_argument when the form writes no count into the cell.
    CellMatcher(const Form& form, std::string_view cell);

    // A morbidity form's visit: the rows it counted in (a row whose band is 0 added nothing).
    std::int64_t additions(std::span<const RowCount> rows) const;
    // A visits form's visit: what it added to the form's counters.
    std::int64_t additions(const demographics::VisitCounters& added) const;

private:
    bool inCell(const RowCount& counted) const;
    Form m_form;
    morbidity::CountCell m_morbidityCell;
    std::size_t m_visitsCell = 0;
    int m_first = 0; // a subtotal's rows
    int m_last = 0;
};

// The additions behind one count cell of a run of the form over request's period and, for a
// morbidity form, its doctor and settlement: as many as the cell's count, in the order of the
// register (by day, then by the examination's running number; a visit's rows of the form in
// their order).
// Reads the period again, as the run does. Throws std::invalid_argument when the cell is not a
// count cell of the form, and what the run throws.
std::int64_t explainCell(const Form& form, std::string_view cell, const morbidity::MorbidityRequest& request,
                         const data::Connection& connection, data::QueryCatalogue& catalogue,
                         const std::function<void(const Addition&)>& sink);

// The statement explainCell streams the cell's visits with (for benchmarks and diagnostics).
// Throws what explainCell throws before it reads.
std::string explainStatement(const Form& form, std::string_view cell, const morbidity::MorbidityRequest& request,
                             const data::Connection& connection, data::QueryCatalogue& catalogue);

} // namespace reports::audit
