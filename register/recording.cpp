#include "register/recording.h"

#include "reports/audit/accounting.h"

#include <memory>

namespace registry {

namespace {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

reports::forms::FilledForm filledForm(const reports::forms::FormId& form,
                                      const reports::morbidity::MorbidityRequest& request,
                                      const data::Institution& institution, reports::CellTexts cells) {
    reports::forms::FilledForm filled;
    filled.form = form;
    filled.period = request.period;
    if (std::holds_alternative<MorbidityForm>(form)) {
        filled.doctor = request.doctor;
        filled.settlement = request.settlement;
    }
    filled.institution = institution;
    filled.cells = std::move(cells);
    return filled;
}

} // namespace

std::vector<RecordedForm> runRecorded(RecordedRunKind kind, const reports::forms::FormId& form,
                                      const reports::morbidity::MorbidityRequest& request,
                                      const data::Connection& connection, data::QueryCatalogue& catalogue,
                                      const data::Institution& institution, std::chrono::year_month_day today,
                                      const reports::DateWriter& writeDate) {
    std::vector<reports::forms::FormId> forms;
    reports::audit::AccountedRun run;
    if (kind == RecordedRunKind::AllSix) {
        VisitPrints prints(reports::morbidity::AllMorbidityForms, reports::visits::AllVisitsForms);
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        run = reports::audit::runAllAccounted(connection, institution, *tallies, counters, request, today, writeDate,
                                              &prints);
        forms.assign(reports::morbidity::AllMorbidityForms.begin(), reports::morbidity::AllMorbidityForms.end());
        forms.insert(forms.end(), reports::visits::AllVisitsForms.begin(), reports::visits::AllVisitsForms.end());
        std::vector<RecordedForm> made;
        for (std::size_t f = 0; f < forms.size(); ++f)
            made.push_back({filledForm(forms[f], request, institution, std::move(run.cells[f])),
                            std::move(run.accounts[f]), prints.take(forms[f])});
        return made;
    }
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        const MorbidityForm one[] = {*m};
        VisitPrints prints(one, {});
        auto tallies = std::make_unique<demographics::TallyArrays>();
        run = reports::audit::runMorbidityAccounted(one, connection, catalogue, institution,
                                                    std::span<demographics::TallyArrays>(tallies.get(), 1), request,
                                                    writeDate, &prints);
        return {{filledForm(form, request, institution, std::move(run.cells.front())), std::move(run.accounts.front()),
                 prints.take(form)}};
    }
    const VisitsForm one[] = {std::get<VisitsForm>(form)};
    VisitPrints prints({}, one);
    demographics::VisitCounters counters;
    run = reports::audit::runVisitsAccounted(one, connection, catalogue, institution,
                                             std::span<demographics::VisitCounters>(&counters, 1), request.period,
                                             today, writeDate, &prints);
    return {{filledForm(form, request, institution, std::move(run.cells.front())), std::move(run.accounts.front()),
             prints.take(form)}};
}

} // namespace registry
