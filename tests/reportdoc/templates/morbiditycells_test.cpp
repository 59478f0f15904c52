/*
 * Checks the cell names that MorbidityCells gives out, first against fixed strings and then
 * against the documents of the three morbidity forms. The first three tests make no document: they
 * pin the numbering, the chapter tags and the accepted ranges. The last two make each form, look
 * the names up in it and compare the cells found with their neighbours and with the matching
 * DiagnosisGroupTable. A name that exists but belongs to another row or column is caught there by
 * its position.
 */
#include "formsupport.h"

#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/diagnosisgrouptable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using reportdoc::MorbidityCells;

// The three functions of an entry must belong to the same form: the names are looked up in the
// document from make and its rows compared with table.
struct FormCells {
    const char* form;
    const MorbidityCells& (*cells)();
    reportdoc::Document (*make)();
    const reports::morbidity::DiagnosisGroupTable& (*table)();
};

const FormCells Forms[] = {
    {"frxDeca", reportdoc::frxDecaCells, reportdoc::frxDeca, reports::morbidity::generalMedicineTable},
    {"frxMladina", reportdoc::frxMladinaCells, reportdoc::frxMladina, reports::morbidity::schoolTable},
    {"frxDeca1", reportdoc::frxDeca1Cells, reportdoc::frxDeca1, reports::morbidity::childrenTable},
};

struct CountName {
    const char* form;
    const MorbidityCells& (*cells)();
    int row;
    int column;
    const char* name;
};

// A name is the number of the form's first count cell, plus a fixed step per row, plus the
// column's distance from 4. In frxDeca the first is 70 and the step 19, so row 272, column 6 gives
// 70 + 271 * 19 + 2 = 5221. frxMladina has the same start and step though its counts end at column
// 17: row 305, column 17 gives 70 + 304 * 19 + 13 = 5859. frxDeca1 starts at 1036 with step 14:
// row 244, column 17 gives 1036 + 243 * 14 + 13 = 4451.
TEST(MorbidityCellNames, CountCellsAreNumberedFromRowAndColumn) {
    const CountName cases[] = {
        {"general medicine, first row", reportdoc::frxDecaCells, 1, 4, "memo70"},
        {"general medicine, row 1 last column", reportdoc::frxDecaCells, 1, 19, "memo85"},
        {"general medicine, second row", reportdoc::frxDecaCells, 2, 4, "memo89"},
        {"general medicine, printed a", reportdoc::frxDecaCells, 272, 6, "memo5221"},
        {"general medicine, last cell", reportdoc::frxDecaCells, 308, 19, "memo5918"},
        {"school, row 24", reportdoc::frxMladinaCells, 24, 4, "memo507"},
        {"school, printed a)", reportdoc::frxMladinaCells, 297, 4, "memo5694"},
        {"school, printed 297", reportdoc::frxMladinaCells, 305, 17, "memo5859"},
        {"school, last cell", reportdoc::frxMladinaCells, 318, 17, "memo6106"},
        {"children, first row", reportdoc::frxDeca1Cells, 1, 4, "memo1036"},
        {"children, second row", reportdoc::frxDeca1Cells, 2, 17, "memo1063"},
        {"children, last cell", reportdoc::frxDeca1Cells, 244, 17, "memo4451"},
    };
    for (const CountName& c : cases)
        EXPECT_EQ(c.cells().count(c.row, c.column), c.name) << c.form;
}

// A subtotal name is "s", the chapter's tag and the column, run together. The leading zero keeps
// names unique: with tag "11", column 4 of the eleventh chapter would be "s114", the same as
// column 14 of the first.
TEST(MorbidityCellNames, ChapterTagsKeepChapterOneApartFromTheLaterChapters) {
    const std::vector<std::string> deca = {"1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",
                                           "011", "012", "013", "014", "015", "016", "017", "018", "019", "020"};
    // Tags can skip a number, here "016", so a tag can't be computed from the chapter's index:
    // index 15 has "017".
    const std::vector<std::string> mladina = {"1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",
                                              "011", "012", "013", "014", "015", "017", "018", "019", "020", "021"};
    const std::vector<std::string> deca1 = {"1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",
                                            "011", "012", "013", "014", "016", "017", "018", "019", "020", "021"};
    EXPECT_EQ(reportdoc::frxDecaCells().chapterTags(), deca);
    EXPECT_EQ(reportdoc::frxMladinaCells().chapterTags(), mladina);
    EXPECT_EQ(reportdoc::frxDeca1Cells().chapterTags(), deca1);

    const auto& school = reportdoc::frxMladinaCells();
    EXPECT_EQ(school.subtotal(0, 14), "s114");  // chapter I, column 14
    EXPECT_EQ(school.subtotal(10, 4), "s0114"); // chapter XI, column 4
    EXPECT_EQ(school.subtotal(4, 17), "s517");  // chapter V
    EXPECT_EQ(reportdoc::frxDeca1Cells().subtotal(19, 17), "s02117");
    EXPECT_EQ(reportdoc::frxDecaCells().subtotal(19, 19), "s02019");
    EXPECT_EQ(reportdoc::frxDecaCells().grandTotal(4), "v4");
}

// Rows and columns count from 1 and chapters from 0. Each call is one step outside its range, such
// as row 309 of 308 or chapter index 20 of 20.
TEST(MorbidityCellNames, CellsOffTheFormAreRefused) {
    const auto& deca = reportdoc::frxDecaCells();
    EXPECT_THROW(deca.count(0, 4), std::out_of_range);
    EXPECT_THROW(deca.count(309, 4), std::out_of_range);
    EXPECT_THROW(deca.count(1, 3), std::out_of_range);
    EXPECT_THROW(deca.count(1, 20), std::out_of_range);
    EXPECT_THROW(reportdoc::frxDeca1Cells().count(1, 18), std::out_of_range);
    EXPECT_THROW(deca.subtotal(20, 4), std::out_of_range);
    EXPECT_THROW(deca.grandTotal(20), std::out_of_range);
}

TEST(MorbidityCellNames, EveryCellARunWritesIsOnTheFormAndEmpty) {
    for (const FormCells& f : Forms) {
        SCOPED_TRACE(f.form);
        const reportdoc::Document doc = f.make();
        const std::vector<std::string> names = f.cells().all();
        // The first count cell, the last grand total and the header cells at least.
        ASSERT_GT(names.size(), 5u);
        for (const std::string& name : names) {
            const reportdoc::Cell* cell = doc.findCell(name);
            // A missing name ends the whole test, since the next line reads through the pointer; a
            // cell with text is only recorded.
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_EQ(cell->text, "") << name;
        }
    }
}

TEST(MorbidityCellNames, CountCellsStandInTheirColumnOnTheRowOfTheirIndex) {
    for (const FormCells& f : Forms) {
        SCOPED_TRACE(f.form);
        const reportdoc::Document doc = f.make();
        const MorbidityCells& cells = f.cells();
        for (int row = 1; row <= cells.rowCount(); ++row) {
            // The first count cell fixes page, top and height for the rest of its row.
            const auto first = formtest::locate(doc, cells.count(row, MorbidityCells::FirstCountColumn));
            ASSERT_NE(first.cell, nullptr);
            // The line begins with the row's printed number.
            const auto line = formtest::cellsAt(doc, first.page, first.cell->top);
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.front()->left, 0);
            ASSERT_GE(line.size(), 3u);
            // The printed number is a text of its own and can differ from the row index.
            EXPECT_EQ(line.front()->text, f.table().row(row).number) << "row " << row;
            // ... and goes on with the first piece of its label.
            EXPECT_EQ(line[1]->text, f.table().row(row).label.front().text) << "row " << row;
            for (int column = MorbidityCells::FirstCountColumn + 1; column <= cells.lastCountColumn(); ++column) {
                const auto other = formtest::locate(doc, cells.count(row, column));
                ASSERT_NE(other.cell, nullptr);
                EXPECT_EQ(other.page, first.page);
                EXPECT_EQ(other.cell->top, first.cell->top);
                EXPECT_EQ(other.cell->height, first.cell->height);
                const auto previous = formtest::locate(doc, cells.count(row, column - 1));
                // Each cell starts where the one before it ends, as in 476.22 + 37.80 = 514.02;
                // the sum may be off by rounding, while top and height must match exactly.
                EXPECT_NEAR(other.cell->left, previous.cell->left + previous.cell->width, 0.05)
                    << "row " << row << " column " << column;
            }
        }
    }
}

} // namespace
