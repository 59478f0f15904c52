#pragma once

#include <stdexcept>
#include <string>

namespace data {

// A fault of the database layer that ends the running command. Keeps the server's own
// message and, when the server sent one, its SQLSTATE.
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& message, std::string sqlState = {})
        : std::runtime_error(message), m_sqlState(std::move(sqlState)) {}

    const std::string& sqlState() const { return m_sqlState; }

private:
    std::string m_sqlState;
};

// The statement was ended on request, through the connection's cancel handle. Not a failure:
// the connection stays usable.
class Cancelled : public DbError {
public:
    using DbError::DbError;
};

// The session is gone (server restarted, session terminated, network lost). Connection::reconnect()
// opens it again with the same parameters.
class ConnectionLost : public DbError {
public:
    using DbError::DbError;
};

// The statement ran longer than the connection's statement time limit. The connection stays usable.
class TimedOut : public DbError {
public:
    using DbError::DbError;
};

// The statement waited longer than the lock time limit for a table another session holds locked.
// table and holder (that session's application name) are empty where the server did not tell them.
class LockWait : public DbError {
public:
    LockWait(const std::string& message, std::string sqlState, std::string table, std::string holder)
        : DbError(message, std::move(sqlState)), m_table(std::move(table)), m_holder(std::move(holder)) {}

    const std::string& table() const { return m_table; }
    const std::string& holder() const { return m_holder; }

private:
    std::string m_table;
    std::string m_holder;
};

// The server is older than the program supports (9.6). version is its own text ("9.5.25").
class OldServer : public DbError {
public:
    OldServer(const std::string& message, std::string version, std::string host)
        : DbError(message, "08004"), m_version(std::move(version)), m_host(std::move(host)) {}

    const std::string& version() const { return m_version; }
    const std::string& host() const { return m_host; }

private:
    std::string m_version;
    std::string m_host;
};

// A table the program reads is not in the database: the configuration names a database that is
// not the practice's. table is the one the server named (empty when its text did not say);
// host, port and database those of the session.
class MissingTable : public DbError {
public:
    MissingTable(const std::string& message, std::string sqlState, std::string table, std::string host,
                 std::string port, std::string database)
        : DbError(message, std::move(sqlState)), m_table(std::move(table)), m_host(std::move(host)),
          m_port(std::move(port)), m_database(std::move(database)) {}

    const std::string& table() const { return m_table; }
    const std::string& host() const { return m_host; }
    const std::string& port() const { return m_port; }
    const std::string& database() const { return m_database; }

private:
    std::string m_table;
    std::string m_host;
    std::string m_port;
    std::string m_database;
};

// A visit row whose patient's birth date is not a day (infinity): the row stops the run. Names
// the personal number, the visit's running number and its day, as stored.
class BadBirthDate : public DbError {
public:
    BadBirthDate(const std::string& message, std::string sqlState, std::string mb, std::string visitNumber,
                 std::string visitDay)
        : DbError(message, std::move(sqlState)), m_mb(std::move(mb)), m_visitNumber(std::move(visitNumber)),
          m_visitDay(std::move(visitDay)) {}

    const std::string& mb() const { return m_mb; }
    const std::string& visitNumber() const { return m_visitNumber; }
    const std::string& visitDay() const { return m_visitDay; }

private:
    std::string m_mb;
    std::string m_visitNumber;
    std::string m_visitDay;
};

} // namespace data
