#pragma once

#include "app/cli/commandline.h"
#include "app/cli/connect.h"
#include "app/cli/reportchoices.h"
#include "exchange/mapping.h"

#include <QString>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::cli {

// What 'report FORM' or 'report all' was asked to do, read once from its command line: the forms,
// the period and choices, the connection, the register, the institute's mappings, and every file
// the run will write, by form. It is checked whole before anything runs: no two outputs share a
// file, and no output overwrites a file the run reads (the register, the configuration, a
// mapping).
struct ReportRequest {
    // The forms of the run, in the order of forms(); one for 'report FORM'.
    std::vector<const FormChoice*> forms;
    ReportChoices choices;
    ConnectionChoice connection;
    // report all: the folder of the files.
    std::optional<QString> outDir;
    // For each form, its files by kind ("cells", "pdf", "rtf", "csv", "xlsx", "audit", "adx",
    // "dhis2").
    std::vector<std::map<std::string, QString>> files;
    // For each form, the institute's mapping, when an exchange file is asked for and one is given
    // or configured.
    std::vector<std::optional<exchange::Mapping>> mappings;
    bool record = false;
    std::filesystem::path registerFile; // where --record records; empty without it

    bool audited() const;
    bool exchanged() const;
};

// Throws UsageError naming what does not fit, before any file is read or written but the
// mappings.
ReportRequest readReportRequest(const Invocation& invocation, bool allForms);

} // namespace app::cli
