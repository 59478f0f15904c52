#pragma once

#include <QString>

#include <stdexcept>

namespace exchange {

// A form that cannot be written in an exchange format (no organisation unit, a mapping that
// does not fit the form): the message says what and what to do, in the user's language.
class ExchangeError : public std::runtime_error {
public:
    explicit ExchangeError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace exchange
