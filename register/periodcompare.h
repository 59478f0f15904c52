#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "reports/celltexts.h"
#include "reports/forms/filledform.h"
#include "reports/morbidity/morbidityrun.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace registry {

// The period a form is compared with.
enum class EarlierPeriod {
    // The period of the same shape right before: the previous calendar month, quarter or year when
    // the period is one, otherwise as many days ending the day before it begins.
    Previous,
    // The same days a year earlier; 29 February is 28 February.
    LastYear,
};

data::Period earlierPeriod(const data::Period& period, EarlierPeriod which);

// A count cell of the form in both periods, as printed.
struct ComparedCell {
    std::string cell;
    std::string now;
    std::string then;
    bool operator==(const ComparedCell&) const = default;
};

struct Comparison {
    data::Period period;
    data::Period other;
    reports::CellTexts nowCells;   // every cell of the form, as a run of the period writes them
    reports::CellTexts otherCells; // the same for the other period
    std::vector<ComparedCell> cells; // every count cell, in the order the form writes them
};

// Fills the form for both periods with the request's doctor and settlement: from one read of the
// visits when the periods touch or overlap, else one read each. Each period's cells are what a run
// of that period alone writes. Throws what the runs throw.
Comparison comparePeriods(const reports::forms::FormId& form, const reports::morbidity::MorbidityRequest& request,
                          const data::Period& other, const data::Connection& connection,
                          const data::Institution& institution, std::chrono::year_month_day today,
                          const reports::DateWriter& writeDate);

// The same with the form as it was made (shown, or recorded in the register) for its own period:
// its cells stand as they are, and only the other period is filled, with the form's doctor and
// settlement. A form handed in is compared as it was handed in, whatever the data says today.
Comparison compareWithForm(const reports::forms::FilledForm& made, const data::Period& other,
                           const data::Connection& connection, const data::Institution& institution,
                           std::chrono::year_month_day today, const reports::DateWriter& writeDate);

// Whether a change from `then` to `now` is worth marking: more than doubled or halved and at least
// `minimum` visits apart. Counts as printed ("-" is zero); texts that are no count are never marked.
bool markedChange(const std::string& then, const std::string& now, double factor = 2.0, long minimum = 5);

// A count as printed ("-" is zero); none for a text that is no count.
std::optional<long> printedCount(const std::string& text);

} // namespace registry
