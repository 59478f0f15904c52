#pragma once

#include "app/cli/commandline.h"
#include "data/connection.h"

#include <filesystem>
#include <optional>

namespace app::cli {

// The configuration file and the statement time limit of a command line.
struct ConnectionChoice {
    std::filesystem::path configFile;
    std::optional<int> timeoutSeconds;
};

// --config (or the default file) and --timeout, checked. Throws UsageError for a --timeout that
// is not a whole number of seconds.
ConnectionChoice readConnectionChoice(const Invocation& invocation);

// Opens the connection as the main window does, with the choice's configuration file and time
// limit. Throws RuntimeError as below.
void openConnection(data::Connection& connection, const ConnectionChoice& choice);

// Opens the connection as the main window does, from the configuration file of --config (or
// the default one), with the statement time limit of --timeout. Throws RuntimeError with the
// connection failure message, its cause in one sentence with the host and port, and the client
// library's text; UsageError for a --timeout that is not a whole number of seconds.
void openConnection(data::Connection& connection, const Invocation& invocation);

// --timeout SECONDS, for the commands that read the database.
OptionSpec timeoutOption();

// Writes a warning when database text held bytes that could not be read (shown as a mark).
void warnAboutUnreadableText(data::Connection& connection);

} // namespace app::cli
