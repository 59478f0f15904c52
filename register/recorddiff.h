#pragma once

#include "data/connection.h"
#include "data/querycatalogue.h"
#include "register/formregister.h"
#include "register/visitprints.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace registry {

// A count cell whose text differs between a record and today's run of its form, with how many of
// the visits that count in it today are new since the record (added) or were read then with other
// fields (changed). Visits removed since, or that counted in it only then, are not attributed: the
// record keeps no cells of a visit.
struct CellChange {
    std::string cell;
    std::string then;
    std::string now;
    std::int64_t addedVisits = 0;
    std::int64_t changedVisits = 0;
    bool operator==(const CellChange&) const = default;
};

// What changed since a record: its count cells then and now, and its visits.
struct RecordDiff {
    reports::CellTexts nowCells; // every cell of today's run
    std::vector<CellChange> cells; // in the order the form writes them
    VisitChanges visits;
};

// Runs the record's form with its period, doctor and settlement on today's data and compares.
// The doctor is found by the code the record keeps, whether or not the doctor is still active.
// Throws what the run throws.
RecordDiff diffRecord(const Record& then, const data::Connection& connection, data::QueryCatalogue& catalogue,
                      const data::Institution& institution, std::chrono::year_month_day today,
                      const reports::DateWriter& writeDate);


} // namespace registry
