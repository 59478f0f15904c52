#pragma once

#include "app/explain/accountpanel.h"
#include "app/explain/visittable.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"
#include "reports/audit/runaccount.h"

#include <QCoreApplication>

#include <vector>

namespace app::explain {

class ExplainedTables {
    Q_DECLARE_TR_FUNCTIONS(app::explain::ExplainedTables)

public:
    // The additions behind a cell, one row each; the form's row column for a morbidity form.
    static VisitTable additions(const std::vector<reports::audit::Addition>& additions, bool morbidity);

    // The data check's lines, one row each.
    static VisitTable check(const reports::audit::PeriodCheck& check);

    // The account panel's figures and sentences for the account of a run.
    static AccountView account(const reports::audit::RunAccount& account);
};

} // namespace app::explain
