#pragma once

#include "reportdoc/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

class QPainter;

namespace reportdoc {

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

    // The installed family that stands in for a face of the forms.
    static QString family(std::string_view face);

private:
    struct CachedFont {
        QFont font;
        QFontMetricsF metrics;
    };
    const CachedFont& cached(const Font& face);

    std::map<std::tuple<std::string, int, bool>, CachedFont> m_fonts;
};

// One page with a painter of its own.
void paintPage(QPainter& painter, const Page& page, const QRectF& paper);

// 1/96 inch per millimetre, and the sheet in those units.
inline constexpr double UnitsPerMm = 96.0 / 25.4;
inline constexpr double PaperWidthUnits = PaperWidthMm * UnitsPerMm;
inline constexpr double PaperHeightUnits = PaperHeightMm * UnitsPerMm;

} // namespace reportdoc
