#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "data/visitrow.h"
#include "data/visitstream.h"
#include "demographics/reference.h"
#include "demographics/tallyarrays.h"
#include "reports/celltexts.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reports::morbidity {

class RowLookup;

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

// Counts visit rows into the tallies of several morbidity forms of one request: the one place
// where a visit row meets the forms' diagnosis group tables and classifiers. Made, it clears the
// tallies; the rows it is given must carry the fields of data::MorbidityFields.
class MorbidityCounting {
public:
    MorbidityCounting(std::span<const MorbidityForm> forms, std::span<demographics::TallyArrays> tallies,
                      const MorbidityRequest& request);

    // The birth days that any of the forms can count: visits of patients born on other days
    // change no count and need not be read.
    data::BirthDayRange birthDays() const;

    // Whether the request takes a visit that the server has not filtered: a first visit (kind of
    // service "1" or "2") of a patient of the chosen doctor and settlement, as the form's query with
    // the run's filter would select it. The row must carry the kind of service and the settlement
    // code and, with a doctor chosen, whether the patient is registered with that doctor.
    bool takes(const data::VisitRow& row) const;

    // Counts one visit that the request takes into every row of each form that holds its diagnosis.
    void count(const data::VisitRow& row);

    // Chapter subtotals, grand totals and every cell of each form, in the order of forms.
    std::vector<CellTexts> finish(const data::Institution& institution, const DateWriter& writeDate) const;

private:
    struct Counting {
        const RowLookup* lookup;
        void (*classify)(demographics::TallyArrays&, int, const demographics::Reference&, std::string_view,
                         std::chrono::sys_days);
        demographics::TallyArrays* tallies;
    };
    std::span<const MorbidityForm> m_forms;
    std::span<demographics::TallyArrays> m_tallies;
    MorbidityRequest m_request;
    demographics::Reference m_reference;
    std::vector<Counting> m_counting;
};

// The settlement caption of the "GradSelo" cell.
std::string_view settlementCaption(data::Settlement settlement);

} // namespace reports::morbidity
