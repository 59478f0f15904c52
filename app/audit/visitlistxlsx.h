#pragma once

#include "app/audit/visitlists.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>
#include <QString>

namespace app::audit {

// A list as a workbook of one sheet: the headers in bold in the first row, then one row per
// visit. Days are date cells (dd.mm.yyyy), counts and row numbers are numbers, and every text
// (personal numbers, doctor, diagnosis and settlement codes with their leading zeros, names) is a
// text cell, shown as it is written.
reportdoc::WriteResult writeVisitXlsx(const VisitTable& table, QIODevice& out, const QString& sheetName);

} // namespace app::audit
