/*
 * Builds the ten pages of the frxDeca1 form from the children's table. Page 1 gets the title band
 * and the heading, then addTable places rows and subtotals page by page as Pages lists them. The
 * plan here carries no heights: those of rows come from Heights, turned into a map, and those of
 * subtotals from subtotalHeight. One ColumnGrid serves both heading and table, so a change to it
 * moves both.
 */
#include "reportdoc/templates/templates.h"

#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/morbidityform.h"
#include "reportdoc/templates/units.h"
#include "reports/morbidity/diagnosisgrouptable.h"

namespace reportdoc {
namespace {

using namespace detail;

constexpr double Line = 18.90;

// The items of each page from the top.
constexpr std::string_view Pages[] = {
    "1-26",
    "27-61",
    "62-72, subtotal 1, 73-78, subtotal 2, 79-84",
    "85, subtotal 3, 86-102, subtotal 4, 103-105, subtotal 5, 106-108",
    "subtotal 6, 109-114, subtotal 7, 115-117, subtotal 8, 118-124, subtotal 9, 125-132",
    "133-138, subtotal 10, 139-151, subtotal 11, 152-157",
    "subtotal 12, 158-169, subtotal 13, 170-180, subtotal 14, 181-182",
    "183-189, subtotal 15, 190-204, subtotal 16, 205-207, subtotal 17",
    "208-227, subtotal 18, 228-229",
    "230-235, subtotal 19, 236-244, subtotal 20",
};

// Rows higher than one line.
constexpr HeightGroup Heights[] = {
    {30.24, "158, 185, 187, 189, 191, 201, 202, 204"},
    {34.02, "77, 78, 85, 90, 106, 137, 170, 193, 196, 211, 213, 219, 222, 224, 226, 227, 234, 235, 236, 237, 239, "
            "240, 241, 242, 243, 244"},
    {37.80, "6, 22, 36, 45, 48, 65, 66, 67, 76, 80, 83, 84, 89, 97, 102, 105, 115, 122, 135, 140, 141, 143, 148, "
            "151, 164, 169"},
    {45.35, "207"},
    {49.13, "180, 181, 182"},
    {56.69, "157"},
    {64.25, "72"},
    {68.03, "108, 114"},
    {71.81, "217"},
    {139.84, "218"},
};

// Chapter ranges counted from 1: I, II, III, IV, VI, VII, X, XI and XIV have the taller subtotal rows.
double subtotalHeight(int chapter) {
    // A chapter that is not listed gets the lower height without an error: 5 gives 34.02, and so
    // would 21.
    switch (chapter) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
    case 14:
        return 37.80;
    default:
        return 34.02;
    }
}

constexpr std::string_view Swiss = "maC C Swiss";

ColumnGrid grid() {
    ColumnGrid g{{0, 37.80, 343.94}, {37.80, 306.14, 151.18}};
    // Twelve equal columns, 4 to 15, starting at 343.94 + 151.18 = 495.12. The step is the finer
    // 37.7953 and the width the rounded 37.80: column 15 starts at 495.12 + 11 * 37.7953 = 910.87
    // and ends at 948.67, within a hundredth of where column 16 begins.
    for (int column = 4; column <= 15; ++column) {
        g.left.push_back(495.12 + 37.7953 * (column - 4));
        g.width.push_back(37.80);
    }
    // Columns 16 and 17, the pair under the last age band, are wider than the rest, so they are
    // set by hand. They bring the table's right edge to 992.13 + 43.46 = 1035.59.
    g.left.push_back(948.66);
    g.width.push_back(43.46);
    g.left.push_back(992.13);
    g.width.push_back(43.46);
    return g;
}

void addTitleBand(Page& page) {
    const Font label = face(Swiss, -15, true);
    const Font value = face(Swiss, -15);
    const Cell band[] = {
        makeCell("Memo989", 3.78, 0, 65.51, 26.46, "Data od:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("dataod", 68.03, 0, 124.72, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("Memo990", 3.78, 26.46, 65.51, 26.46, "Data do:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("datado", 68.03, 26.46, 124.72, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("Memo991", 529.13, 0, 37.80, 18.90, "PZU:", face(Swiss, -13, true), NoFrame, HAlign::Left,
                 VAlign::Top),
        makeCell("pzu", 566.93, 0, 468.66, 18.90, "", std::nullopt, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("Memo1", 243.78, 34.02, 551.81, 37.80,
                 "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT NA DECATA", face("MAC C Swiss", -16, true),
                 NoFrame, HAlign::Center, VAlign::Center),
        makeCell("Memo988", 3.78, 68.03, 65.51, 26.46, "Lekar:", label, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("lekar", 69.29, 69.29, 725.67, 26.46, "", value, NoFrame, HAlign::Left, VAlign::Top),
        makeCell("GradSelo", 944.88, 79.37, 94.49, 18.90, "", std::nullopt, NoFrame, HAlign::Left, VAlign::Top),
    };
    // Each cell is copied out of the const array so that its flag can be set before it moves into
    // the page.
    for (Cell cell : band) {
        cell.inTitleBand = true;
        page.cells.push_back(std::move(cell));
    }
    // Equal to the lower edge of GradSelo, the lowest cell of the band: 79.37 + 18.90 = 98.27.
    // Lowering that cell means raising this value too.
    page.titleBandHeight = 98.27;
}

} // namespace

Document frxDeca1() {
    const auto& table = reports::morbidity::childrenTable();
    const MorbidityCells& cells = frxDeca1Cells();
    const ColumnGrid columns = grid();

    std::vector<Page> pages;
    for (int number = 1; number <= 10; ++number) {
        Font font;
        if (number == 1)
            font = face(Swiss, -13);
        else if (number == 3)
            font = face("MAC C Swiss", -12);
        else if (number == 10)
            font = face("Arial", -16);
        // The last page differs from the others in its third argument, 5 instead of 12, as well as
        // in its font.
        pages.push_back(emptyPage(number, 10, number == 10 ? 5 : 12, font));
    }

    addTitleBand(pages.front());
    HeadingStyle heading;
    heading.top = 139.84;
    heading.lineHeight = Line;
    // Seven bands of two columns each cover count columns 4 to 17, the same fourteen that grid()
    // adds after the three fixed ones. A band more or less needs a matching change there and in
    // frxDeca1Cells.
    heading.bands = {"Vkupno", "do 2 mes.", "3-5 mes.", "6-11 mes.", "1-2 god.", "3-4 god.", "5-6 god."};
    heading.totalLabelFont = face("MAC C Swiss", -12);
    heading.totalCodeFont = face("Times New Roman", -13);
    addHeading(pages.front(), columns, cells, heading, table);

    const std::map<int, double> heights = rowHeights(Heights);
    TableStyle style;
    style.table = &table;
    style.cells = &cells;
    style.grid = columns;
    // The ten strings pair with the ten pages by position. A subtotal may open a page: chapter 6
    // closes with row 108 on page 4, yet its subtotal is the first item of page 5.
    style.pages.assign(std::begin(Pages), std::end(Pages));
    style.firstRowTop = 215.43;
    style.columnNumberHeight = Line;
    style.columnNumberFont = face("Arial", -15, true);
    // Rows missing from the map are one line high: row 72 gives 64.25, row 73 gives 18.90. The map
    // is captured by reference, so it has to outlive the use of the style; copying the style out
    // of this function would leave the lambda with a dangling reference.
    style.rowHeight = [&heights](int row) {
        const auto it = heights.find(row);
        return it == heights.end() ? Line : it->second;
    };
    // This function counts chapters from 1, but subtotalLetter below counts from 0, where 11
    // stands for chapter XII. A chapter number cannot pass from one to the other unchanged.
    style.subtotalHeight = subtotalHeight;
    // The piece widths set next add up to the column they divide: 90.71 + 215.43 = 306.14 for
    // column 2 in row 80, and 30.24 + 120.94 = 151.18 for column 3 in row 83. If a column's width
    // changes in grid(), its pieces have to change with it.
    style.upperPieceHeight = Line;
    // The second lines of rows 80 and 83 stand in two cells each.
    style.pieceWidths = {{{80, 2, true}, {90.71, 215.43}}, {{83, 3, true}, {30.24, 120.94}}};
    style.numberHAlign = HAlign::Center;
    style.numberVAlign = VAlign::Center;
    style.labelVAlign = VAlign::Center;
    style.codeVAlign = VAlign::Center;
    style.countFont = [](int) -> std::optional<Font> { return std::nullopt; };
    style.captionWidth = 226.77;
    style.captionFont = face("MAC C Swiss", -16, true);
    style.numeralFont = face("Arial", -16, true);
    style.codeSpanFont = face("Times New Roman", -13, true);
    style.subtotalFont = face("Arial", -15, true);
    // From chapter XII on the form spells its subtotal cells with a capital S.
    style.subtotalLetter = [](std::size_t chapter) { return chapter >= 11 ? 'S' : 's'; };
    addTable(pages, style);

    return Document("frxDeca1", std::move(pages));
}

} // namespace reportdoc
