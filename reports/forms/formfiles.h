#pragma once

#include "reports/forms/filledform.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace reports::forms {

// The form's name on the command line and in the names of its files: "morbidity-general",
// "morbidity-school", "morbidity-children", "visits-general", "visits-school", "visits-children".
std::string_view formName(morbidity::MorbidityForm form);
std::string_view formName(visits::VisitsForm form);

// The name, without extension, of a form's file for a period: the form and the period's first
// and last day, "morbidity-general_2026-07-01_2026-09-30". The forms of several periods never
// share a name, and the names sort by form, then by period.
std::string periodFileName(std::string_view formName, std::chrono::year_month_day from, std::chrono::year_month_day to);

// A settlement choice as the command line, the files and the records write it: "grad", "selo",
// "gradselo".
std::string_view settlementName(data::Settlement settlement);

// The name, without extension, of a filled form's files: the form, then for a morbidity form the
// doctor's code ("site" for every doctor's patients) and the settlement when one is chosen ("grad",
// "selo"), then the period: "morbidity-general_100001_grad_2026-07-01_2026-09-30". Forms of other
// choices never share a name. A character of the code that a file name cannot hold becomes "_".
std::string formFileName(const FormId& form, const std::optional<std::string>& doctorCode,
                         data::Settlement settlement, std::chrono::year_month_day from,
                         std::chrono::year_month_day to);

} // namespace reports::forms
