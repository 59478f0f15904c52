#pragma once

#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/query.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <optional>
#include <string_view>
#include <variant>

namespace reports::forms {

// One of the six forms.
using FormId = std::variant<morbidity::MorbidityForm, visits::VisitsForm>;

// A form as a run filled it: which form, for which period and choices, and every cell it wrote.
// What the register keeps of a form made and what the exchange formats write come from here.
struct FilledForm {
    FormId form;
    data::Period period;
    // Morbidity forms only: the doctor (none: every doctor's patients) and the settlement choice.
    std::optional<data::Doctor> doctor;
    data::Settlement settlement = data::Settlement::GradSelo;
    data::Institution institution;
    CellTexts cells;
};

// The form's name on the command line and in file names, "morbidity-general".
std::string_view formName(const FormId& form);

// The form of that name; none for a name no form has.
std::optional<FormId> formNamed(std::string_view name);

} // namespace reports::forms
