/*
 * Fills six forms in a single pass over the period's visits. The request and the observer's wishes
 * settle which fields, visits and birth days the stream asks for; each row then goes to the visits
 * counting and, if the morbidity counting takes it, to that one too. Both add into the caller's
 * tallies and counters, which are turned into cell texts once the stream is closed.
 * allFormsStatement builds the same stream arguments without reading, so a change to them belongs
 * in both functions.
 */
#include "reports/all/allforms.h"

#include "data/visitstream.h"
#include "demographics/birthdays.h"
#include "reports/visits/visitsrun.h"

#include <memory>
#include <optional>

namespace reports::all {

namespace {

data::VisitField fields(const morbidity::MorbidityRequest& request, bool withoutPerson) {
    const data::VisitField read = data::AllFormFields | morbidity::takenFields(request);
    return withoutPerson ? read | data::VisitField::NoInsuredPerson : read;
}

// Both answers must be yes: an observer that asks for visits of no insured person but not for
// every visit is not given them.
bool withoutPerson(const VisitObserver* observer) {
    return observer && observer->everyVisit() && observer->visitsWithoutInsuredPerson();
}

data::BirthDayRange spanning(const data::BirthDayRange& a, const data::BirthDayRange& b) {
    const demographics::BirthDays both = demographics::spanning({a.first, a.end}, {b.first, b.end});
    return {both.first, both.end};
}

} // namespace

std::array<CellTexts, 6> runAllForms(const data::Connection& connection, const data::Institution& institution,
                                     std::span<demographics::TallyArrays, 3> tallies,
                                     std::span<demographics::VisitCounters, 3> counters,
                                     const morbidity::MorbidityRequest& request, std::chrono::year_month_day today,
                                     const DateWriter& writeDate, VisitObserver* observer) {
    morbidity::MorbidityCounting morbidity(morbidity::AllMorbidityForms, tallies, request);
    visits::VisitsCounting visits(visits::AllVisitsForms, counters, request.period);
    // Set in the handler and thrown further down, so that the stream is destroyed before
    // unreadableSexDigits is handed the same connection.
    std::optional<morbidity::SexDigitsStop> stopped;
    {
        const bool noPerson = withoutPerson(observer);
        const data::VisitField read =
            fields(request, noPerson) | (observer ? observer->fields() : data::VisitField{});
        const bool everyVisit = observer && observer->everyVisit();
        data::VisitStream stream(connection, morbidity::periodVisits(request, noPerson), read,
                                 everyVisit ? std::nullopt
                                            : std::optional(spanning(morbidity.birthDays(), visits.birthDays())));
        // Declared outside the try block because the handler copies mb and s_dija from the row
        // that failed.
        data::VisitRow row;
        try {
            // Without an observer the stream is not asked for visits of no insured person, so this
            // loop has no test for them.
            if (!observer) {
                while (stream.next(row)) {
                    visits.count(row);
                    if (morbidity.takes(row))
                        morbidity.count(row);
                }
            } else {
                while (stream.next(row)) {
                    // Tested before the counting, so such a visit reaches the observer but changes
                    // no form.
                    if (row.noInsuredPerson) {
                        observer->visitWithoutInsuredPerson(row);
                        continue;
                    }
                    visits.count(row, *observer);
                    if (morbidity.takes(row))
                        morbidity.count(row, *observer);
                }
            }
        } catch (const demographics::ConversionError& e) {
            stopped = morbidity::SexDigitsStop{e, std::string(row.mb), std::string(row.s_dija)};
        }
    }
    if (stopped)
        throw morbidity::unreadableSexDigits(connection, *stopped, request.period);
    std::vector<CellTexts> morbidityCells = morbidity.finish(institution, writeDate);
    std::vector<CellTexts> visitsCells = visits.finish(institution, today, writeDate);
    std::array<CellTexts, 6> results;
    // Slots 0 to 2 take the morbidity forms and 3 to 5 the visits forms; f = 1 fills slots 1 and
    // 4.
    for (std::size_t f = 0; f < 3; ++f) {
        results[f] = std::move(morbidityCells[f]);
        results[3 + f] = std::move(visitsCells[f]);
    }
    return results;
}

std::string allFormsStatement(const data::Connection& connection, const morbidity::MorbidityRequest& request,
                              const VisitObserver* observer) {
    // Nothing is counted into these; the countings are built for their birthDays(), which bound
    // the statement.
    std::array<demographics::VisitCounters, 3> counters;
    const visits::VisitsCounting visits(visits::AllVisitsForms, counters, request.period);
    auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
    const morbidity::MorbidityCounting morbidity(morbidity::AllMorbidityForms, *tallies, request);
    const bool noPerson = withoutPerson(observer);
    const data::VisitField read = fields(request, noPerson) | (observer ? observer->fields() : data::VisitField{});
    const bool everyVisit = observer && observer->everyVisit();
    return data::VisitStream::statement(
        connection, morbidity::periodVisits(request, noPerson), read,
        everyVisit ? std::nullopt : std::optional(spanning(morbidity.birthDays(), visits.birthDays())));
}

} // namespace reports::all
