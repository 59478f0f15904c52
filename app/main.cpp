// izvestai: a batch command ("izvestai --help" lists them), or without one the desktop program
// (optionally with --config FILE).
#include "app/cli/batch.h"
#include "app/main/desktop.h"

int main(int argc, char** argv) {
    return app::cli::runCommandLine(
        argc, argv, [argc, argv](const std::filesystem::path& config) { return app::runDesktop(argc, argv, config); });
}
