/*
 * Tests how cellRuns groups the cells of a page and how joinedText makes one string of each group.
 * Each case lays out cells with their frames and lists the expected texts in order, and the group
 * sizes must add up to the number of cells.
 */
#include "reportdoc/cellruns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace reportdoc;

namespace {

Cell piece(std::string text, double left, double width, Frame frame, double top = 0, double height = 18.9) {
    Cell c;
    // Must come before the move on the next line, which leaves the parameter without a dependable
    // value.
    c.name = text;
    c.text = std::move(text);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.frame = frame;
    return c;
}

// The first flag is the left side and the second the right, as the constants below show by
// clearing them.
constexpr Frame All{true, true, true, true};
constexpr Frame OpenRight{true, false, true, true};
constexpr Frame OpenLeft{false, true, true, true};
constexpr Frame OpenBoth{false, false, true, true};

std::vector<std::string> joined(const Page& page) {
    std::vector<std::string> out;
    for (const auto& run : cellRuns(page))
        out.push_back(joinedText(page, run));
    return out;
}

TEST(CellRuns, PiecesBetweenWhichNoLineIsDrawnReadAsOneText) {
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<std::string> texts;
    };
    // Joined pieces touch: 37.8 + 11 = 48.8, where the next one starts. A blank is expected
    // between "Karcinom" and "in situ", but none after an opening bracket, before "-treska" or in
    // addition to the one " I" brings along. The piece with top 18.9 starts right below a cell of
    // the default height.
    const Case cases[] = {
        {"a word in another face",
         {piece("Q", 37.8, 11, OpenRight), piece("-treska", 48.8, 295.14, OpenLeft)},
         {"Q-treska"}},
        {"three pieces, blanks where none is",
         {piece("Karcinom", 37.8, 50, OpenRight), piece("in situ", 87.8, 40, OpenBoth),
          piece("na cerviksot", 127.8, 216.14, OpenLeft)},
         {"Karcinom in situ na cerviksot"}},
        {"opening bracket and trailing blank",
         {piece("A17-A19 (", 343.94, 40, OpenRight), piece("bez", 383.94, 20, OpenBoth),
          piece("A18.0+)", 403.94, 72.28, OpenLeft)},
         {"A17-A19 (bez A18.0+)"}},
        {"subtotal caption and numeral",
         {piece("SUBTOTAL - GLAVA", 37.8, 226.77, OpenRight), piece(" I", 264.57, 79.37, OpenLeft)},
         {"SUBTOTAL - GLAVA I"}},
        {"a line between the cells parts them",
         {piece("1", 0, 37.8, All), piece("Bruceloza", 37.8, 306.14, All)},
         {"1", "Bruceloza"}},
        {"cells on another line stay apart",
         {piece("Hodkin-", 37.8, 40, OpenRight), piece("ova bolest", 77.8, 40, OpenLeft, 18.9)},
         {"Hodkin-", "ova bolest"}},
        {"unframed cells of a heading stay apart",
         {piece("Data od:", 0, 65.51, Frame{}), piece("01.01.2026", 65.51, 124.72, Frame{})},
         {"Data od:", "01.01.2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.cells = c.cells;
        EXPECT_EQ(joined(page), c.texts);
        // Each cell in exactly one run.
        std::size_t cells = 0;
        for (const auto& run : cellRuns(page))
            cells += run.size();
        EXPECT_EQ(cells, page.cells.size());
    }
}

} // namespace
