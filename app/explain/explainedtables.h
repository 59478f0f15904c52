#pragma once

#include "app/explain/accountpanel.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"
#include "reports/audit/runaccount.h"

#include <QCoreApplication>

#include <vector>

namespace app::explain {

class ExplainedTables {
    Q_DECLARE_TR_FUNCTIONS(app::explain::ExplainedTables)

public:
    // The account panel's figures and sentences for the account of a run.
    static AccountView account(const reports::audit::RunAccount& account);
};

} // namespace app::explain
