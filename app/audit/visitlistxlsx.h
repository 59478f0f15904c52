#pragma once

#include "app/audit/compactlist.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <vector>

namespace app::audit {

// A list's rows (numbers of its lines, in the order written) as a workbook of one sheet: the
// headers in bold in the first row, then one row per line. Days are date cells (dd.mm.yyyy),
// counts and row numbers are numbers, and every text (personal numbers, doctor, diagnosis and
// settlement codes with their leading zeros, names) is a text cell, shown as it is written. More
// lines than a sheet holds are refused with a message that says so.
reportdoc::WriteResult writeVisitXlsx(const CompactList& list, const std::vector<std::uint32_t>& rows, QIODevice& out,
                                      const QString& sheetName);

} // namespace app::audit
