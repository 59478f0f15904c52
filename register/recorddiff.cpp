#include "register/recorddiff.h"

#include "reports/audit/celldrill.h"

#include <memory>

namespace registry {

RecordDiff diffRecord(const Record& then, const data::Connection& connection, data::QueryCatalogue& catalogue,
                      const data::Institution& institution, std::chrono::year_month_day today,
                      const reports::DateWriter& writeDate) {
    using reports::morbidity::MorbidityForm;
    using reports::visits::VisitsForm;
    const reports::forms::FormId& form = then.filled.form;
    std::vector<MorbidityForm> morbidityForms;
    std::vector<VisitsForm> visitsForms;
    if (const auto* m = std::get_if<MorbidityForm>(&form))
        morbidityForms.push_back(*m);
    else
        visitsForms.push_back(std::get<VisitsForm>(form));
    VisitPrints prints(morbidityForms, visitsForms);
    std::vector<VisitOutcome> outcomes;
    prints.watch(form, then.visits, [&](const VisitOutcome& o) { outcomes.push_back(o); });

    RecordDiff diff;
    reports::morbidity::MorbidityRequest request;
    request.doctor = then.filled.doctor;
    request.settlement = then.filled.settlement;
    request.period = then.filled.period;
    if (!morbidityForms.empty()) {
        auto tallies = std::make_unique<demographics::TallyArrays>();
        diff.nowCells = reports::morbidity::runMorbidity(morbidityForms.front(), connection, catalogue, institution,
                                                         *tallies, request, writeDate, &prints);
    } else {
        demographics::VisitCounters counters;
        diff.nowCells = reports::visits::runVisits(visitsForms.front(), connection, catalogue, institution, counters,
                                                   request.period, today, writeDate, &prints);
    }
    const FormVisits now = prints.take(form);
    diff.visits = compareVisits(then.visits, now);

    // The outcomes of the visits that are new or changed, by whether they are new.
    auto isAdded = [&](const VisitPrint& p) {
        return std::binary_search(diff.visits.added.begin(), diff.visits.added.end(), p);
    };
    for (std::size_t i = 0; i < diff.nowCells.size(); ++i) {
        const reports::CellText& cell = diff.nowCells[i];
        if (!reports::audit::isCountCell(form, cell.name))
            continue;
        std::string before;
        for (const reports::CellText& old : then.filled.cells) {
            if (old.name == cell.name) {
                before = old.text;
                break;
            }
        }
        if (before == cell.text)
            continue;
        CellChange change{cell.name, before, cell.text, 0, 0};
        const reports::audit::CellMatcher matcher(form, cell.name);
        for (const VisitOutcome& o : outcomes) {
            const std::int64_t n = morbidityForms.empty() ? matcher.additions(o.added) : matcher.additions(o.rows);
            if (n == 0)
                continue;
            (isAdded(o.visit) ? change.addedVisits : change.changedVisits) += n;
        }
        diff.cells.push_back(change);
    }
    return diff;
}

} // namespace registry
