#pragma once

#include "app/cli/commandline.h"
#include "data/connection.h"

namespace app::cli {

// Opens the connection as the main window does, from the configuration file of --config (or
// the default one). Throws RuntimeError with the connection failure message and the client
// library's text.
void openConnection(data::Connection& connection, const Invocation& invocation);

} // namespace app::cli
