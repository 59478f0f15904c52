/*
 * Builds the thirteen pages of the frxMladina form from the school table, with its measures given
 * in millimetres and converted by fromMm. Page 1 gets the title band and the heading, and addTable
 * then follows the plan in Pages, asking the style for the height of each row and subtotal. There
 * are two grids, because the last age band is wider on page 1; the heading and the style's
 * firstPageGrid share the wider one so that the columns meet.
 */
#include "reportdoc/templates/templates.h"

#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/morbidityform.h"
#include "reportdoc/templates/units.h"
#include "reports/morbidity/diagnosisgrouptable.h"

namespace reportdoc {
namespace {

using namespace detail;

// The items of each page from the top.
constexpr std::string_view Pages[] = {
    "1-23",
    "24-56",
    "57-72, subtotal 1, 73-83",
    "84-111",
    "subtotal 2, 112-118, subtotal 3, 119-134, subtotal 4, 135",
    "136-142, subtotal 5, 143-150, subtotal 6, 151-157",
    "158, subtotal 7, 159-162, subtotal 8, 163-184, subtotal 9, 185-186",
    "187-198, subtotal 10, 199-216, subtotal 11",
    "217-222, subtotal 12, 223-236, subtotal 13, 237-247",
    "248-258, subtotal 14, 259-262, subtotal 15, 263-273",
    "subtotal 16, 274-276, subtotal 17, 277-291",
    "292-296, subtotal 18, 297-304, subtotal 19, 305-313",
    "314-318, subtotal 20",
};

// Rows higher than 5 mm, heights in millimetres.
constexpr HeightGroup Heights[] = {
    {9, "78, 110, 122, 159, 162, 170, 200, 201, 204, 222, 223, 228, 236, 252, 258, 263-265, 304"},
    {10, "6, 21, 27, 37, 43, 46, 65, 73, 77, 80, 82, 83, 87, 90, 91, 93, 98, 103, 113, 117, 118, 123, 130, 135, 137, "
         "139, 142, 143, 147, 149, 153, 188, 195, 209, 255, 262, 270, 271, 273, 280, 291, 293, 295, 296, 303, "
         "305-307, 309-312, 317, 318"},
    {12, "134, 158"},
    {13, "49"},
    {14, "276, 282"},
    {15, "99, 111, 136"},
    {17, "72"},
    {20, "150, 286"},
    // At 50 mm the rows of page 11 add up to 201 mm, and its last row ends 1 mm inside the
    // 5 mm bottom margin, 4 mm above the paper's edge: printing and PDF draw the whole sheet
    // without clipping at the margins, and the RTF gives that page a bottom margin to match.
    {50, "287"},
};

// Subtotal rows are 9 mm high, but these (chapter ranges counted from 1).
double subtotalHeightMm(int chapter) {
    // Unlisted chapters fall through to 9 mm, so a new chapter needs a case only if its height
    // differs.
    switch (chapter) {
    case 1:
    case 2:
    case 3:
    case 18:
    case 19:
    case 20:
        return 10;
    case 7:
    case 8:
    case 11:
        return 8;
    default:
        return 9;
    }
}

constexpr std::string_view Swiss = "MAC C Swiss";

ColumnGrid grid(bool firstPage) {
    // The fixed columns are 10, 81 and 40 mm wide and end at 131 mm, where column 4 starts. On
    // pages after the first, column 17 runs from 131 + 10 * 13 = 261 to 271 mm.
    ColumnGrid g{{0, fromMm(10), fromMm(91)}, {fromMm(10), fromMm(81), fromMm(40)}};
    for (int column = 4; column <= 17; ++column) {
        g.left.push_back(fromMm(131 + 10 * (column - 4)));
        g.width.push_back(fromMm(10));
    }
    // Indexes 15 and 16 are columns 16 and 17. Column 16 keeps its left edge, 131 + 10 * 12 = 251
    // mm, but at 11.5 mm wide it pushes column 17 to 262.5, and the table ends at 274 mm instead
    // of 271.
    if (firstPage) {
        // The last age band is wider on the first page.
        g.left[15] = fromMm(251);
        g.width[15] = fromMm(11.5);
        g.left[16] = fromMm(262.5);
        g.width[16] = fromMm(11.5);
    }
    return g;
}

// Takes millimetres and converts each measure itself, so callers must not apply fromMm first. The
// cell comes back already flagged as part of the title band.
Cell bandCell(std::string name, double left, double top, double width, double height, std::string text,
              std::optional<Font> font, HAlign halign = HAlign::Left, VAlign valign = VAlign::Top) {
    Cell cell = makeCell(std::move(name), fromMm(left), fromMm(top), fromMm(width), fromMm(height), std::move(text),
                         std::move(font), NoFrame, halign, valign);
    cell.inTitleBand = true;
    return cell;
}

void addTitleBand(Page& page) {
    const Font label = face("maC C Swiss", -15, true);
    const Font value = face("maC C Swiss", -15);
    page.cells.push_back(bandCell("Title", 54, 9, 169, 10,
                                  "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT NA U^ILI[NI DECA I MLADINA",
                                  face(Swiss, -16, true), HAlign::Center, VAlign::Center));
    page.cells.push_back(bandCell("DataOdLabel", 0, 0, 17.3, 7, "Data od:", label));
    page.cells.push_back(bandCell("DataDoLabel", 0, 7, 17.3, 7, "Data do:", label));
    page.cells.push_back(bandCell("dataod", 17, 0, 33, 7, "", value));
    page.cells.push_back(bandCell("datado", 17, 7, 33, 7, "", value));
    page.cells.push_back(bandCell("LekarLabel", 1, 18, 17.3, 7, "Lekar:", label));
    page.cells.push_back(bandCell("lekar", 18.3, 18.3, 205, 7, "", value));
    page.cells.push_back(bandCell("PzuLabel", 150, 0, 10, 5, "PZU:", face("maC C Swiss", -13, true)));
    page.cells.push_back(bandCell("pzu", 160, 0, 116, 5, "", std::nullopt));
    page.cells.push_back(bandCell("GradSelo", 240, 21, 36, 5, "", std::nullopt));
    // Reaches the lower edge of GradSelo, 21 + 5 = 26 mm, the lowest point of the band; the
    // heading follows at 32 mm.
    page.titleBandHeight = fromMm(26);
}

} // namespace

Document frxMladina() {
    const auto& table = reports::morbidity::schoolTable();
    const MorbidityCells& cells = frxMladinaCells();

    std::vector<Page> pages;
    for (int number = 1; number <= 13; ++number) {
        Font font;
        if (number == 1)
            font = face("maC C Swiss", -13);
        else if (number == 3)
            font = face(Swiss, -12);
        // Page 1 takes 10, pages 10 to 12 take 5 and the others 12. The order of the tests matters
        // little, as the ranges do not overlap, but a new page falls into the last case.
        const double right = number == 1 ? 10 : (number >= 10 && number <= 12 ? 5 : 12);
        pages.push_back(emptyPage(number, 10, right, font));
    }

    // Made once and used for both the heading and the first page's rows; giving either the
    // narrower grid would shift the last band's columns out of line.
    const ColumnGrid firstPageGrid = grid(true);
    addTitleBand(pages.front());
    HeadingStyle heading;
    heading.top = fromMm(32);
    heading.lineHeight = fromMm(5);
    // Seven bands over two columns each make the fourteen count columns, 4 to 17. The last of them
    // sits over columns 16 and 17, the pair widened on page 1.
    heading.bands = {"Vkupno", "do 7 g.", "7-9 g.", "10-14 g.", "15-19 g.", "20-24 g.", "25g. i pove}e"};
    heading.totalLabelFont = face(Swiss, -12);
    heading.totalCodeFont = face("Times New Roman", -13);
    addHeading(pages.front(), firstPageGrid, cells, heading, table);

    const std::map<int, double> heights = rowHeights(Heights);
    TableStyle style;
    style.table = &table;
    style.cells = &cells;
    style.grid = grid(false);
    style.firstPageGrid = firstPageGrid;
    style.pages.assign(std::begin(Pages), std::end(Pages));
    // 20 mm below the heading's top at 32 mm, that is four lines of 5 mm.
    style.firstRowTop = fromMm(52);
    // This row counts towards a page's height: on page 11 the rows take 178 mm and the two
    // subtotals 18, and these 5 mm make up the 201 mm given at the height table.
    style.columnNumberHeight = fromMm(5);
    style.columnNumberFont = face("Arial", -15, true);
    // The map holds millimetres, so the conversion comes after the lookup and covers the default
    // too: row 72 becomes fromMm(17), row 71 fromMm(5). The lambda refers to the local map, which
    // has to live as long as the style is in use.
    style.rowHeight = [&heights](int row) {
        const auto it = heights.find(row);
        return fromMm(it == heights.end() ? 5 : it->second);
    };
    // The wrapper does the conversion. Assigning subtotalHeightMm directly would compile as well,
    // but a 9 mm row would then be 9 units high.
    style.subtotalHeight = [](int chapter) { return fromMm(subtotalHeightMm(chapter)); };
    style.upperPieceHeight = fromMm(5);
    style.numberHAlign = HAlign::Center;
    style.numberVAlign = VAlign::Top;
    style.labelVAlign = VAlign::Top;
    style.codeVAlign = VAlign::Center;
    style.countFont = [](int) -> std::optional<Font> { return std::nullopt; };
    style.subtotalNumberFont = face("Arial", -15, true);
    style.captionWidth = fromMm(60);
    style.captionFont = face(Swiss, -16, true);
    style.numeralFont = face("Arial", -16, true);
    style.codeSpanFont = face("Arial", -16, true);
    style.subtotalFont = face("Arial", -15, true);
    style.subtotalLetter = [](std::size_t) { return 's'; };
    // Comes last because it reads the whole style and fills pages that already exist; rows and
    // subtotals land on the page whose string in the plan lists them.
    addTable(pages, style);

    return Document("frxMladina", std::move(pages));
}

} // namespace reportdoc
