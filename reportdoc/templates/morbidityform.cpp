/*
 * Lays out the table of a morbidity form as named, framed cells on pages, working from a
 * TableStyle. addTable walks the pages, has parsePlan turn each page's text plan into group rows
 * and subtotals, and passes these to TableBuilder with a running top position, so that each row
 * starts where the one before it ended. The first page's heading comes from addHeading, a separate
 * call; addTable itself starts that page at firstRowTop. Count, subtotal and grand total cells are
 * appended with empty text, and the names taken from MorbidityCells are what a run later finds
 * them by.
 */
#include "reportdoc/templates/morbidityform.h"

#include "reportdoc/templates/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace reportdoc::detail {

namespace {

using reports::morbidity::ChapterRange;
using reports::morbidity::GroupRow;
using reports::morbidity::TextPiece;

// Strips spaces only, not tabs or line ends. The result is a view into the caller's text, and text
// made of spaces alone comes back empty, which number() then rejects.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Reads a whole number or a decimal, independent of the locale. `item` is the plan entry as
// written and serves only the error message.
template <typename T> T number(std::string_view text, std::string_view item) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches empty, non-numeric and overflowing text; the end pointer catches
    // leftovers, so "12x" is refused instead of being read as 12.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("page plan: cannot read \"" + std::string(item) + "\"");
    return value;
}

// Makes side-by-side pieces look like one cell: the outer edges go to the first and last piece,
// and no line is drawn between them. Of three pieces, the first gets the left edge, the second
// neither side, the third the right edge. A lower line leaves its top open because the upper
// line's bottom edge already separates the two.
Frame pieceFrame(std::size_t i, std::size_t count, bool below) {
    Frame f;
    f.left = i == 0;
    f.right = i + 1 == count;
    f.top = !below;
    f.bottom = true;
    return f;
}

// Raises an ASCII first letter, so "memo70" becomes "Memo70"; an empty name or one starting with
// anything else is returned unchanged.
std::string capitalised(std::string name) {
    if (!name.empty() && name.front() >= 'a' && name.front() <= 'z')
        name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// Appends the cells of one table row at a time. It keeps no position of its own: the caller passes
// the top and height and moves down the page itself. The style's table and cells pointers must be
// set before the first row is added.
class TableBuilder {
public:
    explicit TableBuilder(const TableStyle& style) : m_style(style) {}

    // Fills one group row from left to right: number, label pieces, code pieces, then the count
    // cells. The names carry the row index, not the printed number, so they stay distinct even
    // where printed numbers are letters.
    void addRow(Page& page, const ColumnGrid& grid, int pageNumber, int rowIndex, double top, double height) {
        const GroupRow& row = m_style.table->row(rowIndex);
        const std::string prefix = "Row" + std::to_string(rowIndex);
        page.cells.push_back(makeCell(prefix + "Number", grid.leftOf(1), top, grid.widthOf(1), height,
                                      std::string(row.number), numberFont(page, row.number), AllEdges,
                                      m_style.numberHAlign, m_style.numberVAlign));
        addPieces(page, grid, rowIndex, 2, prefix + "Label", row.label, top, height, m_style.labelHeight,
                  m_style.labelVAlign);
        addPieces(page, grid, rowIndex, 3, prefix + "Code", row.codeLabel, top, height, m_style.codeHeight,
                  m_style.codeVAlign);
        // The column loop ends where MorbidityCells ends, so the grid needs that many columns; a
        // shorter one makes leftOf throw std::out_of_range. With stride 19 and offset 47, row 1
        // and column 4 give 19 + 47 + 4 = 70, hence "Memo70".
        for (int column = MorbidityCells::FirstCountColumn; column <= m_style.cells->lastCountColumn(); ++column)
            page.cells.push_back(makeCell(countCellName(*m_style.cells, rowIndex, column), grid.leftOf(column), top,
                                          grid.widthOf(column), height, "", m_style.countFont(pageNumber), AllEdges,
                                          HAlign::Center, VAlign::Center));
    }

    void addSubtotal(Page& page, const ColumnGrid& grid, int chapterNumber, double top, double height) {
        // Plans count chapters from 1, while the chapter table, subtotal() and subtotalLetter
        // count from 0: "subtotal 1" reads entry 0. The cell name prefix keeps the plan's number,
        // giving "Sub1".
        const auto chapter = static_cast<std::size_t>(chapterNumber - 1);
        const ChapterRange& range = m_style.table->chapters[chapter];
        const std::string prefix = "Sub" + std::to_string(chapterNumber);
        const double captionLeft = grid.leftOf(2);
        // Column 2 is shared by the caption and the chapter numeral. captionWidth has to be
        // smaller than the column, since the numeral gets the remainder up to the right edge.
        const double numeralLeft = captionLeft + m_style.captionWidth;
        page.cells.push_back(makeCell(prefix + "Number", grid.leftOf(1), top, grid.widthOf(1), height, "",
                                      m_style.subtotalNumberFont, AllEdges, HAlign::Center, VAlign::Center));
        // The caption lacks its right edge and the numeral its left, so the two read as one cell,
        // with the caption pushed right against the numeral.
        page.cells.push_back(makeCell(prefix + "Caption", captionLeft, top, m_style.captionWidth, height,
                                      std::string(range.caption), m_style.captionFont, Frame{true, false, true, true},
                                      HAlign::Right, VAlign::Center));
        page.cells.push_back(makeCell(prefix + "Numeral", numeralLeft, top, grid.rightOf(2) - numeralLeft, height,
                                      std::string(range.numeral), m_style.numeralFont, Frame{false, true, true, true},
                                      HAlign::Left, VAlign::Center));
        page.cells.push_back(makeCell(prefix + "Codes", grid.leftOf(3), top, grid.widthOf(3), height,
                                      std::string(range.codeSpan), m_style.codeSpanFont, AllEdges, HAlign::Center,
                                      VAlign::Center));
        std::string name;
        for (int column = MorbidityCells::FirstCountColumn; column <= m_style.cells->lastCountColumn(); ++column) {
            name = m_style.cells->subtotal(chapter, column);
            // Only the leading letter is replaced, to match the form's spelling. Cells are found
            // regardless of case, so a capital does no harm, but a different letter would hide the
            // cell from the run.
            name.front() = m_style.subtotalLetter(chapter);
            page.cells.push_back(makeCell(name, grid.leftOf(column), top, grid.widthOf(column), height, "",
                                          m_style.subtotalFont, AllEdges, HAlign::Center, VAlign::Center));
        }
    }

    // Draws the numbers at the very top of a page. The page number is part of the name because the
    // same column numbers recur on each page.
    void addColumnNumbers(Page& page, const ColumnGrid& grid, int pageNumber) {
        for (int column = 1; column <= m_style.cells->lastCountColumn(); ++column)
            page.cells.push_back(makeCell("Page" + std::to_string(pageNumber) + "Column" + std::to_string(column),
                                          grid.leftOf(column), 0, grid.widthOf(column), m_style.columnNumberHeight,
                                          std::to_string(column), m_style.columnNumberFont, AllEdges, HAlign::Center,
                                          VAlign::Center));
    }

private:
    // The external-cause rows are numbered with the Macedonian letters а, б, в, г, д, ѓ, е, ж,
    // stored as MAC C text ("a", "b", "v", "g", "d", "|", "e", "`"): those cells are drawn in the
    // MAC C face at the height of the row numbers, whatever the page's face.
    std::optional<Font> numberFont(const Page& page, std::string_view number) const {
        // One character that is not a digit makes the whole number count as letters. An empty
        // number has none, so it keeps the style's own font.
        const bool letters = std::any_of(number.begin(), number.end(), [](char c) { return c < '0' || c > '9'; });
        if (!letters)
            return m_style.numberFont;
        // A style without a number font means the page's face, so its height and weight are
        // carried over and just the typeface changes.
        const Font base = m_style.numberFont.value_or(page.defaultFont);
        return face("MAC C Swiss", base.height, base.bold);
    }

    // The pieces of a label or code label: those of the row's own line side by side, the last one
    // taking what is left of the column; pieces marked below likewise in a line under them.
    void addPieces(Page& page, const ColumnGrid& grid, int rowIndex, int column, const std::string& name,
                   std::span<const TextPiece> pieces, double top, double height, int fontHeight, VAlign valign) {
        // Splitting into two lists keeps the pieces' order within each line, even if upper and
        // lower pieces alternate in the table.
        std::vector<TextPiece> upper;
        std::vector<TextPiece> lower;
        for (const TextPiece& piece : pieces)
            (piece.below ? lower : upper).push_back(piece);
        // Without lower pieces the upper line fills the row. Otherwise it gets upperPieceHeight
        // and the lower line the rest: a row 30 high with an upper height of 18 leaves 12, so such
        // rows must be higher than upperPieceHeight.
        const double upperHeight = lower.empty() ? height : m_style.upperPieceHeight;
        // Shared by both placeLine calls, so names go on counting from the upper line into the
        // lower one and stay unique within the label.
        int serial = 0;
        placeLine(page, grid, rowIndex, column, name, serial, upper, false, top, upperHeight, fontHeight, valign);
        placeLine(page, grid, rowIndex, column, name, serial, lower, true, top + upperHeight, height - upperHeight,
                  fontHeight, VAlign::Bottom);
    }

    // Places one line of pieces from the column's left edge, advancing `left` by each width and
    // `serial` by one per piece. An empty line adds nothing and leaves the numbering alone.
    void placeLine(Page& page, const ColumnGrid& grid, int rowIndex, int column, const std::string& name, int& serial,
                   const std::vector<TextPiece>& line, bool below, double top, double height, int fontHeight,
                   VAlign valign) {
        if (line.empty())
            return;
        // Fixed widths apply to the whole line, its last piece included, so there must be one for
        // each piece; at() throws std::out_of_range if the list is too short.
        const auto fixed = m_style.pieceWidths.find({rowIndex, column, below});
        double left = grid.leftOf(column);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const bool last = i + 1 == line.size();
            // Starts as what is left of the column, which the last piece keeps. In a column from
            // 50 to 250, a first piece estimated at 54 moves `left` to 104 and leaves 146 for the
            // second.
            double width = grid.rightOf(column) - left;
            if (fixed != m_style.pieceWidths.end())
                width = fixed->second.at(i);
            else if (!last)
                width = estimatedWidth(line[i].text, fontHeight);
            ++serial;
            const Frame frame = line.size() == 1 && !below ? AllEdges : pieceFrame(i, line.size(), below);
            page.cells.push_back(makeCell(
                serial == 1 ? name : name + std::to_string(serial), left, top, width, height, std::string(line[i].text),
                face(reports::morbidity::typefaceName(line[i].face), fontHeight), frame, HAlign::Left, valign));
            left += width;
        }
    }

    const TableStyle& m_style;
};

} // namespace

// Takes the text apart at commas, then strips the height in brackets before looking at the rest,
// so that the subtotal, run and single-row forms need not know about it. "subtotal 1 (34.02)" thus
// yields height 34.02 and the item "subtotal 1". Empty text gives an empty plan.
std::vector<PlanItem> parsePlan(std::string_view text) {
    std::vector<PlanItem> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // Without a further comma, substr takes the whole rest. `raw` is kept untrimmed for the
        // error messages.
        const std::string_view raw = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        std::string_view item = trim(raw);

        double height = 0;
        if (const std::size_t open = item.find('('); open != std::string_view::npos) {
            const std::size_t close = item.find(')', open);
            // The closing bracket must be the item's last character. This also catches a missing
            // one, since npos never equals size - 1 here.
            if (close != item.size() - 1)
                throw std::invalid_argument("page plan: cannot read \"" + std::string(raw) + "\"");
            height = number<double>(trim(item.substr(open + 1, close - open - 1)), raw);
            item = trim(item.substr(0, open));
        }

        constexpr std::string_view SubtotalWord = "subtotal ";
        // Tested before the dash and the plain number. The word needs its trailing space: a bare
        // "subtotal" falls through to number() and is refused.
        if (item.starts_with(SubtotalWord)) {
            items.push_back({true, number<int>(trim(item.substr(SubtotalWord.size())), raw), height});
        } else if (const std::size_t dash = item.find('-'); dash != std::string_view::npos) {
            // One height for several rows would be ambiguous, so rows with their own height have
            // to be listed singly.
            if (height != 0)
                throw std::invalid_argument("page plan: a run of rows takes no height: \"" + std::string(raw) + "\"");
            const int first = number<int>(trim(item.substr(0, dash)), raw);
            const int last = number<int>(trim(item.substr(dash + 1)), raw);
            if (last < first)
                throw std::invalid_argument("page plan: empty run \"" + std::string(raw) + "\"");
            // Both ends belong to the run: "1-5" gives five items, and "5-5" gives one.
            for (int row = first; row <= last; ++row)
                items.push_back({false, row, 0});
        } else {
            items.push_back({false, number<int>(item, raw), height});
        }
    }
    return items;
}

// Only the indices of the parsed items are used; the height comes from the group, so {9, "78, 110,
// 263-265"} gives five entries of 9. emplace refuses an existing key, which catches a row repeated
// within one group as well as across two. Subtotal items are refused with the same exception.
std::map<int, double> rowHeights(std::span<const HeightGroup> groups) {
    std::map<int, double> heights;
    for (const HeightGroup& group : groups)
        for (const PlanItem& item : parsePlan(group.rows))
            if (item.subtotal || !heights.emplace(item.index, group.height).second)
                throw std::logic_error("row heights: row " + std::to_string(item.index) + " given twice");
    return heights;
}

// The single place where a count cell gets its capital. A row or column outside the form makes
// count() throw std::out_of_range.
std::string countCellName(const MorbidityCells& cells, int row, int column) {
    return capitalised(cells.count(row, column));
}

double estimatedWidth(std::string_view text, int fontHeight) {
    // About half the type height per character, and the cell's inner margins.
    const double perCharacter = 0.55 * std::abs(fontHeight);
    return std::round(static_cast<double>(text.size()) * perCharacter + 4.0);
}

// Works in four lines of lineHeight: bands, sex marks, column numbers, grand totals. The heading
// therefore ends at top + 4 * lineHeight, and the style's firstRowTop has to agree with that for
// the table to join on.
void addHeading(Page& page, const ColumnGrid& grid, const MorbidityCells& cells, const HeadingStyle& style,
                const reports::morbidity::DiagnosisGroupTable& table) {
    const int lastColumn = cells.lastCountColumn();
    const double line = style.lineHeight;
    const double top = style.top;
    page.cells.push_back(makeCell("HeadNumber", grid.leftOf(1), top, grid.widthOf(1), 2 * line, "", style.font,
                                  AllEdges, HAlign::Center, VAlign::Center));
    page.cells.push_back(makeCell("HeadLabel", grid.leftOf(2), top, grid.widthOf(2), 2 * line,
                                  "Zaboluvawa sostojbi (skratena lista)", style.font, AllEdges, HAlign::Center,
                                  VAlign::Center));
    page.cells.push_back(makeCell("HeadCode", grid.leftOf(3), top, grid.widthOf(3), 2 * line, "{ifra po MKB - 10",
                                  style.font, AllEdges, HAlign::Center, VAlign::Center));
    int column = MorbidityCells::FirstCountColumn;
    for (std::string_view band : style.bands) {
        // A band spans two columns and is named after the left one, so the first is "HeadBand4".
        page.cells.push_back(makeCell("HeadBand" + std::to_string(column), grid.leftOf(column), top,
                                      grid.rightOf(column + 1) - grid.leftOf(column), line, std::string(band),
                                      style.font, AllEdges, HAlign::Center, VAlign::Center));
        column += 2;
    }
    // Eight bands move the column from 4 to 20, which fits a last column of 19; seven reach 18,
    // for 17. Too few or too many would leave the headings out of step with the counts below.
    if (column != lastColumn + 1)
        throw std::logic_error("morbidity form: the band headings do not cover the count columns");
    for (column = MorbidityCells::FirstCountColumn; column <= lastColumn; ++column) {
        // Count columns begin at 4, so even ones are male and odd ones female; "`" is the letter ж
        // in the MAC C face.
        const bool male = column % 2 == 0;
        page.cells.push_back(makeCell("HeadSex" + std::to_string(column), grid.leftOf(column), top + line,
                                      grid.widthOf(column), line, male ? "m" : "`", style.font, AllEdges,
                                      HAlign::Center, VAlign::Center));
    }
    for (column = 1; column <= lastColumn; ++column)
        page.cells.push_back(makeCell("Page1Column" + std::to_string(column), grid.leftOf(column), top + 2 * line,
                                      grid.widthOf(column), line, std::to_string(column), std::nullopt, AllEdges,
                                      HAlign::Center, VAlign::Center));
    const double totalTop = top + 3 * line;
    page.cells.push_back(makeCell("TotalNumber", grid.leftOf(1), totalTop, grid.widthOf(1), line, "", std::nullopt,
                                  AllEdges, HAlign::Center, VAlign::Center));
    page.cells.push_back(makeCell("TotalLabel", grid.leftOf(2), totalTop, grid.widthOf(2), line,
                                  std::string(table.totalLabel), style.totalLabelFont, AllEdges, HAlign::Center,
                                  VAlign::Center));
    page.cells.push_back(makeCell("TotalCode", grid.leftOf(3), totalTop, grid.widthOf(3), line,
                                  std::string(table.totalCodeLabel), style.totalCodeFont, AllEdges, HAlign::Center,
                                  VAlign::Center));
    // These names are used as MorbidityCells spells them, without the capital that count cells
    // get.
    for (column = MorbidityCells::FirstCountColumn; column <= lastColumn; ++column)
        page.cells.push_back(makeCell(cells.grandTotal(column), grid.leftOf(column), totalTop, grid.widthOf(column),
                                      line, "", std::nullopt, AllEdges, HAlign::Center, VAlign::Center));
}

// Top and bottom margins are the same for every page built here, while the side margins vary with
// the caller. The name follows the number, counted from 1.
Page emptyPage(int number, double marginLeft, double marginRight, Font defaultFont) {
    Page page;
    page.name = "Page" + std::to_string(number);
    page.marginLeft = marginLeft;
    page.marginRight = marginRight;
    page.marginTop = 5;
    page.marginBottom = 5;
    page.defaultFont = std::move(defaultFont);
    return page;
}

// Appends to pages the caller has already made, so a heading placed on the first page beforehand
// is kept. The plans decide where pages break.
void addTable(std::vector<Page>& pages, const TableStyle& style) {
    // Checked before anything is added, so a mismatch leaves the pages untouched.
    if (pages.size() != style.pages.size())
        throw std::logic_error("morbidity form: one page plan per page");
    TableBuilder builder(style);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const int pageNumber = static_cast<int>(p) + 1;
        // Page 1 may have its own column edges; later pages use the common grid even when
        // firstPageGrid is set.
        const ColumnGrid& grid = p == 0 && style.firstPageGrid ? *style.firstPageGrid : style.grid;
        double top = style.firstRowTop;
        if (p > 0) {
            builder.addColumnNumbers(pages[p], grid, pageNumber);
            // Later pages carry the column numbers at 0, so their rows start directly beneath that
            // line.
            top = style.columnNumberHeight;
        }
        for (const PlanItem& item : parsePlan(style.pages[p])) {
            if (item.subtotal) {
                // A height in the plan wins over the form's height function, which is then not
                // called. The function receives the chapter counted from 1, as the plan gives it.
                const double height = item.height != 0 ? item.height : style.subtotalHeight(item.index);
                builder.addSubtotal(pages[p], grid, item.index, top, height);
                top += height;
            } else {
                const double height = item.height != 0 ? item.height : style.rowHeight(item.index);
                builder.addRow(pages[p], grid, pageNumber, item.index, top, height);
                top += height;
            }
        }
    }
}

} // namespace reportdoc::detail
