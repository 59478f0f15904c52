#include "data/resultset.h"

#include "data/dberror.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>

namespace data {

namespace {

constexpr Oid BpcharOid = 1042;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void ResultSet::Deleter::operator()(pg_result* result) const { PQclear(result); }

ResultSet::ResultSet(const Connection& connection, const Query& query) {
    std::vector<std::string> values;
    const std::string sql = query.substitute([&](const std::string& name) {
        const Query::Value& value = query.value(name);
        if (const auto* day = std::get_if<std::chrono::year_month_day>(&value))
            values.push_back(isoDate(*day));
        else
            values.push_back(std::get<std::string>(value));
        return "$" + std::to_string(values.size()) +
               (std::holds_alternative<std::string>(value) ? std::string() : std::string("::date"));
    });
    std::vector<const char*> pointers;
    for (const std::string& v : values)
        pointers.push_back(v.c_str());
    m_result.reset(PQexecParams(connection.handle(), sql.c_str(), static_cast<int>(pointers.size()), nullptr,
                                pointers.data(), nullptr, nullptr, 0));
    if (!m_result)
        throw DbError(PQerrorMessage(connection.handle()));
    if (PQresultStatus(m_result.get()) != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(m_result.get(), PG_DIAG_SQLSTATE);
        std::string message = PQresultErrorMessage(m_result.get());
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        throw DbError(message, state ? state : "");
    }
}

ResultSet::~ResultSet() = default;
ResultSet::ResultSet(ResultSet&&) noexcept = default;

int ResultSet::rows() const { return PQntuples(m_result.get()); }

int ResultSet::column(std::string_view name) const {
    const int count = PQnfields(m_result.get());
    for (int c = 0; c < count; ++c)
        if (sameName(PQfname(m_result.get(), c), name))
            return c;
    return -1;
}

std::string ResultSet::text(int row, int column) const {
    if (column < 0 || PQgetisnull(m_result.get(), row, column))
        return {};
    std::string value(PQgetvalue(m_result.get(), row, column),
                      static_cast<std::size_t>(PQgetlength(m_result.get(), row, column)));
    if (PQftype(m_result.get(), column) == BpcharOid) {
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    return value;
}

} // namespace data
