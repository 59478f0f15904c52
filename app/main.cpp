// izvestai: with "report", "doctors" or "--help" the batch command line, otherwise the desktop
// program (optionally with --config FILE).
#include "app/batch.h"
#include "app/main/desktop.h"
#include "app/main/serversettings.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (app::isBatchCommand(argc, argv))
        return app::runBatch(argc, argv);
    std::filesystem::path config = app::defaultConfigPath();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc)
            config = argv[++i];
    }
    return app::runDesktop(argc, argv, config);
}
