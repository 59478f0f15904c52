#pragma once

#include "app/cli/batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

// What a batch command did: its exit status and what it wrote to standard error and output.
struct Outcome {
    int status;
    std::string err;
    std::string out;
};

// Runs "izvestai ARGS..." in this process, as the batch program would; the desktop program, where a
// command line would start it, is the starter given (by default one that does nothing and returns 0).
inline Outcome batch(std::vector<std::string> args, const app::cli::DesktopStarter& desktop =
                                                        [](const std::filesystem::path&) { return 0; }) {
    args.insert(args.begin(), "izvestai");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = app::cli::runCommandLine(static_cast<int>(args.size()), argv.data(), desktop);
    return {status, testing::internal::GetCapturedStderr(), testing::internal::GetCapturedStdout()};
}

// A file's bytes; empty when it cannot be read.
inline std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
