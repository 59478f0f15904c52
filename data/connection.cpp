#include "data/connection.h"

#include "data/dberror.h"

#include <libpq-fe.h>

#include <array>

namespace data {

void Connection::Deleter::operator()(pg_conn* conn) const { PQfinish(conn); }

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::open(const ConnectionParams& params) {
    close();
    m_params = params;
    const std::string timeout = std::to_string(params.connectTimeoutSeconds);
    // Session settings: read-only transactions; no JIT (its compile time exceeds the gain on
    // these short scans); ISO dates so the text form of a date is unambiguous.
    const char* options = "-c default_transaction_read_only=on -c jit=off -c DateStyle=ISO";
    const std::array<const char*, 8> keywords = {"dbname",           "host",           "user",  "port",
                                                 "application_name", "connect_timeout", "options", nullptr};
    const std::array<const char*, 8> values = {params.database.c_str(),        params.host.c_str(),
                                               params.user.c_str(),            params.port.c_str(),
                                               params.applicationName.c_str(), timeout.c_str(),
                                               options,                        nullptr};
    std::unique_ptr<pg_conn, Deleter> conn(PQconnectdbParams(keywords.data(), values.data(), 0));
    if (!conn)
        throw DbError("out of memory while connecting");
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn.get());
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        throw DbError(message, "08001");
    }
    m_conn = std::move(conn);
}

void Connection::close() { m_conn.reset(); }

bool Connection::isOpen() const { return m_conn && PQstatus(m_conn.get()) == CONNECTION_OK; }

pg_conn* Connection::handle() const {
    if (!m_conn)
        throw DbError("the database connection is not open", "08003");
    return m_conn.get();
}

std::string Connection::quoteLiteral(const std::string& text) const {
    char* quoted = PQescapeLiteral(handle(), text.data(), text.size());
    if (!quoted)
        throw DbError(PQerrorMessage(handle()));
    std::string result(quoted);
    PQfreemem(quoted);
    return result;
}

} // namespace data
