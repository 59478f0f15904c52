/*
 * Works out a cell's row caption and column headings from positions alone. headingsOf looks the
 * cell up by name, finds the page holding it, and passes once over that page's cells, taking the
 * caption from the left and headings from above.
 */
#include "reportdoc/cellheadings.h"

#include <algorithm>
#include <cmath>

namespace reportdoc {

namespace {

bool framed(const Cell& cell) { return cell.frame.left || cell.frame.right || cell.frame.top || cell.frame.bottom; }

bool hasText(const Cell& cell) {
    return std::any_of(cell.text.begin(), cell.text.end(), [](char c) { return c != ' ' && c != '\n'; });
}

bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Positions closer than this are the same line of the table.
constexpr double Tolerance = 1.0;

} // namespace

CellHeadings headingsOf(const Document& document, std::string_view cellName) {
    const Cell* target = document.findCell(cellName);
    if (!target)
        return {};
    // Found by address: findCell points into these same pages, so one of them matches and page is
    // set before the loop below.
    const Page* page = nullptr;
    for (const Page& p : document.pages()) {
        for (const Cell& cell : p.cells) {
            if (&cell == target)
                page = &p;
        }
    }
    CellHeadings headings;
    const Cell* rowCaption = nullptr;
    std::vector<const Cell*> above;
    const double middle = target->left + target->width / 2;
    for (const Cell& cell : page->cells) {
        // Title band cells are measured from the band's own corner, so positions compare only
        // within one group.
        if (&cell == target || !framed(cell) || !hasText(cell) || cell.inTitleBand != target->inTitleBand)
            continue;
        if (std::abs(cell.top - target->top) < Tolerance && cell.left < target->left &&
            (!rowCaption || cell.left < rowCaption->left))
            rowCaption = &cell;
        // Both edges count: a target at 100, 40 wide, has its middle at 120, so headings spanning
        // 80 to 180 or 60 to 120 both match.
        if (cell.top + cell.height <= target->top + Tolerance && cell.left <= middle &&
            middle <= cell.left + cell.width && !isNumber(cell.text))
            above.push_back(&cell);
    }
    if (rowCaption)
        headings.row = rowCaption->text;
    std::stable_sort(above.begin(), above.end(), [](const Cell* a, const Cell* b) { return a->top < b->top; });
    for (const Cell* cell : above)
        headings.columns.push_back(cell->text);
    return headings;
}

} // namespace reportdoc
