#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "reports/celltexts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reports::morbidity {

// The three morbidity forms.
enum class MorbidityForm {
    Deca,    // general medicine: frxDeca, qIzvestajDeca, calculate
    Mladina, // school children and youth: frxMladina, qIzvestajMladina, calculate1
    PolDeca, // children: frxDeca1, qIzvestajPolDeca, calculate2
};

inline constexpr std::array<MorbidityForm, 3> AllMorbidityForms = {MorbidityForm::Deca, MorbidityForm::Mladina,
                                                                    MorbidityForm::PolDeca};

// The name of the form's report document.
std::string_view documentName(MorbidityForm form);

// What a morbidity panel hands to its run.
struct MorbidityRequest {
    std::optional<data::Doctor> doctor; // none: "Site lekari", every doctor's patients
    data::Settlement settlement = data::Settlement::GradSelo;
    data::Period period;
};

// One morbidity run: filters and streams the form's visit query, clears and fills the tallies,
// sums chapter subtotals and grand totals and returns every count cell ("-" for zero) and the
// header cells. Throws data::DbError and demographics::ConversionError; the tallies then keep
// the partial counts, and the next run clears them.
CellTexts runMorbidity(MorbidityForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                       const data::Institution& institution, demographics::TallyArrays& tallies,
                       const MorbidityRequest& request, const DateWriter& writeDate);

// Several morbidity forms of the same request from one pass over the visit rows (their queries
// give the same rows). tallies holds one set of arrays per form. Results in the order of forms.
std::vector<CellTexts> runMorbidityForms(std::span<const MorbidityForm> forms, const data::Connection& connection,
                                         data::QueryCatalogue& catalogue, const data::Institution& institution,
                                         std::span<demographics::TallyArrays> tallies,
                                         const MorbidityRequest& request, const DateWriter& writeDate);

// The statement that runMorbidityForms sends to the server for these forms and this request (for
// benchmarks and diagnostics). Sets the query's filter and parameters as the run does.
std::string morbidityStatement(std::span<const MorbidityForm> forms, const data::Connection& connection,
                               data::QueryCatalogue& catalogue, const MorbidityRequest& request);

// The settlement caption of the "GradSelo" cell.
std::string_view settlementCaption(data::Settlement settlement);

} // namespace reports::morbidity
