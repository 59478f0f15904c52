/*
 * Checks how TextFitter lays runs of text into a box of given width and height. Fitting yields
 * lines made of segments, plus the scale and narrowing applied and a flag for clipping. The tests
 * follow the order of remedies: text breaks into lines at full size where it can, is made smaller
 * or narrower down to fixed minimums, and is marked clipped only when that is not enough. Whatever
 * the result, the characters must survive in order. Widths depend on the fonts, so expectations
 * are mostly line counts and limits.
 */
#include "reportdoc/textfit.h"

#include <gtest/gtest.h>

#include <string>

using namespace reportdoc;

namespace {

// Lets a fitted text be compared with its source: text() joins lines with a line break, and a
// blank may give way to one. "a b" and "a\nb" both become "ab", while a lost or swapped letter
// still shows.
QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

struct FitCase {
    const char* name;
    const char* text;
    Font font;
    double width, height; // of the box
    int lines;            // expected line count
    bool fullSize;        // at the stated size, not narrowed
};

// Boxes as on the forms: a label column 302 wide, a code column 128 wide, a count cell 33.8
// wide, one line 16.9 high, two lines 35.8.
const Font Label{"MAC C Swiss", -12, false};
const Font Code{"Times New Roman", -13, false};
const Font Count{"Arial", -13, false};
const Font Subtotal{"Arial", -15, true};

// The same code list appears with two heights: at 16.9 there is room for one line, so it must
// shrink, while at 35.8 it keeps its size and breaks in two.
const FitCase Cases[] = {
    {"short label on one line", "Bruceloza", Label, 302, 16.9, 1, true},
    {"long label wraps in a two-line cell",
     "Dijarea i gastroentiritis za koi se pretpostavuva deka se od infektivno poteklo", Label, 302, 35.8, 2, true},
    {"code list in a one-line cell is set smaller", "E10.9,E11.9,E12.9,E13.9,E14.9", Code, 128, 16.9, 1, false},
    {"code list in a two-line cell breaks after a comma", "E10.9,E11.9,E12.9,E13.9,E14.9", Code, 128, 35.8, 2, true},
    {"seven digits in a count cell", "8888888", Count, 33.8, 16.9, 1, false},
    {"seven bold digits in a subtotal cell", "8888888", Subtotal, 33.8, 32.0, 1, false},
    {"blank line before a bottom-aligned piece takes no room", "\n(bez ", Label, 26, 16.9, 1, true},
    {"the form's own line breaks are kept", "A20-A21,A24-A28,\nA31-A32,A36-A38,\nA42-A49", Code, 128, 54.7, 3, true},
};

TEST(TextFit, EveryTextFitsItsBoxWhole) {
    // One fitter serves the whole table, so a result must not depend on the cases fitted before
    // it.
    TextFitter fitter;
    for (const FitCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.text);
        const FittedText fit = fitter.fit({TextRun{text, c.font}}, c.width, c.height);
        EXPECT_FALSE(fit.clipped);
        EXPECT_EQ(static_cast<int>(fit.lines.size()), c.lines) << fit.text().toStdString();
        EXPECT_EQ(withoutBlanks(fit.text()), withoutBlanks(text)) << "every character kept, in order";
        // The small allowance absorbs floating-point rounding, nothing more.
        EXPECT_LE(fit.drawnWidth(), c.width + 1e-6);
        EXPECT_LE(fit.drawnHeight(), c.height + 1e-6);
        if (c.fullSize) {
            EXPECT_EQ(fit.scale, 1.0);
            EXPECT_EQ(fit.narrowing, 1.0);
        } else {
            EXPECT_GE(fit.scale, TextFitter::MinScale);
            EXPECT_GE(fit.narrowing, TextFitter::MinNarrowing);
            // Either factor may do the shrinking, so only their product is required to be below 1.
            EXPECT_LT(fit.scale * fit.narrowing, 1.0);
        }
    }
}

TEST(TextFit, SmallerOnlyAsMuchAsNeeded) {
    TextFitter fitter;
    const std::vector<TextRun> codes{{QStringLiteral("E10.9,E11.9,E12.9,E13.9,E14.9"), Code}};
    // A box 1000 wide leaves the line unshrunk, which gives its natural width. If that were 160,
    // the box of 128 would call for a scale of 128 / 160 = 0.8.
    const FittedText full = fitter.fit(codes, 1000, 16.9);
    const double natural = full.drawnWidth();
    const FittedText fit = fitter.fit(codes, 128, 16.9);
    // The line fills the box to within the search's step.
    EXPECT_NEAR(fit.drawnWidth(), 128, 128 * 0.01);
    // Compared with scale alone, not with scale times narrowing: here the smaller size has to
    // account for the fit.
    EXPECT_NEAR(fit.scale, 128 / natural, 0.01);
}

TEST(TextFit, NumbersAreNeverSplitWhereASmallerFaceHoldsThem) {
    TextFitter fitter;
    // Two lines would fit the box at full size; one whole number is what the reader needs.
    const FittedText fit = fitter.fit({TextRun{QStringLiteral("8888888"), Count}}, 33.8, 35.8);
    ASSERT_EQ(fit.lines.size(), 1u);
    EXPECT_EQ(fit.text(), QStringLiteral("8888888"));
}

TEST(TextFit, WordsWiderThanTheBoxBreakInsideAndOnlyTheImpossibleIsClipped) {
    TextFitter fitter;
    const QString word = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis");
    // At 60 wide the word has no blank to break at, but 200 of height leaves room for several
    // lines, so it is split inside and nothing is clipped.
    const FittedText broken = fitter.fit({TextRun{word, Label}}, 60, 200);
    EXPECT_FALSE(broken.clipped);
    EXPECT_GT(broken.lines.size(), 1u);
    EXPECT_EQ(withoutBlanks(broken.text()), word);
    EXPECT_LE(broken.drawnWidth(), 60 + 1e-6);

    // A box of 20 by 10 is too small even at the minimum scale. The flag is set, yet the lines
    // still hold the whole word.
    const FittedText clipped = fitter.fit({TextRun{word, Label}}, 20, 10);
    EXPECT_TRUE(clipped.clipped);
    EXPECT_EQ(clipped.scale, TextFitter::MinScale);
    EXPECT_EQ(withoutBlanks(clipped.text()), word) << "laid out whole, cut only where drawn";

    // A cell narrower than its inner gaps leaves no room at all.
    const FittedText none = fitter.fit({TextRun{QStringLiteral("12"), Count}}, -2.5, 10);
    EXPECT_TRUE(none.clipped);
    // With a negative width no character fits, so each one gets a line of its own; the layout
    // still ends and loses nothing.
    EXPECT_EQ(none.text(), QStringLiteral("1\n2"));
}

TEST(TextFit, PiecesInOtherFacesShareTheLines) {
    TextFitter fitter;
    const std::vector<TextRun> runs{{QStringLiteral("Карцином"), Label},
                                    {QStringLiteral(" in situ"), Font{"Arial", -12, false}},
                                    {QStringLiteral(" на цервиксот на утрусот"), Label}};
    const FittedText fit = fitter.fit(runs, 302, 16.9);
    ASSERT_EQ(fit.lines.size(), 1u);
    ASSERT_EQ(fit.lines[0].segments.size(), 3u);
    // run is the index, from 0, of the piece in the list passed to fit, which leads back from a
    // segment to its font.
    EXPECT_EQ(fit.lines[0].segments[1].run, 1u);
    // Each piece starts where the one before it ends.
    EXPECT_GT(fit.lines[0].segments[1].x, 0);
    EXPECT_GT(fit.lines[0].segments[2].x, fit.lines[0].segments[1].x);
    EXPECT_EQ(fit.text(), QStringLiteral("Карцином in situ на цервиксот на утрусот"));
}

} // namespace
