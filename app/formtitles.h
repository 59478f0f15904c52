#pragma once

#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QString>

namespace app {

// The form's title as the user reads it in window titles and lists, in the program's language.
QString formTitle(reports::morbidity::MorbidityForm form);
QString formTitle(reports::visits::VisitsForm form);

} // namespace app
