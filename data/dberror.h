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

} // namespace data
