#pragma once

#include "reportdoc/document.h"

#include <cstddef>
#include <string>
#include <vector>

namespace reportdoc {

// Cells that read as one text: pieces of one label that the form prints side by side in cells
// of their own (a word in another face, the numeral after a subtotal's caption). A framed cell
// with no line on its left edge continues the framed cell that ends where it begins, on the same
// line (same top and height) and with no line on its right edge.
//
// Every cell of the page is in exactly one run, runs of one cell included; the cells of a run
// are indices into page.cells, left to right; runs follow the order of their first cells.
std::vector<std::vector<std::size_t>> cellRuns(const Page& page);

// Whether two pieces of one text are joined with a blank: not where one of them already has a
// blank or a hyphen at the joint, nor after an opening bracket ("Hodkin-" + "ova" reads
// "Hodkin-ova", "A17-A19 (" + "bez" reads "A17-A19 (bez").
bool blankBetween(char16_t lastOfLeft, char16_t firstOfRight);

// The pieces' texts joined as one, as stored (8-bit).
std::string joinedText(const Page& page, const std::vector<std::size_t>& run);

} // namespace reportdoc
