/*
 * Gives forms and settlement choices their fixed names and builds file names from them.
 * formFileName starts from formName, adds the choices of a morbidity form and leaves the period to
 * periodFileName, while formNamed leads from a name back to the form.
 */
#include "reports/forms/formfiles.h"
#include "reports/forms/filledform.h"

#include "data/query.h"

#include <cctype>

namespace reports::forms {

// Without a default case a compiler can warn when a new form has no name here. A value outside the
// enumeration gives an empty name.
std::string_view formName(morbidity::MorbidityForm form) {
    switch (form) {
    case morbidity::MorbidityForm::Deca:
        return "morbidity-general";
    case morbidity::MorbidityForm::Mladina:
        return "morbidity-school";
    case morbidity::MorbidityForm::PolDeca:
        return "morbidity-children";
    }
    return {};
}

std::string_view formName(visits::VisitsForm form) {
    switch (form) {
    case visits::VisitsForm::PosetaOrdinacija:
        return "visits-general";
    case visits::VisitsForm::PosetaMladina:
        return "visits-school";
    case visits::VisitsForm::PosetaDeca:
        return "visits-children";
    }
    return {};
}

std::string periodFileName(std::string_view formName, std::chrono::year_month_day from,
                           std::chrono::year_month_day to) {
    return std::string(formName) + "_" + data::isoDate(from) + "_" + data::isoDate(to);
}

std::string_view settlementName(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad:
        return "grad";
    case data::Settlement::Selo:
        return "selo";
    case data::Settlement::GradSelo:
        return "gradselo";
    }
    return "gradselo";
}

std::string formFileName(const FormId& form, const std::optional<std::string>& doctorCode,
                         data::Settlement settlement, std::chrono::year_month_day from,
                         std::chrono::year_month_day to) {
    std::string name(formName(form));
    if (std::holds_alternative<morbidity::MorbidityForm>(form)) {
        std::string code = doctorCode ? *doctorCode : std::string("site");
        for (char& c : code) {
            // isalnum is undefined for negative values, and a plain char may be negative for a
            // UTF-8 byte.
            const auto u = static_cast<unsigned char>(c);
            // Letters beyond ASCII (a Cyrillic code) stay; separators and other marks do not.
            if (!(std::isalnum(u) || c == '-' || u >= 0x80))
                c = '_';
        }
        name += "_" + code;
        // GradSelo adds nothing, so a name without a settlement part stands for both.
        if (settlement != data::Settlement::GradSelo)
            name += "_" + std::string(settlementName(settlement));
    }
    return periodFileName(name, from, to);
}

std::string_view formName(const FormId& form) {
    // The held value is one of the two enumerations, so the call picks its overload and does not
    // come back here.
    return std::visit([](auto f) { return formName(f); }, form);
}

// Compares with what formName gives, so the two directions cannot disagree. The match is exact,
// letter case included.
std::optional<FormId> formNamed(std::string_view name) {
    for (const morbidity::MorbidityForm f : morbidity::AllMorbidityForms) {
        if (formName(f) == name)
            return f;
    }
    for (const visits::VisitsForm f : visits::AllVisitsForms) {
        if (formName(f) == name)
            return f;
    }
    return std::nullopt;
}

} // namespace reports::forms
