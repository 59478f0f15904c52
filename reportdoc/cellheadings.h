#pragma once

#include "reportdoc/document.h"

#include <string>
#include <string_view>
#include <vector>

namespace reportdoc {

// Where a cell stands in its page's table, in the form's own texts (8-bit, as stored).
struct CellHeadings {
    // The caption of its row: the text of the framed cell furthest left on the cell's line.
    std::string row;
    // The headings over its column: the framed texts above it whose width takes in its middle,
    // the top one first; column numbers are left out.
    std::vector<std::string> columns;
};

// The headings of the cell of that name (any letter case); empty when the document has none.
CellHeadings headingsOf(const Document& document, std::string_view cellName);

} // namespace reportdoc
