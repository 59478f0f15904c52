#pragma once

#include "exchange/mapping.h"
#include "reports/forms/filledform.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace app {

// The institute's mapping file the configuration file names for the form, in section [exchange]:
// "mapping-" and the form's name ("mapping-morbidity-general"), else "mapping", one file for all
// the forms. A relative path is taken from the configuration file's folder. Empty when it names
// none.
QString configuredMappingFile(const std::filesystem::path& configFile, const reports::forms::FormId& form);

// The mapping that file gives the form; none when the configuration names no file. Throws
// exchange::ExchangeError naming the file (and line) that cannot be read or does not fit.
std::optional<exchange::Mapping> configuredMapping(const std::filesystem::path& configFile,
                                                   const reports::forms::FormId& form);

} // namespace app
