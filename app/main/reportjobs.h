#pragma once

#include "app/runs/runcontroller.h"
#include "reports/morbidity/morbidityrun.h"

#include <chrono>

namespace app {

// Jobs for the run controller. Each takes its inputs by value, reads the institution and the
// period's visits on the run's connection and hands back the filled cells. Accounted, the job
// also hands back the account of every form: it then reads every visit of the period and
// choices, not only those the forms' age bands take, and asks the server one more count.

enum class Accounting { Off, On };

RunJob morbidityJob(reports::morbidity::MorbidityForm form, reports::morbidity::MorbidityRequest request,
                    Accounting accounting = Accounting::Off);
RunJob visitsJob(reports::visits::VisitsForm form, data::Period period, std::chrono::year_month_day today,
                 Accounting accounting = Accounting::Off);

// The six forms of one period from one read: the morbidity forms with the doctor and
// settlement of `request`, the visits forms of its period; results in the order morbidity,
// then visits.
RunJob allSixJob(reports::morbidity::MorbidityRequest request, std::chrono::year_month_day today,
                 Accounting accounting = Accounting::Off);

} // namespace app
