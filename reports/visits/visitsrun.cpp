/*
 * Turns the visits of a period into the cell texts of one or several visits forms. A constant
 * definition per form supplies its classifier, birth day limits, extra fields, counter reset and
 * list of cells; the shared procedure works from these and singles out a form only to derive the
 * remaining category of general medicine. Rows go from a stream to VisitsCounting, whose
 * classifiers add to counters that the caller owns, and finish turns the counters into texts.
 * Construction clears the counters, so it comes first, then count for the rows, then finish.
 */
#include "reports/visits/visitsrun.h"

#include "data/visitstream.h"
#include "demographics/reference.h"
#include "demographics/visittally.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace reports::visits {

namespace {

using demographics::VisitCounters;

// Counts one visit row into a form's counters.
using Classifier = void (*)(VisitCounters&, const demographics::Reference&, const data::VisitRow&, bool grad,
                            bool prvi);
using Value = std::int64_t (*)(const VisitCounters&);

// Pairs a cell's name with the function that reads its number from a set of counters. The same
// function serves a whole run's totals and the counters of a single visit, which is how
// countCellValue can tell what one visit added.
struct CountCell {
    std::string_view name;
    Value value;
};

// What sets one visits form apart from the others; the procedure is shared.
struct FormDefinition {
    std::string_view document;
    // Whatever this reads from the row beyond the kind of service and the birth day must be listed
    // in fields below, because the stream is asked only for the fields named there and in
    // readFields.
    Classifier classify;
    // The birth days for which classify can count.
    demographics::BirthDays (*birthDays)(const demographics::Reference&);
    // The fields that classify reads besides the kind of service and the birth day.
    data::VisitField fields;
    // A pointer to the member that resets the counters this form uses; the VisitsCounting
    // constructor calls it through the form's own set.
    void (VisitCounters::*clear)();
    std::vector<CountCell> cells; // in the order the run writes them
};

// The expression must call the counters c, the lambda's parameter. The lambda captures nothing, so
// it converts to the plain function pointer Value. Where counters are added, the cast on the first
// operand makes the whole chain 64-bit, since + groups from the left.
#define IZV_VALUE(expression) [](const VisitCounters& c) -> std::int64_t { return expression; }

// The definitions are function-local statics: the first call builds all three, whichever form it
// asks for, and later calls return references that stay valid until the program ends. That lets
// documentName hand out a view and lets the counting loops call this for each row without building
// anything.
const FormDefinition& definition(VisitsForm form) {
    // The only form that uses osnov and clen, hence its extra fields. Its memo36, memo38 and
    // memo39 cells read the ostanati counters, which workOutRemaining fills, so they are
    // meaningful only after that step.
    static const FormDefinition ordinacija{
        "frxPosetaOrdinacija",
        [](VisitCounters& c, const demographics::Reference& r, const data::VisitRow& row, bool grad, bool prvi) {
            demographics::calculate5(c, r, row.dat_r, grad, prvi, row.osnov, row.clen);
        },
        &demographics::calculate5BirthDays,
        data::VisitField::Osnov | data::VisitField::Clen,
        &VisitCounters::clearGeneralMedicine,
        {
            {"vkupno_grad", IZV_VALUE(c.vkupno_grad)},
            {"prvi_grad", IZV_VALUE(c.prvi_grad)},
            {"se_grad", IZV_VALUE(c.se_grad)},
            {"nositeli_grad", IZV_VALUE(c.nositeli_grad)},
            {"zemjodelci_grad", IZV_VALUE(c.zemjodelci_grad)},
            {"memo36", IZV_VALUE(c.ostanati_grad)},
            {"vkupno_selo", IZV_VALUE(c.vkupno_selo)},
            {"prvi_selo", IZV_VALUE(c.prvi_selo)},
            {"se_selo", IZV_VALUE(c.se_selo)},
            {"nositeli_selo", IZV_VALUE(c.nositeli_selo)},
            {"zemjodelci_selo", IZV_VALUE(c.zemjodelci_selo)},
            {"memo38", IZV_VALUE(c.ostanati_selo)},
            {"vkupno", IZV_VALUE(std::int64_t(c.vkupno_grad) + c.vkupno_selo)},
            {"prvi", IZV_VALUE(std::int64_t(c.prvi_grad) + c.prvi_selo)},
            {"se", IZV_VALUE(std::int64_t(c.se_grad) + c.se_selo)},
            {"nositeli", IZV_VALUE(std::int64_t(c.nositeli_grad) + c.nositeli_selo)},
            {"zemjodelci", IZV_VALUE(std::int64_t(c.zemjodelci_grad) + c.zemjodelci_selo)},
            {"memo39", IZV_VALUE(std::int64_t(c.ostanati_grad) + c.ostanati_selo)},
        }};
    // The se cells are summed here from the five age bands, while the vkupno cells come from
    // counters of their own: urban bands of 3, 4, 2, 1 and 0 give se_grad 10 whatever vkupno_grad
    // holds. The ostanati cells are a constant 0 and read no counter.
    static const FormDefinition mladina{
        "frxPosetaMladina",
        [](VisitCounters& c, const demographics::Reference& r, const data::VisitRow& row, bool grad, bool prvi) {
            demographics::calculate4(c, r, row.dat_r, grad, prvi);
        },
        &demographics::calculate4BirthDays,
        data::VisitField{},
        &VisitCounters::clearSchoolChildrenAndYouth,
        {
            {"vkupno_grad", IZV_VALUE(c.vkupno_grad)},
            {"se_grad", IZV_VALUE(std::int64_t(c.do_devet_grad) + c.do_cetirinaeset_grad + c.do_devetnaeset_grad +
                                  c.do_dvaeseticetiri_grad + c.od_24_27_grad)},
            {"od7_do9_grad", IZV_VALUE(c.do_devet_grad)},
            {"od10_do14_grad", IZV_VALUE(c.do_cetirinaeset_grad)},
            {"od15_do19_grad", IZV_VALUE(c.do_devetnaeset_grad)},
            {"od20_do24_grad", IZV_VALUE(c.do_dvaeseticetiri_grad)},
            {"memo33", IZV_VALUE(c.od_24_27_grad)},
            {"ostanati_grad", [](const VisitCounters&) -> std::int64_t { return 0; }},
            {"vkupno_selo", IZV_VALUE(c.vkupno_selo)},
            {"se_selo", IZV_VALUE(std::int64_t(c.do_devet_selo) + c.do_cetirinaeset_selo + c.do_devetnaeset_selo +
                                  c.do_dvaeseticetiri_selo + c.od_24_27_selo)},
            {"od7_do9_selo", IZV_VALUE(c.do_devet_selo)},
            {"od10_do14_selo", IZV_VALUE(c.do_cetirinaeset_selo)},
            {"od15_do19_selo", IZV_VALUE(c.do_devetnaeset_selo)},
            {"od20_do24_selo", IZV_VALUE(c.do_dvaeseticetiri_selo)},
            {"memo34", IZV_VALUE(c.od_24_27_selo)},
            {"ostanati_selo", [](const VisitCounters&) -> std::int64_t { return 0; }},
            {"vkupno", IZV_VALUE(std::int64_t(c.vkupno_grad) + c.vkupno_selo)},
            {"se", IZV_VALUE(std::int64_t(c.do_devet_grad) + c.do_cetirinaeset_grad + c.do_devetnaeset_grad +
                             c.do_dvaeseticetiri_grad + c.od_24_27_grad + c.do_devet_selo + c.do_cetirinaeset_selo +
                             c.do_devetnaeset_selo + c.do_dvaeseticetiri_selo + c.od_24_27_selo)},
            {"od7_do9", IZV_VALUE(std::int64_t(c.do_devet_grad) + c.do_devet_selo)},
            {"od10_do14", IZV_VALUE(std::int64_t(c.do_cetirinaeset_grad) + c.do_cetirinaeset_selo)},
            {"od15_do19", IZV_VALUE(std::int64_t(c.do_devetnaeset_grad) + c.do_devetnaeset_selo)},
            {"od20_do24", IZV_VALUE(std::int64_t(c.do_dvaeseticetiri_grad) + c.do_dvaeseticetiri_selo)},
            {"memo35", IZV_VALUE(std::int64_t(c.od_24_27_grad) + c.od_24_27_selo)},
            {"ostanati", [](const VisitCounters&) -> std::int64_t { return 0; }},
        }};
    // Built like the youth form, with four age bands and no ostanati cells. It uses the same
    // vkupno_grad and vkupno_selo counters as the other two forms, so forms run together each need
    // their own set; in a shared set one visit would be added to the total by every form that
    // counts it.
    static const FormDefinition deca{
        "frxPosetaDeca",
        [](VisitCounters& c, const demographics::Reference& r, const data::VisitRow& row, bool grad, bool prvi) {
            demographics::calculate3(c, r, row.dat_r, grad, prvi);
        },
        &demographics::calculate3BirthDays,
        data::VisitField{},
        &VisitCounters::clearChildren,
        {
            {"vkupno_grad", IZV_VALUE(c.vkupno_grad)},
            {"se_grad", IZV_VALUE(std::int64_t(c.do_nula_grad) + c.do_dve_grad + c.do_pet_grad + c.do_sest_grad)},
            {"do1_grad", IZV_VALUE(c.do_nula_grad)},
            {"do2_grad", IZV_VALUE(c.do_dve_grad)},
            {"do5_grad", IZV_VALUE(c.do_pet_grad)},
            {"do6_grad", IZV_VALUE(c.do_sest_grad)},
            {"vkupno_selo", IZV_VALUE(c.vkupno_selo)},
            {"se_selo", IZV_VALUE(std::int64_t(c.do_nula_selo) + c.do_dve_selo + c.do_pet_selo + c.do_sest_selo)},
            {"do1_selo", IZV_VALUE(c.do_nula_selo)},
            {"do2_selo", IZV_VALUE(c.do_dve_selo)},
            {"do5_selo", IZV_VALUE(c.do_pet_selo)},
            {"do6_selo", IZV_VALUE(c.do_sest_selo)},
            {"vkupno", IZV_VALUE(std::int64_t(c.vkupno_grad) + c.vkupno_selo)},
            {"se", IZV_VALUE(std::int64_t(c.do_nula_grad) + c.do_dve_grad + c.do_pet_grad + c.do_sest_grad +
                             c.do_nula_selo + c.do_dve_selo + c.do_pet_selo + c.do_sest_selo)},
            {"do1", IZV_VALUE(std::int64_t(c.do_nula_grad) + c.do_nula_selo)},
            {"do2", IZV_VALUE(std::int64_t(c.do_dve_grad) + c.do_dve_selo)},
            {"do5", IZV_VALUE(std::int64_t(c.do_pet_grad) + c.do_pet_selo)},
            {"do6", IZV_VALUE(std::int64_t(c.do_sest_grad) + c.do_sest_selo)},
        }};
    // There is no default case; a value outside the enumerators falls through to the throw below.
    switch (form) {
    case VisitsForm::PosetaOrdinacija: return ordinacija;
    case VisitsForm::PosetaMladina: return mladina;
    case VisitsForm::PosetaDeca: return deca;
    }
    throw std::logic_error("unknown visits form");
}

#undef IZV_VALUE

// The match is exact: an empty text, "01" or "1 " is not a first visit. The result is the same for
// all forms, so count works it out once per row.
bool isFirstVisit(std::string_view vidnausluga) { return vidnausluga == "1" || vidnausluga == "2"; }

// The remaining category of general medicine: visits less holders and farmers.
void workOutRemaining(VisitsForm form, VisitCounters& c) {
    // Assigns rather than adds, so repeating it on the same counters gives the same result. With
    // 10 urban visits, 6 of holders and 1 of a farmer, ostanati_grad becomes 3. The other two
    // forms are left untouched.
    if (form == VisitsForm::PosetaOrdinacija) {
        c.ostanati_grad = c.vkupno_grad - c.nositeli_grad - c.zemjodelci_grad;
        c.ostanati_selo = c.vkupno_selo - c.nositeli_selo - c.zemjodelci_selo;
    }
}

CellTexts writeCells(const FormDefinition& def, const VisitCounters& counters, const data::Institution& institution,
                     const data::Period& period, std::chrono::year_month_day today, const DateWriter& writeDate) {
    // These nine cells come before the counts in every form, so the position that countCell
    // returns lies nine places further on in the finished texts: memo36 of general medicine is
    // count cell 5 and element 14 here.
    CellTexts cells = {
        {"datumod", writeDate(period.from)},
        {"datumdo", writeDate(period.to)},
        {"datum", writeDate(today)},
        {"naziv", "Naziv na zdravstvena ustanova : " + institution.naziv},
        {"adresa", "Adresa : " + institution.adresa},
        {"mesto", "Mesto : " + institution.mesto},
        {"danocenbroj", "Dano~en broj : " + institution.dan_broj},
        {"zirosmetka", "@iro smetka : " + institution.ziro},
        {"deponent", "Deponent : " + institution.deponent},
    };
    for (const CountCell& cell : def.cells)
        cells.push_back({std::string(cell.name), std::to_string(cell.value(counters))});
    return cells;
}

// The birth days that any of the forms can count.
data::BirthDayRange countedBirthDays(std::span<const VisitsForm> forms, const demographics::Reference& reference) {
    // An empty list has no first form to start the range from, so it gets a range from DayZero
    // with no end instead of reading past the span.
    if (forms.empty())
        return {data::DayZero, std::nullopt};
    // Starts from a real form's range rather than an empty one, so no invented limit enters the
    // result; the loop then meets the first form once more.
    demographics::BirthDays counted = definition(forms[0]).birthDays(reference);
    for (VisitsForm form : forms)
        counted = demographics::spanning(counted, definition(form).birthDays(reference));
    return {counted.first, counted.end};
}

} // namespace

std::string_view documentName(VisitsForm form) { return definition(form).document; }

std::optional<std::size_t> countCell(VisitsForm form, std::string_view name) {
    // The sizes are compared first because std::equal is given no end for b and would otherwise
    // read past a shorter name. The casts to unsigned char are needed because std::tolower is
    // undefined for negative char values.
    const auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    const FormDefinition& def = definition(form);
    // The position counts within the form's own cells only. "VKUPNO_GRAD" gives 0 for each form,
    // while "memo36" gives 5 for general medicine and nothing for the others.
    for (std::size_t k = 0; k < def.cells.size(); ++k) {
        if (same(def.cells[k].name, name))
            return k;
    }
    return std::nullopt;
}

std::int64_t countCellValue(VisitsForm form, std::size_t cell, const VisitCounters& counters) {
    // The position must come from countCell for the same form: 5 is memo36 in general medicine but
    // od20_do24_grad in the youth form. A position past the end makes at() throw
    // std::out_of_range.
    return definition(form).cells.at(cell).value(counters);
}

// Keeps only spans of the forms and counters, so the caller's arrays must outlive the object. The
// reference is made from the period's last day and serves both the classifiers and birthDays, so
// the limits on what is read agree with what is counted.
VisitsCounting::VisitsCounting(std::span<const VisitsForm> forms, std::span<VisitCounters> counters,
                               const data::Period& period)
    : m_forms(forms), m_counters(counters), m_period(period), m_reference(period.to) {
    // Checked before anything is cleared, so a refused call leaves the counters as they were.
    // Extra sets beyond the number of forms are allowed and never touched.
    if (counters.size() < forms.size())
        throw std::logic_error("one set of counters per visits form");
    for (std::size_t f = 0; f < forms.size(); ++f)
        (counters[f].*definition(forms[f]).clear)();
}

data::BirthDayRange VisitsCounting::birthDays() const { return countedBirthDays(m_forms, m_reference); }

// Each form judges the row independently, so one visit may count in several forms, each time in
// that form's own set.
void VisitsCounting::count(const data::VisitRow& row, bool grad) {
    const bool prvi = isFirstVisit(row.vidnausluga);
    for (std::size_t f = 0; f < m_forms.size(); ++f)
        definition(m_forms[f]).classify(m_counters[f], m_reference, row, grad, prvi);
}

void VisitsCounting::count(const data::VisitRow& row, bool grad, VisitObserver& observer) {
    const bool prvi = isFirstVisit(row.vidnausluga);
    for (std::size_t f = 0; f < m_forms.size(); ++f) {
        const FormDefinition& def = definition(m_forms[f]);
        def.classify(m_counters[f], m_reference, row, grad, prvi);
        // The same visit alone, for the observer.
        VisitCounters added;
        // Classifies the row a second time into a fresh set instead of comparing the running
        // totals before and after. The remaining category is then derived for this set alone; in
        // the running totals it waits until finish.
        def.classify(added, m_reference, row, grad, prvi);
        workOutRemaining(m_forms[f], added);
        observer.visitsVisit(f, row, grad, added);
    }
}

std::vector<CellTexts> VisitsCounting::finish(const data::Institution& institution, std::chrono::year_month_day today,
                                              const DateWriter& writeDate) {
    // Must come before the cells are written, since the memo cells of general medicine read its
    // result. The caller's counters keep the derived values too.
    for (std::size_t f = 0; f < m_forms.size(); ++f)
        workOutRemaining(m_forms[f], m_counters[f]);
    std::vector<CellTexts> results;
    for (std::size_t f = 0; f < m_forms.size(); ++f)
        results.push_back(writeCells(definition(m_forms[f]), m_counters[f], institution, m_period, today, writeDate));
    return results;
}

namespace {

// The fields that the forms read, with the settlement code that tells urban from rural.
data::VisitField readFields(std::span<const VisitsForm> forms) {
    // These three are needed whatever the forms: the kind of service for isFirstVisit, the birth
    // day for the classifiers and the settlement code for isVisitUrban.
    data::VisitField fields = data::VisitField::VidNaUsluga | data::VisitField::DatR | data::VisitField::MestoS;
    for (VisitsForm form : forms)
        fields = fields | definition(form).fields;
    return fields;
}

// With withoutPerson also the visits of no insured person (read for an observer, never counted).
data::Query periodQuery(const data::Period& period, bool withoutPerson) {
    // Both queries take the same two date parameters, so the binding below does not depend on the
    // choice.
    data::Query query = withoutPerson ? data::periodVisitsOfAnyPersonQuery() : data::periodVisitsQuery();
    query.bindDate("datumod", period.from);
    query.bindDate("datumdo", period.to);
    return query;
}

} // namespace

std::vector<CellTexts> runVisitsForms(std::span<const VisitsForm> forms, const data::Connection& connection,
                                      data::QueryCatalogue&, const data::Institution& institution,
                                      std::span<VisitCounters> counters, const data::Period& period,
                                      std::chrono::year_month_day today, const DateWriter& writeDate,
                                      VisitObserver* observer) {
    // Clears the counters before anything is read, so if the read fails they hold only what this
    // run had counted up to then.
    VisitsCounting counting(forms, counters, period);
    // Every visit of the period; the server leaves out patients born outside the days the forms can
    // count, unless the observer wants to hear of every visit.
    const bool everyVisit = observer && observer->everyVisit();
    // An observer that asks for visits without an insured person but not for every visit does not
    // get them. everyVisit is true only when there is an observer, which also guards the call
    // through the pointer.
    const bool withoutPerson = everyVisit && observer->visitsWithoutInsuredPerson();
    const data::VisitField fields = readFields(forms) | (observer ? observer->fields() : data::VisitField{}) |
                                    (withoutPerson ? data::VisitField::NoInsuredPerson : data::VisitField{});
    // No birth day range means no limit on the read. Rows it lets in beyond the forms' days still
    // pass through the classifiers, which leave the counters unchanged for them.
    data::VisitStream stream(connection, periodQuery(period, withoutPerson), fields,
                             everyVisit ? std::nullopt : std::optional(counting.birthDays()),
                             observer ? observer->order() : data::VisitOrder::Any);
    data::VisitRow row;
    if (!observer) {
        while (stream.next(row))
            counting.count(row);
    } else {
        // Visits of no insured person are turned aside before count, because the classifiers would
        // otherwise judge them like any other row.
        while (stream.next(row)) {
            if (row.noInsuredPerson)
                observer->visitWithoutInsuredPerson(row);
            else
                counting.count(row, *observer);
        }
    }
    return counting.finish(institution, today, writeDate);
}

std::vector<CellTexts> runVisitsFormsFromSettlementQueries(std::span<const VisitsForm> forms,
                                                           const data::Connection& connection,
                                                           data::QueryCatalogue& catalogue,
                                                           const data::Institution& institution,
                                                           std::span<VisitCounters> counters,
                                                           const data::Period& period,
                                                           std::chrono::year_month_day today,
                                                           const DateWriter& writeDate) {
    // One counting object serves both reads, so the counters are cleared once and the rural pass
    // adds to the same sets as the urban one.
    VisitsCounting counting(forms, counters, period);
    // The urban query gives the _grad counters, the rural one the _selo ones.
    for (const bool grad : {true, false}) {
        // A reference, so the dates are bound in the catalogue's own query object and not in a
        // copy.
        data::Query& query = grad ? catalogue.qPosetaDecaGrad : catalogue.qPosetaDecaSelo;
        query.bindDate("datumod", period.from);
        query.bindDate("datumdo", period.to);
        // No birth day range is given here, so leaving out patients outside the forms' ages rests
        // with the classifiers alone. The pass decides urban or rural, and the row's settlement
        // code is not consulted.
        data::VisitStream stream(connection, query, data::VisitCountFields);
        data::VisitRow row;
        while (stream.next(row))
            counting.count(row, grad);
    }
    return counting.finish(institution, today, writeDate);
}

std::string visitsStatement(std::span<const VisitsForm> forms, const data::Connection& connection,
                            const data::Period& period, const VisitObserver* observer) {
    // Repeats the choices of runVisitsForms and must change along with them, or the statement
    // shown would differ from the one sent. It works out the birth days from a Reference of its
    // own, because making a VisitsCounting would need counters and clear them.
    const bool everyVisit = observer && observer->everyVisit();
    const bool withoutPerson = everyVisit && observer->visitsWithoutInsuredPerson();
    const data::VisitField fields = readFields(forms) | (observer ? observer->fields() : data::VisitField{}) |
                                    (withoutPerson ? data::VisitField::NoInsuredPerson : data::VisitField{});
    return data::VisitStream::statement(
        connection, periodQuery(period, withoutPerson), fields,
        everyVisit ? std::nullopt : std::optional(countedBirthDays(forms, demographics::Reference(period.to))),
        observer ? observer->order() : data::VisitOrder::Any);
}

CellTexts runVisits(VisitsForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                    const data::Institution& institution, VisitCounters& counters, const data::Period& period,
                    std::chrono::year_month_day today, const DateWriter& writeDate, VisitObserver* observer) {
    // The array lives until the call returns, which is long enough for the span that the counting
    // keeps. One form gives exactly one result, so front() exists, and its texts are moved out
    // before the temporary vector is destroyed.
    const VisitsForm forms[] = {form};
    return std::move(runVisitsForms(forms, connection, catalogue, institution, std::span<VisitCounters>(&counters, 1),
                                    period, today, writeDate, observer)
                         .front());
}

} // namespace reports::visits
