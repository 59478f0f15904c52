#pragma once

#include <filesystem>

namespace app {

// The desktop program: splash window, main window and its event loop. Returns the process's
// exit code.
int runDesktop(int argc, char** argv, const std::filesystem::path& configFile);

} // namespace app
