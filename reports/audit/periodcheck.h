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
};

// One line of the check: a patient and one problem, with the first visit of the period that shows
// it (for UnreadableSexDigits the first that stops a form).
struct CheckLine {
    Problem problem = Problem::MissingBirthDate;
    std::chrono::year_month_day visitDay;
    std::string personalNumber;
    std::string name;
    std::string registeredDoctor;
    std::string category;
    std::string subdivision;
    std::int64_t visits = 0; // the patient's visits of the period with this problem
    std::vector<morbidity::MorbidityForm> stops;
};

struct PeriodCheck {
    // By problem (stopping ones first), then visit day and personal number.
    std::vector<CheckLine> lines;
    std::int64_t visitsRead = 0;
    // False when a morbidity form of the period would stop.
    bool formsCanBeMade() const;
};

// Reads every visit of the period once (of the doctor's registered patients only, with a doctor
// code) and lists the records that would stop a form or that an account warns about. Throws
// data::DbError.
PeriodCheck checkPeriod(const data::Connection& connection, const data::Period& period,
                        const std::optional<std::string>& doctorCode);

} // namespace reports::audit
