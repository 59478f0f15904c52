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
