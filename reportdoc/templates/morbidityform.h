#pragma once

#include "reportdoc/document.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reports/morbidity/diagnosisgrouptable.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The table part of the three morbidity forms: group rows, chapter subtotal rows and the
// column-number row that heads every page after the first. Not part of the library's interface.
namespace reportdoc::detail {

// One entry of a page plan: a group row (by row index) or the subtotal row of a chapter range
// (counted from 1). A height of 0 leaves the height to the form's own height tables.
struct PlanItem {
    bool subtotal = false;
    int index = 0;
    double height = 0;
    bool operator==(const PlanItem&) const = default;
};

// Reads a page's items from top to bottom, written as "1-5, 6 (37.80), subtotal 1 (34.02)":
// single rows, runs of rows, and subtotal rows, each with an optional height in brackets.
// Throws std::invalid_argument on anything else.
std::vector<PlanItem> parsePlan(std::string_view text);

// Row heights written as groups of rows in the plan's notation: {9, "78, 110, 263-265"}.
struct HeightGroup {
    double height;
    std::string_view rows;
};

// Row index -> height, for the rows of the groups. Throws std::logic_error when a row is in two groups.
std::map<int, double> rowHeights(std::span<const HeightGroup> groups);

// Left edge and width of the form's columns, column 1 first.
struct ColumnGrid {
    std::vector<double> left;
    std::vector<double> width;
    double leftOf(int column) const { return left.at(static_cast<std::size_t>(column - 1)); }
    double widthOf(int column) const { return width.at(static_cast<std::size_t>(column - 1)); }
    double rightOf(int column) const { return leftOf(column) + widthOf(column); }
};

struct TableStyle {
    const reports::morbidity::DiagnosisGroupTable* table = nullptr;
    const MorbidityCells* cells = nullptr;

    ColumnGrid grid;
    std::optional<ColumnGrid> firstPageGrid; // where page 1 differs

    // Page plans, page 1 first; every page after the first begins with the column numbers.
    std::vector<std::string_view> pages;
    double firstRowTop = 0;        // on page 1
    double columnNumberHeight = 0; // on the later pages
    Font columnNumberFont;
    std::function<double(int row)> rowHeight;
    std::function<double(int chapter)> subtotalHeight; // chapter counted from 1
    // Height of a label or code label cell that has cells of its own below it.
    double upperPieceHeight = 0;

    // Group rows.
    std::optional<Font> numberFont;
    HAlign numberHAlign = HAlign::Center;
    VAlign numberVAlign = VAlign::Center;
    int labelHeight = -12;
    VAlign labelVAlign = VAlign::Center;
    int codeHeight = -13;
    VAlign codeVAlign = VAlign::Center;
    std::function<std::optional<Font>(int page)> countFont; // page counted from 1
    // Widths of side-by-side pieces that the form fixes: (row, column, below) -> widths.
    std::map<std::tuple<int, int, bool>, std::vector<double>> pieceWidths;

    // Subtotal rows.
    std::optional<Font> subtotalNumberFont;
    double captionWidth = 0;
    Font captionFont;
    Font numeralFont;
    Font codeSpanFont;
    Font subtotalFont;
    // How the form spells the subtotal cells' leading letter, per chapter counted from 0.
    std::function<char(std::size_t chapter)> subtotalLetter;
};

// The first page's heading, from `top` down in rows of `lineHeight`: the column headings (two
// rows high) beside the band headings and, under these, the sex marks; then the column numbers
// and the grand total row with the cells "v4" on.
struct HeadingStyle {
    double top = 0;
    double lineHeight = 0;
    std::optional<Font> font;            // the heading cells' face; none: the page's
    std::vector<std::string_view> bands; // over the column pairs from column 4 on
    Font totalLabelFont;
    Font totalCodeFont;
};

void addHeading(Page& page, const ColumnGrid& grid, const MorbidityCells& cells, const HeadingStyle& style,
                const reports::morbidity::DiagnosisGroupTable& table);

// A page without cells.
Page emptyPage(int number, double marginLeft, double marginRight, Font defaultFont);

// Adds the group rows and subtotal rows to the pages (one Page per plan entry must exist),
// and the column-number row at the top of every page after the first.
void addTable(std::vector<Page>& pages, const TableStyle& style);

// The name a count cell has in the forms: "Memo" and the number.
std::string countCellName(const MorbidityCells& cells, int row, int column);

// A width for a piece of text that is followed by another piece on the same line.
double estimatedWidth(std::string_view text, int fontHeight);

} // namespace reportdoc::detail
