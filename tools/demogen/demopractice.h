#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;

namespace demogen {

// A fault while building the demo practice; the message says what went wrong.
class DemoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The size and shape of a synthetic practice. The same settings always give the same rows.
struct DemoSettings {
    int doctors = 4;            // active doctors; one inactive doctor is added
    int persons = 10'000;       // insured persons
    std::int64_t visits = 300'000;
    int years = 3;              // visits spread over this many years up to lastDay
    std::chrono::year_month_day lastDay{std::chrono::year(2026) / 12 / 31};
    std::uint64_t seed = 20261215;
    bool indexOnData = false;   // an index on PREGLEDI1.data, as some practices have
    std::string readerRole = "rv_user"; // granted read access
};

// Rows for hand-made fixtures. Texts are written as given (fixed-width columns pad them).
struct PersonRow {
    std::string mb;
    std::string dat_r;          // "YYYY-MM-DD", empty for null
    std::string osnov;
    std::string clen;
    std::string mesto_s;        // integer text, empty for null
    std::string lekar_s;
};
struct VisitRowIn {
    std::string mb;
    std::string data;           // "YYYY-MM-DD"
    std::string s_dija;
    std::string s_dija2;        // empty text; "\\N" for null
    std::string vidnausluga;
    std::string lekar_s;
};
struct DoctorRow {
    std::string lekar_s;
    std::string pre;
    std::string ime;
    bool aktiven = true;
};

// Creates the four tables of the practice database, marked as the demo's own. Refuses (throws)
// when the database holds any table that the demo did not create, so a real practice's data is
// never touched; drops and recreates the demo's own tables.
void createSchema(pg_conn* conn);

// Fills an empty demo schema with a synthetic practice. Returns the number of visit rows.
std::int64_t fillPractice(pg_conn* conn, const DemoSettings& settings);

// Adds hand-made rows (tests). The institution row is written once by createSchema's caller.
void addDoctors(pg_conn* conn, const std::vector<DoctorRow>& rows);
void addPersons(pg_conn* conn, const std::vector<PersonRow>& rows);
void addVisits(pg_conn* conn, const std::vector<VisitRowIn>& rows);
void addInstitution(pg_conn* conn, const std::string& naziv, const std::string& adresa, const std::string& mesto);

// Indexes, statistics and read access for the reader role; call after loading.
void finishLoad(pg_conn* conn, const DemoSettings& settings);

} // namespace demogen
