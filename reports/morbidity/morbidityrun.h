#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "data/visitrow.h"
#include "data/visitstream.h"
#include "demographics/reference.h"
#include "demographics/agebandtally.h"
#include "demographics/tallyarrays.h"
#include "demographics/conversionerror.h"
#include "reports/celltexts.h"
#include "reports/morbidity/diagnosisgrouptable.h"
#include "reports/unreadablesex.h"
#include "reports/visitobserver.h"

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
// header cells. Throws data::DbError, and UnreadableSexDigits (a demographics::ConversionError)
// naming the visit at which a personal number's sex digits did not read; the tallies then keep
// the partial counts, and the next run clears them. An observer hears every visit read.
CellTexts runMorbidity(MorbidityForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                       const data::Institution& institution, demographics::TallyArrays& tallies,
                       const MorbidityRequest& request, const DateWriter& writeDate,
                       VisitObserver* observer = nullptr);

// Several morbidity forms of the same request from one pass over the visit rows (their queries
// give the same rows). tallies holds one set of arrays per form. Results in the order of forms.
std::vector<CellTexts> runMorbidityForms(std::span<const MorbidityForm> forms, const data::Connection& connection,
                                         data::QueryCatalogue& catalogue, const data::Institution& institution,
                                         std::span<demographics::TallyArrays> tallies,
                                         const MorbidityRequest& request, const DateWriter& writeDate,
                                         VisitObserver* observer = nullptr);

// The statement that runMorbidityForms sends to the server for these forms and this request, with
// this observer or none (for benchmarks, diagnostics and a row estimate). Sets the query's filter
// and parameters as the run does.
//
// Without an observer, or with one that does not ask for the visits of no insured person, the run
// reads the form's own query: the server keeps the first visits of the chosen doctor's patients and
// settlement. With an observer that asks for every visit and for the visits of no insured person
// (the account of a run), it reads the period's visits whatever the person, as all six forms read
// them, and decides kind of service, doctor and settlement itself: those visits come in the same read.
std::string morbidityStatement(std::span<const MorbidityForm> forms, const data::Connection& connection,
                               data::QueryCatalogue& catalogue, const MorbidityRequest& request,
                               const VisitObserver* observer = nullptr);

// The period's visits of every kind, doctor and settlement, read by the runs that decide those in
// the program; with a doctor chosen, the doctor's code bound for VisitField::OfChosenDoctor. With
// withoutPerson also the visits whose personal number belongs to no insured person.
data::Query periodVisits(const MorbidityRequest& request, bool withoutPerson);

// What MorbidityCounting::takes reads of a visit besides the counted fields, for this request.
data::VisitField takenFields(const MorbidityRequest& request);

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
    // The same, and tells the observer what each form did with the visit.
    void count(const data::VisitRow& row, VisitObserver& observer);

    // Chapter subtotals, grand totals and every cell of each form, in the order of forms.
    std::vector<CellTexts> finish(const data::Institution& institution, const DateWriter& writeDate) const;

private:
    struct Counting {
        const RowLookup* lookup;
        demographics::BandCount (*classify)(demographics::TallyArrays&, int, const demographics::Reference&,
                                            std::string_view, std::chrono::sys_days);
        demographics::TallyArrays* tallies;
    };
    std::span<const MorbidityForm> m_forms;
    std::span<demographics::TallyArrays> m_tallies;
    MorbidityRequest m_request;
    demographics::Reference m_reference;
    std::vector<Counting> m_counting;
};

// The visit at which counting stopped on a personal number whose sex digits do not read.
struct SexDigitsStop {
    demographics::ConversionError error;
    std::string mb;
    std::string s_dija;
};

// The error that names the visit: finds it again on the connection (whose visit stream must be
// closed by then) as the first visit of the period with that personal number and diagnosis among
// the kinds the morbidity forms count. Throws data::DbError.
UnreadableSexDigits unreadableSexDigits(const data::Connection& connection, const SexDigitsStop& stop,
                                        const data::Period& period);

// The row lookup of the form's diagnosis group table, built once.
const RowLookup& rowLookup(MorbidityForm form);

// The form's diagnosis group table.
const DiagnosisGroupTable& groupTable(MorbidityForm form);

// A count cell of a morbidity form.
struct CountCell {
    enum class Kind { Row, Subtotal, Total };
    Kind kind = Kind::Row;
    int row = 0;             // Row: the row index, from 1
    std::size_t chapter = 0; // Subtotal: the chapter range's position in the table
    // The count column, from 4: 4 and 5 the totals of males and females, then each age band from
    // the youngest, male before female.
    int column = 0;
};

// The count cell of that name (any letter case); none when the form writes no count there.
std::optional<CountCell> countCell(MorbidityForm form, std::string_view name);

// The count columns a visit adds to when it counts in a band (from 1) with this sex: the total of
// its sex and its band's cell.
inline std::array<int, 2> countColumns(int band, bool female) {
    return {4 + (female ? 1 : 0), 4 + 2 * band + (female ? 1 : 0)};
}

// True when a run of the form would read the visit's sex: its diagnosis is in a row and the
// patient in an age band of the form at the reference day.
bool readsSex(MorbidityForm form, const demographics::Reference& reference, const data::VisitRow& row);

// The settlement caption of the "GradSelo" cell.
std::string_view settlementCaption(data::Settlement settlement);

} // namespace reports::morbidity
