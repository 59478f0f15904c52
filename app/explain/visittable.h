#pragma once

#include "reportdoc/writeresult.h"

#include <QIODevice>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace app::explain {

// A list of visits as a window shows it: column headers and one row per visit (or per addition
// to a cell). A value is a QString, a QDate (shown in the short date format, sorted as a day)
// or an integer (sorted as a number).
struct VisitTable {
    QStringList headers;
    std::vector<QVariantList> rows;
};

// Writes the table as ';'-separated lines in UTF-8 with a byte-order mark, each ended CRLF: the
// headers, then the rows in their order. Days as YYYY-MM-DD. A text is quoted only when it
// holds ';', '"' or a line break; quotes inside are doubled.
reportdoc::WriteResult writeVisitCsv(const VisitTable& table, QIODevice& out);

} // namespace app::explain
