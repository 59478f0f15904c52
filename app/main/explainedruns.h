#pragma once

#include "app/main/runcontroller.h"
#include "data/connectionparams.h"
#include "reports/morbidity/morbidityrun.h"

#include <QCoreApplication>
#include <QString>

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

    // The records of the period that would stop a form or that an account warns about, in a
    // window; of the doctor's registered patients only when a doctor is chosen.
    static void openDataCheck(const data::Period& period, const std::optional<data::Doctor>& doctor,
                              const data::ConnectionParams& params, QWidget* parent);
};

} // namespace app
