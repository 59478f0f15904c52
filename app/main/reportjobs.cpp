#include "app/main/reportjobs.h"

#include "app/main/dates.h"
#include "data/estimaterows.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/all/allforms.h"
#include "reports/audit/accounting.h"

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
        context.addEstimate(data::estimateRows(
            context.connection(),
            reports::audit::morbidityAccountedStatement(forms, context.connection(), catalogue, request)));
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 1>>();
        reports::audit::AccountedRun run = reports::audit::runMorbidityAccounted(
            forms, context.connection(), catalogue, institution, *tallies, request, formDate);
        RunResult result;
        result.forms.push_back({form, std::move(run.cells.front()), std::move(run.accounts.front())});
        return result;
    };
}

RunJob visitsJob(VisitsForm form, data::Period period, std::chrono::year_month_day today) {
    return [form, period, today](RunContext& context) {
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
        const VisitsForm forms[] = {form};
        context.addEstimate(data::estimateRows(
            context.connection(), reports::audit::visitsAccountedStatement(forms, context.connection(), period)));
        std::array<demographics::VisitCounters, 1> counters;
        reports::audit::AccountedRun run = reports::audit::runVisitsAccounted(
            forms, context.connection(), catalogue, institution, counters, period, today, formDate);
        RunResult result;
        result.forms.push_back({form, std::move(run.cells.front()), std::move(run.accounts.front())});
        return result;
    };
}

RunJob allSixJob(reports::morbidity::MorbidityRequest request, std::chrono::year_month_day today) {
    return [request, today](RunContext& context) {
        const data::Connection& connection = context.connection();
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
        context.addEstimate(data::estimateRows(connection, reports::audit::allAccountedStatement(connection, request)));
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        reports::audit::AccountedRun run =
            reports::audit::runAllAccounted(connection, institution, *tallies, counters, request, today, formDate);
        RunResult result;
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back(
                {reports::morbidity::AllMorbidityForms[i], std::move(run.cells[i]), std::move(run.accounts[i])});
        for (std::size_t i = 0; i < 3; ++i)
            result.forms.push_back(
                {reports::visits::AllVisitsForms[i], std::move(run.cells[3 + i]), std::move(run.accounts[3 + i])});
        return result;
    };
}

} // namespace app
