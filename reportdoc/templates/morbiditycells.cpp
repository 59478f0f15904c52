/*
 * Works out the cell names of the three morbidity forms, so that layout code and others can agree
 * on them without a stored list. Names of counts come from a linear formula over row and column,
 * those of subtotals from a chapter tag, and those of grand totals from the column alone. Each
 * form has one shared object, built from its diagnosis table on first use.
 */
#include "reportdoc/templates/morbiditycells.h"

#include "reports/morbidity/diagnosisgrouptable.h"

#include <stdexcept>
#include <utility>

namespace reportdoc {

MorbidityCells::MorbidityCells(int rowCount, int lastCountColumn, int stride, int offset,
                               std::vector<std::string> chapterTags)
    : m_rowCount(rowCount), m_lastCountColumn(lastCountColumn), m_stride(stride), m_offset(offset),
      m_chapterTags(std::move(chapterTags)) {}

// Both ends are allowed. The name builders below call this, so a wrong column throws instead of
// yielding a name that looks valid.
void MorbidityCells::checkColumn(int column) const {
    if (column < FirstCountColumn || column > m_lastCountColumn)
        throw std::out_of_range("count column " + std::to_string(column) + " is not on the form");
}

std::string MorbidityCells::count(int row, int column) const {
    if (row < 1 || row > m_rowCount)
        throw std::out_of_range("row " + std::to_string(row) + " is not on the form");
    checkColumn(column);
    // With stride 19 and offset 47, row 1 column 4 is memo70 and row 2 column 4 is memo89. The
    // stride must be at least the number of count columns, or the end of one row would share names
    // with the start of the next.
    return "memo" + std::to_string(m_stride * row + m_offset + column);
}

// Chapters count from 0 here, while rows count from 1; at() throws for an index past the last tag.
std::string MorbidityCells::subtotal(std::size_t chapter, int column) const {
    checkColumn(column);
    return "s" + m_chapterTags.at(chapter) + std::to_string(column);
}

std::string MorbidityCells::grandTotal(int column) const {
    checkColumn(column);
    // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a short literal + temporary string.
    return std::string("v").append(std::to_string(column));
}

// The order is fixed: counts row by row, subtotals by chapter, grand totals, then the header
// cells.
std::vector<std::string> MorbidityCells::all() const {
    std::vector<std::string> names;
    for (int row = 1; row <= m_rowCount; ++row)
        for (int column = FirstCountColumn; column <= m_lastCountColumn; ++column)
            names.push_back(count(row, column));
    for (std::size_t chapter = 0; chapter < m_chapterTags.size(); ++chapter)
        for (int column = FirstCountColumn; column <= m_lastCountColumn; ++column)
            names.push_back(subtotal(chapter, column));
    for (int column = FirstCountColumn; column <= m_lastCountColumn; ++column)
        names.push_back(grandTotal(column));
    // emplace_back is needed because a string_view does not convert to std::string implicitly.
    for (std::string_view header : MorbidityHeaderCells)
        names.emplace_back(header);
    return names;
}

namespace {

MorbidityCells fromTable(const reports::morbidity::DiagnosisGroupTable& table, int lastCountColumn, int stride,
                         int offset) {
    std::vector<std::string> tags;
    for (const auto& chapter : table.chapters)
        tags.emplace_back(chapter.tag);
    return MorbidityCells(static_cast<int>(table.rows.size()), lastCountColumn, stride, offset, std::move(tags));
}

} // namespace

const MorbidityCells& frxDecaCells() {
    // Initialised once, even with concurrent first calls, and kept until the program ends, so
    // pointers to it, such as the one in a table style, stay valid.
    static const MorbidityCells cells = fromTable(reports::morbidity::generalMedicineTable(), 19, 19, 47);
    return cells;
}

const MorbidityCells& frxMladinaCells() {
    static const MorbidityCells cells = fromTable(reports::morbidity::schoolTable(), 17, 19, 47);
    return cells;
}

const MorbidityCells& frxDeca1Cells() {
    // Fourteen columns with a stride of 14 leave no gaps: row 1 ends at memo1049 and row 2 starts
    // at memo1050. One more count column would make names collide.
    static const MorbidityCells cells = fromTable(reports::morbidity::childrenTable(), 17, 14, 1018);
    return cells;
}

} // namespace reportdoc
