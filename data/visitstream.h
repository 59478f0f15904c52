#pragma once

#include "data/connection.h"
#include "data/query.h"
#include "data/visitrow.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace data {

// The fields a report reads; only these are sent by the server and converted.
enum class VisitField : unsigned {
    Mb = 1,
    SDija = 2,
    SDija2 = 4,
    VidNaUsluga = 8,
    DatR = 16,
    Osnov = 32,
    Clen = 64,
    MestoS = 128,
    // Whether the patient is registered with the doctor bound to the query's parameter "lekar",
    // compared by the server exactly as the doctor condition of a morbidity filter compares it.
    OfChosenDoctor = 256,
    // What the account of a run, a cell's visits and the data check read besides.
    Data = 512,         // the visit's day
    LekarS = 1024,      // the doctor who gave the service
    DatRMissing = 2048, // whether the birth date is missing (dat_r then reads as day zero)
    LekarS1 = 4096,     // the doctor the patient is registered with
    PatientName = 8192, // surname and first name of the insured person
    // Whether the visit's personal number belongs to no insured person: only a query that joins
    // the insured persons with a left join gives such a visit (see periodVisitsOfAnyPersonQuery).
    NoInsuredPerson = 16384,
    // The examination's running number (none when null): the key of a visit across runs.
    RedBr = 32768,
};

// The order in which a stream gives its visits. Counting needs none; a list of visits is read
// in the order of the register: by day, then by the examination's running number, so that two
// reads of the same period give the same list.
enum class VisitOrder {
    Any,
    DayThenNumber,
};

constexpr VisitField operator|(VisitField a, VisitField b) {
    return static_cast<VisitField>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(VisitField set, VisitField f) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

inline constexpr VisitField MorbidityFields =
    VisitField::Mb | VisitField::SDija | VisitField::SDija2 | VisitField::DatR;
inline constexpr VisitField VisitCountFields =
    VisitField::VidNaUsluga | VisitField::DatR | VisitField::Osnov | VisitField::Clen;
// Everything that any form reads from a visit, with the settlement code that decides urban or rural.
inline constexpr VisitField AllFormFields = MorbidityFields | VisitCountFields | VisitField::MestoS;

// Birth days from first, included, up to end, not included; without an end every later day too.
struct BirthDayRange {
    std::chrono::sys_days first;
    std::optional<std::chrono::sys_days> end;
};

// Streams the visit rows of a visit query, one at a time, with memory that does not grow
// with the number of rows. The query's rows are those of its text with its parameters bound;
// the select list is narrowed to the fields asked for and the query's ordering clause is
// replaced by the order asked for (none unless asked: the order plays no part in any count). With birthDays the server leaves out the rows of persons
// born outside the range (a missing birth date reading as day zero); a row with an infinite birth
// date stays in and fails as it would without the range. The range is added to the query's WHERE
// clause as one more term: the clause must be a conjunction. Throws DbError for database errors;
// BadBirthDate, naming the visit, for a birth date that cannot be read as a day.
// Leaving the stream before its end cancels the server's work.
class VisitStream {
public:
    VisitStream(const Connection& connection, const Query& query, VisitField fields,
                const std::optional<BirthDayRange>& birthDays = std::nullopt, VisitOrder order = VisitOrder::Any);
    ~VisitStream();
    VisitStream(const VisitStream&) = delete;
    VisitStream& operator=(const VisitStream&) = delete;

    // False at the end. The row's texts are valid until the next call.
    bool next(VisitRow& row);

    std::size_t rowsRead() const { return m_rows; }

    // The statement sent to the server (for tests and diagnostics).
    static std::string statement(const Connection& connection, const Query& query, VisitField fields,
                                 const std::optional<BirthDayRange>& birthDays = std::nullopt,
                                 VisitOrder order = VisitOrder::Any);

private:
    void finish();
    void cancel();
    [[noreturn]] void fail(const std::string& message, const std::string& state) const;
    const Connection& m_connection;
    VisitField m_fields;
    Query m_query;
    std::optional<BirthDayRange> m_birthDays;
    std::vector<VisitField> m_columns;
    char* m_buffer = nullptr;
    std::string m_unescaped;
    std::size_t m_rows = 0;
    bool m_done = false;
};

} // namespace data
