#pragma once

#include "reportdoc/document.h"
#include "reportdoc/exportinfo.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

#include <vector>

namespace reportdoc {

// Writes the pages as a PDF: A4 landscape, one PDF page per template page, fonts embedded, the
// texts extractable as the preview shows them. Author and creator name this program.
WriteResult writePdf(const std::vector<Page>& pages, QIODevice& out, const ExportInfo& info);

} // namespace reportdoc
