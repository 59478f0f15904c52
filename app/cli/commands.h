#pragma once

#include "app/cli/batch.h"
#include "app/cli/commandline.h"

namespace app::cli {

// The entries of the program's command table, each defined beside the code that runs it.
CommandSpec reportCommand();
CommandSpec reportAllCommand();
CommandSpec doctorsCommand();
CommandSpec checkCommand();
CommandSpec explainCommand();
CommandSpec registerListCommand();
CommandSpec registerDiffCommand();
CommandSpec compareCommand();
CommandSpec desktopCommand(const DesktopStarter& startDesktop);

// The whole table, in the order the help lists it.
std::vector<CommandSpec> commandTable(const DesktopStarter& startDesktop);

} // namespace app::cli
