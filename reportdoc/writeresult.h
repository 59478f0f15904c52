#pragma once

#include <QString>

namespace reportdoc {

// What a writer tells its caller: ok, or false with a message for the user.
struct [[nodiscard]] WriteResult {
    bool ok = true;
    QString message;

    static WriteResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace reportdoc
