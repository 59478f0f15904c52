#pragma once

#include "app/cli/commandline.h"
#include "data/connectionparams.h"
#include "register/formregister.h"
#include "register/recording.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::cli {

// The register a command records into, opened to write (never empty). Throws RuntimeError for a
// refused register, naming the file.
std::optional<registry::FormRegister> openRegisterToWrite(const std::filesystem::path& file);

// Adds the forms to the register in one write, all or none, before their files are written, so that
// the files can name their record; says which records they got on standard error and returns their
// ids. Throws RuntimeError.
std::vector<std::int64_t> recordForms(registry::FormRegister& reg, const std::vector<registry::RecordedForm>& made,
                                      const data::ConnectionParams& params);

// Adds the files (kind -> file) each recorded form goes to, before they are put in place: a file
// that then fails stays listed with its record, and the register's list says it is not on the
// disk. Throws RuntimeError.
void noteExports(registry::FormRegister& reg, const std::vector<std::int64_t>& ids,
                 const std::vector<std::map<std::string, QString>>& files);

// --record and --register FILE.
void addRecordOptions(CommandSpec& c);

} // namespace app::cli
