#pragma once

#include "data/connection.h"
#include "data/querycatalogue.h"
#include "register/visitprints.h"
#include "reports/audit/runaccount.h"
#include "reports/forms/filledform.h"
#include "reports/morbidity/morbidityrun.h"

#include <chrono>
#include <vector>

namespace registry {

// A form made to be recorded: the form as filled, the account of its run and the visits it read.
struct RecordedForm {
    reports::forms::FilledForm filled;
    reports::audit::RunAccount account;
    FormVisits visits;
};

// What a recorded run makes: one form, or the six forms of a period from one read.
enum class RecordedRunKind { OneForm, AllSix };

// Runs the form (or, for AllSix, the six forms in the order morbidity, then visits) as the
// accounted runs do, and keeps the prints of every visit each form read. The request's doctor and
// settlement apply to the morbidity forms. Throws what the accounted runs throw.
std::vector<RecordedForm> runRecorded(RecordedRunKind kind, const reports::forms::FormId& form,
                                      const reports::morbidity::MorbidityRequest& request,
                                      const data::Connection& connection, data::QueryCatalogue& catalogue,
                                      const data::Institution& institution, std::chrono::year_month_day today,
                                      const reports::DateWriter& writeDate);

} // namespace registry
