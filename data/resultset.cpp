/*
 * Executes a Query with bound parameters and holds the whole answer in memory. The constructor
 * does all the work that needs the connection: it numbers the parameters, runs the statement,
 * turns failures into exceptions and decodes the cells. Afterwards the readers use only m_texts
 * and the kept result, which still supplies the row count and column names.
 */
#include "data/resultset.h"

#include "data/dberror.h"
#include "data/textdecoder.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>

namespace data {

namespace {

// The server's type for char(n), whose values arrive padded with blanks to the declared length.
constexpr Oid BpcharOid = 1042;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void ResultSet::Deleter::operator()(pg_result* result) const {
    PQclear(result);
}

ResultSet::ResultSet(const Connection& connection, const Query& query) {
    std::vector<std::string> values;
    // Each occurrence of a parameter adds a value and takes the next number, so the period line
    // becomes "between $1::date and $2::date". The value is pushed first because numbering starts
    // at 1.
    const std::string sql = query.substitute([&](const std::string& name) {
        const Query::Value& value = query.value(name);
        if (const auto* day = std::get_if<std::chrono::year_month_day>(&value))
            values.push_back(isoDate(*day));
        else
            values.push_back(connection.sessionText(std::get<std::string>(value)));
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary string.
        return std::string("$").append(std::to_string(values.size())) +
               (std::holds_alternative<std::string>(value) ? std::string() : std::string("::date"));
    });
    // Collected only once values is complete: a growing vector moves its strings and could leave
    // earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& v : values)
        pointers.push_back(v.c_str());
    connection.throwIfCancelled();
    // No parameter types are given, so the server infers them, with the date casts settling the
    // dates. The final 0 asks for results as text, which the decoding below relies on.
    m_result.reset(PQexecParams(connection.handle(), sql.c_str(), static_cast<int>(pointers.size()), nullptr,
                                pointers.data(), nullptr, nullptr, 0));
    if (!m_result)
        connection.fail(PQerrorMessage(connection.handle()), "");
    if (PQresultStatus(m_result.get()) != PGRES_TUPLES_OK) {
        // Both copied out of the result before it is freed.
        const char* code = PQresultErrorField(m_result.get(), PG_DIAG_SQLSTATE);
        const std::string state = code ? code : "";
        const std::string message = PQresultErrorMessage(m_result.get());
        m_result.reset();
        connection.fail(message, state);
    }
    // Texts in UTF-8, once, while the connection is at hand.
    const int rowCount = PQntuples(m_result.get());
    const int columnCount = PQnfields(m_result.get());
    // Row by row: with three columns, row 2, column 1 is at 2 * 3 + 1 = 7. Cells start empty, and
    // a null is skipped and stays so.
    m_texts.resize(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount));
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (PQgetisnull(m_result.get(), r, c))
                continue;
            std::string_view raw(PQgetvalue(m_result.get(), r, c),
                                 static_cast<std::size_t>(PQgetlength(m_result.get(), r, c)));
            if (PQftype(m_result.get(), c) == BpcharOid) {
                // Without this, a short code in a char(n) column would not equal the same code
                // without padding.
                while (!raw.empty() && raw.back() == ' ')
                    raw.remove_suffix(1);
            }
            std::string& text = m_texts[static_cast<std::size_t>(r * columnCount + c)];
            connection.noteReplaced(connection.decoder().decode(raw, text), text);
        }
    }
}

ResultSet::~ResultSet() = default;
ResultSet::ResultSet(ResultSet&&) noexcept = default;

int ResultSet::rows() const {
    return PQntuples(m_result.get());
}

// Case is ignored because the server folds unquoted names to lower case. The first match wins when
// a join returns a name twice.
int ResultSet::column(std::string_view name) const {
    const int count = PQnfields(m_result.get());
    for (int c = 0; c < count; ++c)
        if (sameName(PQfname(m_result.get(), c), name))
            return c;
    return -1;
}

// A position outside the result reads as empty, so the -1 of a column not found can be passed
// straight in; callers cannot tell it from a null.
std::string ResultSet::text(int row, int column) const {
    if (column < 0 || row < 0 || row >= rows() || column >= PQnfields(m_result.get()))
        return {};
    return m_texts[static_cast<std::size_t>(row * PQnfields(m_result.get()) + column)];
}

} // namespace data
