#pragma once

#include "app/cli/commandline.h"
#include "reportdoc/outputset.h"
#include "exchange/mapping.h"
#include "reports/forms/filledform.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace app::cli {

using reportdoc::OutputSet;

// The files of the exchange formats asked for one form.
struct ExchangeFiles {
    std::optional<QString> adx;
    std::optional<QString> dhis2;
    bool any() const { return adx || dhis2; }
};

// Refuses a period that DHIS2 does not store exactly, naming the nearest it would, before
// anything is read or written. Throws UsageError.
void checkExchangePeriod(const data::Period& period);

// The institute's mapping of the form's cells: the file given (--mapping), else the one the
// configuration file names (see configuredMappingFile), else none. Throws UsageError naming the
// file and line of a mapping that does not fit the form.
std::optional<exchange::Mapping> mappingFor(const std::optional<QString>& given,
                                            const std::filesystem::path& configFile,
                                            const reports::forms::FormId& form);

// Refuses two cells of the forms exported together that DHIS2 would store as one number, naming
// both. Throws UsageError.
void checkMappingsTogether(const std::vector<exchange::MappedForm>& forms, data::Settlement settlement);

// Writes the form's ADX and DHIS2 files into the set. Throws RuntimeError when the form cannot
// be written (no organisation unit) or a file cannot.
// recordId: the form's record in the register, when it was recorded.
void addExchangeFiles(OutputSet& outputs, const reports::forms::FilledForm& filled, const ExchangeFiles& files,
                      const exchange::Mapping* mapping, std::optional<std::int64_t> recordId = std::nullopt);

// --adx FILE, --dhis2 FILE and --mapping FILE of 'report FORM'; --adx, --dhis2 and --mapping FILE
// of 'report all'.
std::vector<OptionSpec> exchangeOptions(bool oneForm);

} // namespace app::cli
