#pragma once

#include "app/cli/commandline.h"
#include "register/formregister.h"

#include <QString>

#include <filesystem>

namespace app::cli {

// --register FILE: the register of forms made (the user's own by default).
OptionSpec registerOption();

// The register file of --register, else the user's own.
std::filesystem::path registerPath(const Invocation& invocation);

// What went wrong with the register, naming the file.
QString registerFailure(const std::filesystem::path& file, const registry::RegisterError& error);

} // namespace app::cli
