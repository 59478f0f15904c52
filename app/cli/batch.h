#pragma once

#include <filesystem>
#include <functional>

namespace app::cli {

// Starts the desktop program with its configuration file and returns its exit status.
using DesktopStarter = std::function<int(const std::filesystem::path& configFile)>;

// The program's command line: a batch command over the same runs as the desktop program
// ("izvestai --help" lists them), or, without a command, the desktop program through
// startDesktop once a display is known to be there.
//
// Exit status 0 on success, 1 on a failure (message on standard error; no output file is
// created or changed), 2 on a usage error (message naming the commands).
//
// Makes the application object a command needs when none exists yet (none for the desktop
// program, whose starter makes its own).
int runCommandLine(int argc, char** argv, const DesktopStarter& startDesktop);

} // namespace app::cli
