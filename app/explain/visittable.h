#pragma once

#include "app/audit/visitlists.h"

namespace app::explain {

using audit::VisitTable;
using audit::writeVisitCsv;

} // namespace app::explain
