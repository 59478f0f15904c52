/*
 * Builds the thirteen pages of the frxDeca form from fixed positions, a page plan and the general
 * medicine table. The title band and the column heading go on page 1; addTable then lays the rows
 * and subtotals over the pages by the plan in Pages. Heading and table take the same ColumnGrid,
 * which keeps their columns in line. The pages have to exist before cells are added, and the font
 * changes to single heading cells have to follow addHeading, because they look those cells up by
 * name.
 */
#include "reportdoc/templates/templates.h"

#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/morbidityform.h"
#include "reportdoc/templates/units.h"
#include "reports/morbidity/diagnosisgrouptable.h"

#include <stdexcept>

namespace reportdoc {
namespace {

using namespace detail;

// One line of the table. Two make the 37.80 rows of the plan, and three come to 56.70, written
// there as 56.69.
constexpr double Line = 18.90;
constexpr double Count = 37.80;

// The items of each page from the top; heights in brackets where a row is not one line high.
constexpr std::string_view Pages[] = {
    "1-5, 6 (37.80), 7-17, 18 (56.69), 19-22, 23 (34.02)",
    "24-32, 33 (37.80), 34-39, 40 (37.80), 41, 42, 43 (37.80), 44-56",
    "57, 58, 59 (56.69), subtotal 1 (37.80), 60 (37.80), 61-63, 64 (37.80), 65 (37.80), 66-69, 70 (37.80), 71-73, "
    "74 (37.80), 75, 76, 77 (37.80), 78 (34.02), 79, 80 (37.80), 81-83",
    "84, 85 (37.80), 86 (45.35), 87-89, 90 (37.80), 91-96, 97 (37.80), 98 (56.69), subtotal 2 (37.80), 99, 100, "
    "101 (37.80), 102 (37.80), subtotal 3 (37.80), 103 (37.80), 104-107",
    "108, 109, 110 (34.02), 111, 112, 113 (34.02), subtotal 4 (34.02), 114, 115 (34.02), 116 (45.35), 117 (34.02), "
    "118, 119 (34.02), 120, 121 (34.02), subtotal 5 (34.02), 122 (34.02), 123-127, 128 (37.80), 129, 130 (34.02), "
    "131 (68.03)",
    "subtotal 6 (34.02), 132, 133, 134 (34.02), 135-140, 141 (71.81), subtotal 7 (34.02), 142 (37.80), 143, "
    "144 (37.80), subtotal 8 (34.02), 145-151, 152 (34.02), 153-158",
    "159-166, subtotal 9 (34.02), 167-176, 177 (37.80), 178-182, subtotal 10 (34.02), 183, 184 (37.80), 185 (37.80), "
    "186, 187, 188 (37.80)",
    "189-192, 193 (34.02), 194, 195 (37.80), 196 (37.80), 197-202, subtotal 11 (34.02), 203-206, 207 (37.80), "
    "subtotal 12 (34.02), 208 (37.80), 209-212, 213 (37.80), 214, 215",
    "216-218, 219 (37.80), subtotal 13 (34.02), 220-234, subtotal 14 (34.02), 235-238, 239 (37.80), "
    "subtotal 15 (34.02), 240-243",
    "244, 245, 246 (37.80), 247 (37.80), subtotal 16 (34.02), 248-250, 251 (45.35), subtotal 17 (34.02), 252-254, "
    "255 (37.80), 256, 257 (56.69), 258-260, 261 (75.59)",
    "262 (188.98), 263 (37.80), 264, 265, 266 (37.80), 267, 268 (37.80), 269, 270 (37.80), 271 (37.80), "
    "subtotal 18 (34.02), 272-277, 278 (37.80), 279 (37.80)",
    "subtotal 19 (34.02), 280, 281, 282 (37.80), 283 (37.80), 284 (37.80), 285 (37.80), 286-288, 289 (37.80), "
    "290 (37.80), 291, 292 (37.80), 293 (49.13), 294 (37.80), 295 (37.80), 296, 297 (37.80), 298, 299, 300 (37.80), "
    "301 (37.80)",
    "302 (37.80), 303-307, 308 (56.69), subtotal 20 (37.80)",
};

constexpr std::string_view Swiss = "MAC C Swiss";

// A column's index is its number less one: the three fixed columns fill 0 to 2, so column 4 lands
// at index 3. Each column starts where the one before ends: 343.94 + 132.28 = 476.22 for column 4,
// and column 19 runs from 476.22 + 15 * 37.80 = 1043.22 to 1081.02. Left edges are not derived
// from the widths, so a changed width has to be carried into the edges after it.
ColumnGrid grid() {
    ColumnGrid g{{0, 37.80, 343.94}, {37.80, 306.14, 132.28}};
    for (int column = 4; column <= 19; ++column) {
        g.left.push_back(476.22 + (column - 4) * Count);
        g.width.push_back(Count);
    }
    return g;
}

void addTitleBand(Page& page) {
    const Font label = face(Swiss, -15, true);
    const Font value = face(Swiss, -15);
    const Cell band[] = {
        makeCell("DataOdLabel", 0, 0, 65.51, 26.46, "Data od:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("dataod", 64.25, 0, 124.72, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("DataDoLabel", 0, 26.46, 65.51, 26.46, "Data do:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("datado", 64.25, 26.46, 124.72, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("PzuLabel", 566.93, 3.78, 37.80, 18.90, "PZU:", face(Swiss, -13, true), NoFrame, HAlign::Left,
                 VAlign::Top),
        makeCell("pzu", 604.72, 3.78, 480.00, 18.90, "", face(Swiss, -13), NoFrame, HAlign::Left, VAlign::Top),
        makeCell("Title", 187.09, 34.02, 710.55, 37.80,
                 "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT VO DEJNOST 3 OP[TA MEDICINA",
                 face(Swiss, -16, true), NoFrame, HAlign::Center, VAlign::Top),
        makeCell("LekarLabel", 1.26, 73.07, 65.51, 26.46, "Lekar:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("lekar", 66.77, 70.55, 548.03, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("GradSelo", 944.88, 75.59, 136.06, 18.90, "", face(Swiss, -13), NoFrame, HAlign::Left, VAlign::Top),
    };
    // Taken by value because the array is const: the copy gets the flag and is then moved into the
    // page.
    for (Cell cell : band) {
        cell.inTitleBand = true;
        page.cells.push_back(std::move(cell));
    }
    // The heading starts at 120.94, which leaves 22.67 below the band; a taller band or a lower
    // cell eats into that gap.
    page.titleBandHeight = 98.27;
}

// Returns the first match in the order the cells were added, as a reference into the page. Use it
// at once, since adding cells may move them. A missing name throws, so a heading cell that gets
// renamed stops the build of the form instead of silently losing its font.
Cell& cellNamed(Page& page, std::string_view name) {
    for (Cell& cell : page.cells)
        if (cell.name == name)
            return cell;
    throw std::logic_error("frxDeca: no cell " + std::string(name));
}

} // namespace

Document frxDeca() {
    const auto& table = reports::morbidity::generalMedicineTable();
    const MorbidityCells& cells = frxDecaCells();
    const ColumnGrid columns = grid();

    std::vector<Page> pages;
    for (int number = 1; number <= 13; ++number) {
        // Pages other than 1 and 3 pass on a default-constructed Font.
        Font font;
        if (number == 1)
            font = face("maC C Swiss", -13);
        else if (number == 3)
            font = face(Swiss, -12);
        pages.push_back(emptyPage(number, 5, 5, font));
    }

    // Taken after the loop has pushed the last page: a later push_back could reallocate the vector
    // and leave this reference dangling.
    Page& first = pages.front();
    addTitleBand(first);
    HeadingStyle heading;
    heading.top = 120.94;
    heading.lineHeight = Line;
    heading.font = face(Swiss, -13);
    // Eight bands of two columns each fill count columns 4 to 19. The last band starts at 4 + 2 *
    // 7 = 18, hence the cell name HeadBand18 below.
    heading.bands = {"Vkupno", "20-24g.", "25-34 g.", "35-44 g.", "45-54 g.", "55-64 g.", "65-74 g.", "75i pove}e"};
    heading.totalLabelFont = face(Swiss, -12, true);
    heading.totalCodeFont = face("Times New Roman", -13, true);
    addHeading(first, columns, cells, heading, table);
    // These cells depart from heading.font, so they are changed after addHeading has created them;
    // before it, cellNamed would throw.
    for (std::string_view name : {"HeadLabel", "HeadCode", "HeadBand4", "HeadSex4", "HeadSex5"})
        cellNamed(first, name).font = face(Swiss, -13, true);
    cellNamed(first, "HeadBand18").halign = HAlign::Left;

    TableStyle style;
    style.table = &table;
    style.cells = &cells;
    style.grid = columns;
    // One string per page, in page order: thirteen strings for the thirteen pages made above. A
    // page added in one place has to be added in the other.
    style.pages.assign(std::begin(Pages), std::end(Pages));
    // Four lines below the top of the heading: 120.94 + 4 * 18.90 = 196.54. Move both values
    // together.
    style.firstRowTop = 196.54;
    style.columnNumberHeight = Line;
    style.columnNumberFont = face("Arial", -15, true);
    // The height for rows without brackets in the plan: row 7 gets 18.90 here, while row 6 has its
    // 37.80 from the plan.
    style.rowHeight = [](int) { return Line; };
    style.subtotalHeight = [](int) { return 34.02; }; // every plan entry gives its own
    style.upperPieceHeight = Line;
    style.numberHAlign = HAlign::Center;
    style.numberVAlign = VAlign::Center;
    style.labelVAlign = VAlign::Center;
    style.codeVAlign = VAlign::Center;
    // The return type is spelled out because the two branches return different types, which a
    // lambda cannot deduce.
    style.countFont = [](int page) -> std::optional<Font> {
        if (page == 1)
            return std::nullopt;
        return face("Arial", -13);
    };
    style.captionWidth = 226.77;
    style.captionFont = face(Swiss, -16, true);
    style.numeralFont = face("Arial", -16, true);
    style.codeSpanFont = face("Arial", -16, true);
    style.subtotalFont = face("Arial", -15, true);
    style.subtotalLetter = [](std::size_t) { return 'S'; };
    addTable(pages, style);

    return Document("frxDeca", std::move(pages));
}

} // namespace reportdoc
