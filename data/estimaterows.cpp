#include "data/estimaterows.h"

#include "data/dberror.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace data {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The query inside "COPY (query) TO STDOUT", or the statement itself.
std::string copiedQuery(const std::string& statement) {
    const std::string folded = lower(statement);
    const std::size_t open = folded.find('(');
    const std::size_t close = folded.rfind(')');
    if (folded.rfind("copy", 0) != 0 || open == std::string::npos || close == std::string::npos || close < open ||
        folded.find_first_not_of(" \t\r\n", 4) != open)
        return statement;
    return statement.substr(open + 1, close - open - 1);
}

} // namespace

std::int64_t estimateRows(const Connection& connection, const std::string& statement) {
    connection.throwIfCancelled();
    const std::string sql = "EXPLAIN (FORMAT JSON) " + copiedQuery(statement);
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.handle(), sql.c_str()), &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        // Both copied out of the result before it is freed.
        const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        const std::string state = code ? code : "";
        const std::string message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection.handle());
        result.reset();
        connection.fail(message, state);
    }
    // The top node's estimate is the first "Plan Rows": a node's own keys come before its children.
    const std::string plan = PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    const std::string key = "\"Plan Rows\":";
    const std::size_t at = plan.find(key);
    if (at == std::string::npos)
        throw DbError("the server gave no row estimate");
    const double rows = std::strtod(plan.c_str() + at + key.size(), nullptr);
    return rows > 0 ? static_cast<std::int64_t>(std::llround(rows)) : 0;
}

} // namespace data
