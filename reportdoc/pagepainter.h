#pragma once

#include "reportdoc/document.h"
#include "reportdoc/textfit.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <string_view>
#include <vector>

class QPainter;

namespace reportdoc {

// A text of a page as it is drawn: the text of one cell, or of the pieces of one label that
// read as one text (see cellRuns), in the box inside their cells' edges.
struct PlacedText {
    std::vector<std::size_t> cells; // indices into the page's cells, left to right
    QRectF cellBox;                 // the cells together, 1/96 inch from the printable area's corner
    QRectF box;                     // the part of it that the text may fill
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    std::vector<TextRun> runs;
    FittedText fit;
};

// Paints template pages onto any QPainter: a preview image, a printer, a PDF writer. It keeps
// the fonts it made, so one painter object should serve all pages of an output.
class PagePainter {
public:
    // Paints the page so that the whole sheet (297 x 210 mm) fills `paper`, a rectangle in the
    // painter's current coordinates (of another shape: as much as the sheet fits, from its
    // top-left corner); cells stand at their places inside the page's margins. Font heights
    // scale with the sheet: on a sheet drawn at 96 dots per inch a height of -13 is 13 pixels.
    // Only the page is painted, no background. The painter's state is restored afterwards.
    void paint(QPainter& painter, const Page& page, const QRectF& paper);

    // The page's texts as paint() draws them, each fitted to its box (see TextFitter).
    std::vector<PlacedText> layout(const Page& page);

    // The installed family that stands in for a face of the forms.
    static QString family(std::string_view face) { return TextFitter::family(face); }

private:
    TextFitter m_fitter;
};

// One page with a painter of its own.
void paintPage(QPainter& painter, const Page& page, const QRectF& paper);

// 1/96 inch per millimetre, and the sheet in those units.
inline constexpr double UnitsPerMm = 96.0 / 25.4;
inline constexpr double PaperWidthUnits = PaperWidthMm * UnitsPerMm;
inline constexpr double PaperHeightUnits = PaperHeightMm * UnitsPerMm;

} // namespace reportdoc
