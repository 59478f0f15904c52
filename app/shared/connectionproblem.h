#pragma once

#include "data/connectionparams.h"

#include <QString>

#include <filesystem>
#include <string_view>

namespace app {

// Why a connection could not be opened, as far as the client library's text tells.
enum class ConnectionFault {
    Unreachable,     // no server answers at that host and port
    NotReady,        // the server is shutting down or starting up
    WrongPassword,   // the server refused the login
    DatabaseMissing, // the server has no such database
    TimedOut,        // no answer in time
    OldServer,       // a server older than the program reads from
    Other,
};

ConnectionFault classifyConnectionFailure(std::string_view clientMessage);

// A warning the server sent while the session started, in one sentence of the user's language
// (the server's own words only where no sentence fits).
QString startupWarningText(std::string_view serverWarning);

enum class ConfigFileState { Read, Missing, Unreadable };

ConfigFileState configFileState(const std::filesystem::path& file);

// Why connecting failed, in one sentence naming the server's host and port (and the user or the
// database where they are the cause); the client library's words are not in it.
QString connectionFailureCause(const data::ConnectionParams& params, std::string_view clientMessage);

// What the user reads when connecting failed: the program's own message, one sentence for the
// cause, the server's host and port (and a sentence about the configuration file when it
// could not be read); the client library's text goes into `details`.
struct ConnectionProblem {
    QString text;
    QString details;
};

ConnectionProblem explainConnectionFailure(const data::ConnectionParams& params, std::string_view clientMessage,
                                           const std::filesystem::path& configFile);

} // namespace app
