#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace data {

// One examination joined with its insured person, as the reports read it. Texts point into
// the stream's current row buffer and are valid until the next row is read. Fixed-width texts
// come without their trailing blanks; a missing text is empty. Fields that the stream was not
// asked for are empty.
struct VisitRow {
    std::string_view mb;          // personal number of the examination
    std::string_view s_dija;      // diagnosis category, "A01"
    std::string_view s_dija2;     // diagnosis subdivision, empty when missing
    std::string_view vidnausluga; // kind of service
    std::chrono::sys_days dat_r;  // birth day; 30 December 1899 when missing
    std::string_view osnov;       // basis of insurance, as stored
    std::string_view clen;        // family-member code, as stored
    std::optional<std::int32_t> mesto_s; // settlement code of the insured person; none when missing
    bool ofChosenDoctor = false;  // registered with the chosen doctor (false when the doctor is missing)

    // Read only when asked for (the account of a run, a cell's visits, the data check).
    std::chrono::sys_days data;          // day of the visit
    std::string_view lekar_s;            // doctor who gave the service
    bool dat_r_missing = false;          // the birth date is missing
    std::string_view lekar_s_1;          // doctor the patient is registered with
    std::string_view ime;                // the insured person's surname and first name
    // The personal number belongs to no insured person: every field of the person is empty (the
    // birth date missing). Only a read with a left join of the insured persons gives such a row.
    bool noInsuredPerson = false;
    std::optional<std::int32_t> red_br; // the examination's running number; none when null
};

// The day that a missing birth date reads as.
inline constexpr std::chrono::sys_days DayZero =
    std::chrono::sys_days(std::chrono::year(1899) / std::chrono::December / 30);

} // namespace data
