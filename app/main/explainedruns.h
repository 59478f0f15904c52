#pragma once

#include "app/main/runaccounts.h"
#include "app/runs/runcontroller.h"
#include "app/preview/previewitem.h"
#include "data/connectionparams.h"
#include "reports/audit/runaccount.h"
#include "reports/morbidity/morbidityrun.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace app {

// The windows that explain a run's numbers, read off the window's thread on a connection of
// their own.
class ExplainedRuns {
    Q_DECLARE_TR_FUNCTIONS(app::ExplainedRuns)

public:
    // The visits behind a count cell of the form, with the run's choices, in a window titled with
    // the cell's address. Nothing for a cell that holds no count.
    static void openCellVisits(const FormId& form, const reports::morbidity::MorbidityRequest& request,
                               const data::ConnectionParams& params, const QString& baseFileName, const QString& cell,
                               QWidget* parent);

    // Gives a filled form's preview item the account of its run beside the pages (the form at
    // this position among the accounts' forms, read when the panel is first made), and the
    // visits behind a count cell on a double-click or the cell's menu (read again with the run's
    // choices, in a window over the preview).
    static void explainItem(PreviewItem& item, const FormId& form, const reports::morbidity::MorbidityRequest& request,
                            std::shared_ptr<RunAccounts> accounts, std::size_t position,
                            const data::ConnectionParams& params);

    // The records of the period that would stop a form or that an account warns about, in a
    // window; of the doctor's registered patients only when a doctor is chosen.
    static void openDataCheck(const data::Period& period, const std::optional<data::Doctor>& doctor,
                              const data::ConnectionParams& params, QWidget* parent);
};

} // namespace app
