#pragma once

#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/query.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reports::audit {

// Visits read but added to no count cell, by reason. A visit with both reasons counts under the first.
struct NotCounted {
    std::int64_t noDiagnosisGroup = 0; // morbidity forms: the diagnosis is in no row of the form
    std::int64_t noAgeBand = 0;        // the patient is in no age band of the form
    bool operator==(const NotCounted&) const = default;
};

// Visits read whose patient record is doubtful; a visit may be in several.
struct Warnings {
    std::int64_t missingBirthDate = 0;      // no birth date: the forms read it as 30 December 1899
    std::int64_t noSettlementCode = 0;      // no settlement code
    std::int64_t personalNumberInvalid = 0; // not 13 digits, a wrong check digit, or no date in its first seven
    std::int64_t birthDateMismatch = 0;     // a valid personal number whose date is not the birth date
    bool operator==(const Warnings&) const = default;
};

// A diagnosis of visits that a morbidity form has in no row. The subdivision is given where it
// decided: the form has the category in some row, but not with this subdivision (empty: none).
struct UncountedCode {
    std::string category;
    std::optional<std::string> subdivision;
    std::int64_t visits = 0;
    bool operator==(const UncountedCode&) const = default;
};

// What makes a period's empty form worth a sentence.
enum class PeriodNote {
    None,
    StartsAfterEnd, // the period starts after it ends
    NoVisits,       // the period holds no visit at all (firstVisit and lastVisit give the practice's)
};

// The account of one form's run: what became of every visit the run read.
// visitsRead = visitsCounted + notCounted.noDiagnosisGroup + notCounted.noAgeBand, and for a
// morbidity form the sum of its grand totals (male and female) is the sum of n * rowsPerVisit[n].
struct RunAccount {
    std::string form; // the form's report document, "frxDeca"
    bool morbidity = false;
    data::Period period;
    // Morbidity forms only: the doctor (none: every doctor's patients) and the settlement choice.
    std::optional<data::Doctor> doctor;
    data::Settlement settlement = data::Settlement::GradSelo;

    // The visit rows the form's statements give for the period and the filters (urban and rural together).
    std::int64_t visitsRead = 0;
    // The visits that added to at least one count cell.
    std::int64_t visitsCounted = 0;
    NotCounted notCounted;
    // Morbidity forms: counted visits by the number of rows they count in.
    std::map<int, std::int64_t> rowsPerVisit;
    // Morbidity forms: the diagnoses of the noDiagnosisGroup visits, most frequent first.
    std::vector<UncountedCode> codesInNoGroup;
    Warnings warnings;
    // Visits of the period (morbidity forms: of kind 1 or 2) whose personal number belongs to no
    // insured person, whatever the doctor and settlement choice: no statement gives them.
    std::int64_t visitsWithoutInsuredPerson = 0;

    PeriodNote note = PeriodNote::None;
    std::optional<std::chrono::year_month_day> firstVisit; // the practice's first and last visit day,
    std::optional<std::chrono::year_month_day> lastVisit;  // with NoVisits (none when it has none)

    // The grand totals' sum for a morbidity form: each counted visit once per row it counts in.
    std::int64_t additions() const;

    bool operator==(const RunAccount&) const = default;
};

} // namespace reports::audit
