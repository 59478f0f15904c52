#pragma once

#include "app/cli/commandline.h"
#include "data/connection.h"
#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "reportdoc/document.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QString>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app::cli {

// A form as the command line names it.
struct FormChoice {
    const char* name;
    std::optional<reports::morbidity::MorbidityForm> morbidity;
    std::optional<reports::visits::VisitsForm> visits;
    reportdoc::Document (*makeTemplate)();
};

// In the order 'report all' runs them: morbidity first, then visits.
const std::array<FormChoice, 6>& forms();

// The form of that name; throws UsageError naming the forms when there is none.
const FormChoice& formNamed(const QString& name);

// The period, doctor and settlement of a command line, checked.
struct ReportChoices {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;
    bool allDoctors = false;
    std::optional<std::string> doctor;
    std::optional<data::Settlement> settlement;
};

// Throws UsageError.
ReportChoices readChoices(const Invocation& invocation);

// The form's own message when no doctor is chosen. Throws UsageError.
void requireDoctorChoice(const ReportChoices& choices);

// A visits form takes no doctor or settlement, a morbidity form needs a doctor choice. Throws UsageError.
void checkChoicesFor(const FormChoice& form, const ReportChoices& choices);

// The active doctor of the chosen code; none for all doctors. Throws UsageError for an unknown code.
std::optional<data::Doctor> chosenDoctor(const data::Connection& connection, data::QueryCatalogue& catalogue,
                                         const ReportChoices& choices);

// --from, --to, --all-doctors, --doctor and --settlement.
std::vector<OptionSpec> choiceOptions();

} // namespace app::cli
