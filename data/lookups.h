#pragma once

#include "data/connection.h"
#include "data/query.h"

#include <string>
#include <vector>

namespace data {

// One entry of the doctor lists: shown by name, keyed by code.
struct Doctor {
    std::string lekar_s;
    std::string ime;
    std::string ops_s;
    // False for a doctor who has left the practice: the morbidity forms' lists do not offer him,
    // but his patients may still be registered with him.
    bool active = true;
    bool operator==(const Doctor&) const = default;
};

// The practice's particulars from the first row of PZO; all empty when the table is empty.
struct Institution {
    std::string naziv;
    std::string adresa;
    std::string mesto;
    std::string dan_broj;
    std::string ziro;
    std::string deponent;
    // The institution's number in the statistics register, by which the regional institute
    // knows it.
    std::string mb_statistika;
};

// In the order the database returns them. Throws DbError.
std::vector<Doctor> loadDoctors(const Connection& connection, const Query& qLekar);

// Every doctor of the practice, active or not, by name and then code. Throws DbError.
std::vector<Doctor> loadEveryDoctor(const Connection& connection);

// Throws DbError.
Institution loadInstitution(const Connection& connection, const Query& qPZU);

} // namespace data
