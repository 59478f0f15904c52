#pragma once

#include "reportdoc/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace reportdoc {

// A piece of a text in one face, as it reads (MAC C texts already in Cyrillic).
struct TextRun {
    QString text;
    Font font;
};

// A text laid out in lines. Widths and positions in 1/96 inch at the stated font sizes; the text
// is drawn at `scale` times those sizes and its glyphs narrowed to `narrowing` of their width.
struct FittedText {
    struct Segment {
        std::size_t run = 0; // index into the runs laid out
        QString text;
        double x = 0; // from the line's start
    };
    struct Line {
        std::vector<Segment> segments;
        double width = 0;
    };
    std::vector<Line> lines;
    double scale = 1;
    double narrowing = 1;
    // True when the text does not fit even at the smallest size: it is drawn as far as its cell
    // reaches and the rest is cut off.
    bool clipped = false;
    double ascent = 0;      // of the first line
    double lineSpacing = 0; // from one baseline to the next
    double height = 0;      // from the first line's top to the last line's bottom

    double drawnWidth() const;
    double drawnHeight() const { return height * scale; }
    // The lines' texts, as laid out, separated by '\n'.
    QString text() const;
};

// Lays texts out to fit boxes, by one rule for every cell of the forms: lines break at blanks,
// after the commas of code lists and at the hyphens inside words, and at the text's own line
// breaks. A text that does not fit its box at the stated size is set smaller, just enough to
// fit but not below 70 % of the size; one that still does not fit is narrowed, not below 75 %
// of its width; only a word that is wider than the box even so is broken inside, and a text
// that fits in no way is clipped. Blank lines before and after the text take no room.
//
// Needs a QGuiApplication. Keeps the fonts it made: one fitter should serve a whole output.
class TextFitter {
public:
    static constexpr double MinScale = 0.7;
    static constexpr double MinNarrowing = 0.75;
    // Fonts are made and measured at this many times the stated size, so that their metrics
    // hold to a small fraction of a unit; drawing scales them back.
    static constexpr double MeasureScale = 8;

    // Width and height of the box in 1/96 inch.
    FittedText fit(const std::vector<TextRun>& runs, double width, double height);

    // The installed family that stands in for a face of the forms.
    static QString family(std::string_view face);

    // The face at MeasureScale times its stated size.
    const QFont& font(const Font& face) { return measured(face).font; }

private:
    struct Measured {
        QFont font;
        QFontMetricsF metrics;
    };
    const Measured& measured(const Font& face);
    std::map<std::tuple<std::string, int, bool>, Measured> m_fonts;
};

} // namespace reportdoc
