#include "app/main/reportjobs.h"

#include "app/main/dates.h"
#include "data/estimaterows.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/all/allforms.h"

#include <array>
#include <memory>

namespace app {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

RunJob morbidityJob(MorbidityForm form, reports::morbidity::MorbidityRequest request) {
    return [form, request](RunContext& context) {
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
        const MorbidityForm forms[] = {form};
        context.addEstimate(
            data::estimateRows(context.connection(), reports::morbidity::morbidityStatement(forms, context.connection(),
                                                                                            catalogue, request)));
        auto tallies = std::make_unique<demographics::TallyArrays>();
        RunResult result;
        result.forms.push_back({form, reports::morbidity::runMorbidity(form, context.connection(), catalogue,
                                                                       institution, *tallies, request, formDate)});
        return result;
    };
}

RunJob visitsJob(VisitsForm form, data::Period period, std::chrono::year_month_day today) {
    return [form, period, today](RunContext& context) {
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
        const VisitsForm forms[] = {form};
        context.addEstimate(data::estimateRows(context.connection(),
                                               reports::visits::visitsStatement(forms, context.connection(), period)));
        demographics::VisitCounters counters;
        RunResult result;
        result.forms.push_back({form, reports::visits::runVisits(form, context.connection(), catalogue, institution,
                                                                 counters, period, today, formDate)});
        return result;
    };
}

RunJob allSixJob(reports::morbidity::MorbidityRequest request, std::chrono::year_month_day today) {
    return [request, today](RunContext& context) {
        const data::Connection& connection = context.connection();
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
        context.addEstimate(data::estimateRows(connection, reports::all::allFormsStatement(connection, request)));
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        const std::array<reports::CellTexts, 6> cells =
            reports::all::runAllForms(connection, institution, *tallies, counters, request, today, formDate);
        RunResult result;
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back({reports::morbidity::AllMorbidityForms[i], cells[i]});
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back({reports::visits::AllVisitsForms[i], cells[3 + i]});
        return result;
    };
}

} // namespace app
