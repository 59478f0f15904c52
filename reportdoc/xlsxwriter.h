#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>
#include <QString>

#include <vector>

namespace reportdoc {

// Writes the pages as one sheet of a workbook, in the lines and fields that writeCsv gives them,
// one row of the sheet per line, the pages one after another. In the lines of a form's table a
// count is a number cell and the zero mark "-" an empty cell; every other text stays a text cell
// as the form prints it (diagnosis codes, captions, the period's days).
WriteResult writeXlsx(const std::vector<Page>& pages, QIODevice& out, const QString& sheetName);

} // namespace reportdoc
