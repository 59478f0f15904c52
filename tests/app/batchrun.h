#pragma once

// The batch command line run inside a test, under the names the window and sheet tests use.
#include "tests/support/batchrun.h"

namespace testsupport {

using BatchOutcome = Outcome;

inline BatchOutcome runBatch(std::vector<std::string> args, const app::cli::DesktopStarter& desktop =
                                                                 [](const std::filesystem::path&) { return 0; }) {
    return batch(std::move(args), desktop);
}

// A file's bytes; empty when it cannot be read.
inline std::string fileContents(const std::filesystem::path& path) {
    return contents(path.string());
}

} // namespace testsupport
