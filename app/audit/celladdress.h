#pragma once

#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QCoreApplication>
#include <QString>

#include <variant>

namespace app::audit {

using FormId = std::variant<reports::morbidity::MorbidityForm, reports::visits::VisitsForm>;

class CellAddress {
    Q_DECLARE_TR_FUNCTIONS(app::audit::CellAddress)

public:
    // A count cell of the form in words, as the form prints its row and column: "row 6 A09,
    // 25-34 g., female"; a chapter's or the grand total's row by its caption; a visits form's
    // cell by its row's caption and the headings over its column ("GRAD, ..., Vkupno"). The
    // headings are the form's own. Empty when the form writes no count into the cell.
    static QString of(const FormId& form, const QString& cell);
};

} // namespace app::audit
