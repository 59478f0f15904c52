#pragma once

#include "app/cli/commandline.h"
#include "data/connection.h"

namespace app::cli {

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
