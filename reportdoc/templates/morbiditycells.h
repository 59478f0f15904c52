#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reportdoc {

// The names of the cells that a morbidity run writes into its form, as the run asks for them
// (the form spells some with capitals; cells are found regardless of case). Rows count from 1,
// as the diagnosis group table numbers them; count columns from 4, as the form numbers them.
// Asking for a row, column or chapter that the form does not have throws std::out_of_range.
class MorbidityCells {
public:
    static constexpr int FirstCountColumn = 4;

    // The count cell of (row, column) is "memo" + (stride * row + offset + column).
    MorbidityCells(int rowCount, int lastCountColumn, int stride, int offset, std::vector<std::string> chapterTags);

    int rowCount() const { return m_rowCount; }
    int lastCountColumn() const { return m_lastCountColumn; }
    // One tag per chapter range, in the order of the diagnosis group table's ranges.
    const std::vector<std::string>& chapterTags() const { return m_chapterTags; }

    std::string count(int row, int column) const;
    // "s" + the tag of the chapter range (counted from 0) + the column.
    std::string subtotal(std::size_t chapter, int column) const;
    // "v" + the column.
    std::string grandTotal(int column) const;

    // Every cell a run writes: the count cells row by row, the subtotals chapter by chapter,
    // the grand totals, then the header cells.
    std::vector<std::string> all() const;

private:
    void checkColumn(int column) const;

    int m_rowCount;
    int m_lastCountColumn;
    int m_stride;
    int m_offset;
    std::vector<std::string> m_chapterTags;
};

// Settlement caption, doctor caption, institution, period from, period to.
inline constexpr std::array<std::string_view, 5> MorbidityHeaderCells = {"GradSelo", "lekar", "pzu", "dataod",
                                                                         "datado"};

// The rows and chapter tags come from the form's diagnosis group table.
// General medicine: columns 4-19, row cells "memo" + (19 * row + 47 + column).
const MorbidityCells& frxDecaCells();
// School children and youth: columns 4-17, "memo" + (19 * row + 47 + column).
const MorbidityCells& frxMladinaCells();
// Children: columns 4-17, "memo" + (14 * row + 1018 + column).
const MorbidityCells& frxDeca1Cells();

} // namespace reportdoc
