#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QMarginsF>
#include <QRectF>

#include <vector>

class QPrinter;

namespace reportdoc {

// Prints the pages on a printer set up by the caller (usually through a print dialog). Honours
// its page range (fromPage/toPage, counted from 1, when the range is PageRange), its copy count
// and collation where the printer cannot make copies itself, and its page order. Sets A4
// landscape on the printer and paints on the whole sheet. With fitToPrintableArea, a page whose
// margins are narrower than the printer's unprintable edges is scaled down and centred so that
// all of it lands on the printable area. A cancelled or failed job gives false.
WriteResult printPages(const std::vector<Page>& pages, QPrinter& printer, bool fitToPrintableArea = false);

// The edges of the sheet, in millimetres, on which the printer puts nothing: its own unprintable
// edges, or the margins set on it where they are wider.
QMarginsF unprintableMargins(const QPrinter& printer);

// Whether the printer would cut a page: one of its unprintable edges is wider than the page's
// margin on that side.
bool printerCutsPages(const std::vector<Page>& pages, const QMarginsF& unprintableMm);

// Where to paint the whole sheet of a page so that what lies inside its margins (the content)
// fits the printable area: the sheet itself (`paper`) when the content already lies inside it,
// otherwise the sheet scaled down just enough and placed with the content centred on the
// printable area. All rectangles in one coordinate system.
QRectF fittedSheet(const Page& page, const QRectF& paper, const QRectF& printable);

} // namespace reportdoc
