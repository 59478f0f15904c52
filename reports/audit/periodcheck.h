#pragma once

#include "data/connection.h"
#include "data/query.h"
#include "reports/morbidity/morbidityrun.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reports::audit {

// What is wrong with a patient's record, as the data check names it.
enum class Problem {
    UnreadableSexDigits,   // stops the morbidity forms listed in CheckLine::stops
    MissingBirthDate,      // counts as born on 30 December 1899
    NoSettlementCode,      // urban in the visits forms, only under "Grad i Selo" in the morbidity forms
    PersonalNumberInvalid, // not 13 digits, a wrong check digit, or no date in its first seven digits
    BirthDateMismatch,     // the personal number's date is not the birth date
    NoInsuredPerson,       // examinations whose personal number belongs to no insured person: no form counts them
};

// One line of the check: a patient and every problem of the patient's record, so that each record
// to correct is named once. The visit shown is the first of the period that stops a form, or
// without one the patient's first visit of the period.
//
// Examinations whose personal number belongs to no insured person have lines of their own, one per
// personal number as the examinations hold it and examining doctor, with the problem NoInsuredPerson
// alone: the name is the one written in the examination, the doctor the one who examined.
struct CheckLine {
    std::vector<Problem> problems; // in the order of Problem, stopping ones first
    std::chrono::year_month_day visitDay;
    std::string personalNumber;
    std::string name;
    std::string registeredDoctor; // the doctor's code (the examining doctor's with NoInsuredPerson)
    std::string doctorName;       // that doctor's name, active or not; empty when no doctor has the code
    std::string category;
    std::string subdivision;
    std::int64_t visits = 0; // the patient's visits of the period read
    std::vector<morbidity::MorbidityForm> stops;
};

struct PeriodCheck {
    // Patients whose record stops a form first, then by their first problem, visit day and personal
    // number.
    std::vector<CheckLine> lines;
    // The visits of the period of the records listed.
    std::int64_t listedVisits() const;
    // False when a morbidity form of the period would stop.
    bool formsCanBeMade() const;
};

// Lists the records of the period's patients (of the doctor's registered patients only, with a
// doctor code) that would stop a form or that an account warns about, and the period's examinations
// of a personal number that belongs to no insured person (with a doctor code, those the doctor
// made). Reads the insured persons once, then the period's visits of the doubtful records only,
// the examinations of no insured person and the doctors' names. Throws data::DbError.
PeriodCheck checkPeriod(const data::Connection& connection, const data::Period& period,
                        const std::optional<std::string>& doctorCode);

} // namespace reports::audit
