#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <vector>

class QPrinter;

namespace reportdoc {

// Prints the pages on a printer set up by the caller (usually through a print dialog). Honours
// its page range (fromPage/toPage, counted from 1, when the range is PageRange), its copy count
// and collation where the printer cannot make copies itself, and its page order. Sets A4
// landscape on the printer and paints on the whole sheet. A cancelled or failed job gives false.
WriteResult printPages(const std::vector<Page>& pages, QPrinter& printer);

} // namespace reportdoc
