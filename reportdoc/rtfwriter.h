#pragma once

#include "reportdoc/document.h"
#include "reportdoc/exportinfo.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

#include <vector>

namespace reportdoc {

// Writes the pages as RTF: one A4 landscape page per template page, with the page's margins.
// Each page is one table laid on a grid made of the cells' edges: every cell stands at its
// place as a table cell (merged over the grid where it spans), with its frame edges, face,
// alignment and text as the preview shows it (Unicode escapes): the pieces of one label in one
// cell, each text in the lines and at the size the page painter gives it (see TextFitter), so
// that no word processor breaks or cuts it. Row heights are exact and nothing is sized
// automatically. Author and creator name this program. Needs a QGuiApplication.
WriteResult writeRtf(const std::vector<Page>& pages, QIODevice& out, const ExportInfo& info);

} // namespace reportdoc
