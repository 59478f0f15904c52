#pragma once

#include <QString>

namespace app {

// How the windows speak to the user; tests put a recorder in place of the message boxes.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // A plain information box with an OK button.
    virtual void information(const QString& text) = 0;
    // The standard error box with the error's own message; the program goes on. `details`,
    // when given, is shown on request (the client library's own text).
    virtual void error(const QString& text, const QString& details = {}) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool question(const QString& text) = 0;
};

} // namespace app
