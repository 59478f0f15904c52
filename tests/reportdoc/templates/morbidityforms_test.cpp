/*
 * Checks the layout and the printed texts of the three morbidity forms against measured places and
 * expected strings. The tests make a document, get a cell name from the form's MorbidityCells or
 * take a literal one, find the cell with locate and often read the rest of its row with cellsAt.
 * One test walks every row and subtotal down the pages, so a gap or a wrong order shows up; the
 * others pin single places, headings, titles and labels split over several cells. The tables of
 * cases name a form by its string, which formNamed turns into the functions for its document,
 * names and diagnosis table.
 */
#include "formsupport.h"

#include "reportdoc/macctext.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/diagnosisgrouptable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using formtest::cellsAt;
using formtest::locate;
using formtest::mm;
using formtest::Tolerance;
using reportdoc::Cell;
using reportdoc::Document;
using reportdoc::Font;
using reportdoc::MorbidityCells;

// Document, cell names and diagnosis table have to come from the same form, because tests use row
// and chapter indexes from one to find cells in another.
struct Form {
    const char* name;
    Document (*make)();
    const MorbidityCells& (*cells)();
    const reports::morbidity::DiagnosisGroupTable& (*table)();
};

const Form Forms[] = {
    {"frxDeca", reportdoc::frxDeca, reportdoc::frxDecaCells, reports::morbidity::generalMedicineTable},
    {"frxMladina", reportdoc::frxMladina, reportdoc::frxMladinaCells, reports::morbidity::schoolTable},
    {"frxDeca1", reportdoc::frxDeca1, reportdoc::frxDeca1Cells, reports::morbidity::childrenTable},
};

// Compares the characters exactly, unlike locate, which ignores case. An unknown name throws, so a
// mistyped case fails its test instead of being skipped.
const Form& formNamed(std::string_view name) {
    for (const Form& f : Forms)
        if (f.name == name)
            return f;
    throw std::logic_error("no form " + std::string(name));
}

// Copies the strings, so the result stays valid after the document is gone.
std::vector<std::string> texts(const std::vector<const Cell*>& cells) {
    std::vector<std::string> out;
    for (const Cell* c : cells)
        out.push_back(c->text);
    return out;
}

// Gives both ends as decimal strings, so numbersUpTo(17) is "1" to "17"; with last below first the
// list is empty.
std::vector<std::string> numbersUpTo(int last, int first = 1) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// Rows and subtotal rows follow each other down the page without gaps, in row order with each
// chapter's subtotal after its last row; a page that begins anew starts directly below its
// column-number row, which carries "1" to the last column.
TEST(MorbidityForms, RowsAndSubtotalsRunDownThePagesWithoutGaps) {
    for (const Form& f : Forms) {
        SCOPED_TRACE(f.name);
        const Document doc = f.make();
        const MorbidityCells& cells = f.cells();
        const auto& table = f.table();
        const int last = cells.lastCountColumn();

        const auto total = locate(doc, cells.grandTotal(4));
        ASSERT_NE(total.cell, nullptr);
        int page = 1;
        // The walk starts at the lower edge of the grand total, which stands right above row 1. In
        // frxDeca that is 177.64 + 18.90 = 196.54, the top of Memo70.
        double bottom = total.cell->top + total.cell->height;
        // Checks one item against the running page and bottom, then moves them on. The lambda
        // returns void, so a failed ASSERT inside leaves only this call and the walk goes on with
        // the next name.
        auto follow = [&](const std::string& name) {
            const auto item = locate(doc, name);
            ASSERT_NE(item.cell, nullptr) << name;
            if (item.page != page) {
                // Pages may only go up by one, so a page without rows between two others is
                // noticed here.
                ASSERT_EQ(item.page, page + 1) << name << " skips a page";
                page = item.page;
                // Later pages carry the column numbers at top 0. In frxMladina that row is 5 mm
                // high, and row 24, the first of page 2, starts at mm(5).
                const auto header = cellsAt(doc, page, 0);
                ASSERT_EQ(texts(header), numbersUpTo(last)) << "column numbers of page " << page;
                // front() is valid here because the comparison above has already ruled out an
                // empty header.
                bottom = header.front()->height;
                for (const Cell* c : header)
                    EXPECT_EQ(c->font, (Font{"Arial", -15, true}));
            }
            EXPECT_NEAR(item.cell->top, bottom, Tolerance) << name;
            bottom = item.cell->top + item.cell->height;
        };
        // The table's chapters supply the first and last row index of each chapter, both
        // inclusive, and their position is the index that subtotal takes. Column 4 stands for the
        // whole row.
        for (std::size_t chapter = 0; chapter < table.chapters.size(); ++chapter) {
            for (int row = table.chapters[chapter].first; row <= table.chapters[chapter].last; ++row)
                follow(cells.count(row, 4));
            follow(cells.subtotal(chapter, 4));
        }
        // The walk ends on the page of the last subtotal, so a further page after it makes the
        // counts differ.
        EXPECT_EQ(static_cast<std::size_t>(page), doc.pages().size()) << "pages left empty at the end";
    }
}

// The chapter is its position in the form, not the numeral printed there: position 16 of frxDeca
// prints XVII. Height is in units of 1/96 inch.
struct SubtotalPlace {
    const char* form;
    int chapter; // from 1
    int page;
    double height;
};

// 9 mm are 9 * 96 / 25.4 = 34.016 and 10 mm are 37.795, so the rounded 34.02 and 37.80 in the
// table describe the same heights within Tolerance.
constexpr double Mm8 = mm(8), Mm9 = mm(9), Mm10 = mm(10);

// Twenty chapters for each form, in order; the page never goes down within a form. A row that
// changes height can push later subtotals to another page and so touch many entries.
const SubtotalPlace Subtotals[] = {
    {"frxDeca", 1, 3, 37.80},     {"frxDeca", 2, 4, 37.80},     {"frxDeca", 3, 4, 37.80},
    {"frxDeca", 4, 5, 34.02},     {"frxDeca", 5, 5, 34.02},     {"frxDeca", 6, 6, 34.02},
    {"frxDeca", 7, 6, 34.02},     {"frxDeca", 8, 6, 34.02},     {"frxDeca", 9, 7, 34.02},
    {"frxDeca", 10, 7, 34.02},    {"frxDeca", 11, 8, 34.02},    {"frxDeca", 12, 8, 34.02},
    {"frxDeca", 13, 9, 34.02},    {"frxDeca", 14, 9, 34.02},    {"frxDeca", 15, 9, 34.02},
    {"frxDeca", 16, 10, 34.02},   {"frxDeca", 17, 10, 34.02},   {"frxDeca", 18, 11, 34.02},
    {"frxDeca", 19, 12, 34.02},   {"frxDeca", 20, 13, 37.80},

    {"frxMladina", 1, 3, Mm10},   {"frxMladina", 2, 5, Mm10},   {"frxMladina", 3, 5, Mm10},
    {"frxMladina", 4, 5, Mm9},    {"frxMladina", 5, 6, Mm9},    {"frxMladina", 6, 6, Mm9},
    {"frxMladina", 7, 7, Mm8},    {"frxMladina", 8, 7, Mm8},    {"frxMladina", 9, 7, Mm9},
    {"frxMladina", 10, 8, Mm9},   {"frxMladina", 11, 8, Mm8},   {"frxMladina", 12, 9, Mm9},
    {"frxMladina", 13, 9, Mm9},   {"frxMladina", 14, 10, Mm9},  {"frxMladina", 15, 10, Mm9},
    {"frxMladina", 16, 11, Mm9},  {"frxMladina", 17, 11, Mm9},  {"frxMladina", 18, 12, Mm10},
    {"frxMladina", 19, 12, Mm10}, {"frxMladina", 20, 13, Mm10},

    {"frxDeca1", 1, 3, 37.80},    {"frxDeca1", 2, 3, 37.80},    {"frxDeca1", 3, 4, 37.80},
    {"frxDeca1", 4, 4, 37.80},    {"frxDeca1", 5, 4, 34.02},    {"frxDeca1", 6, 5, 37.80},
    {"frxDeca1", 7, 5, 37.80},    {"frxDeca1", 8, 5, 34.02},    {"frxDeca1", 9, 5, 34.02},
    {"frxDeca1", 10, 6, 37.80},   {"frxDeca1", 11, 6, 37.80},   {"frxDeca1", 12, 7, 34.02},
    {"frxDeca1", 13, 7, 34.02},   {"frxDeca1", 14, 7, 37.80},   {"frxDeca1", 15, 8, 34.02},
    {"frxDeca1", 16, 8, 34.02},   {"frxDeca1", 17, 8, 34.02},   {"frxDeca1", 18, 9, 34.02},
    {"frxDeca1", 19, 10, 34.02},  {"frxDeca1", 20, 10, 34.02},
};

TEST(MorbidityForms, SubtotalRowsStandOnTheirPagesAtTheirHeights) {
    for (const SubtotalPlace& s : Subtotals) {
        SCOPED_TRACE(std::string(s.form) + " chapter " + std::to_string(s.chapter));
        const Form& f = formNamed(s.form);
        const Document doc = f.make();
        const MorbidityCells& cells = f.cells();
        for (int column = 4; column <= cells.lastCountColumn(); ++column) {
            // subtotal counts chapters from 0, hence the minus one. Going through each count
            // column also catches a single cell that is out of line with the rest of its subtotal
            // row.
            const auto cell = locate(doc, cells.subtotal(static_cast<std::size_t>(s.chapter - 1), column));
            ASSERT_NE(cell.cell, nullptr);
            EXPECT_EQ(cell.page, s.page);
            EXPECT_NEAR(cell.cell->height, s.height, Tolerance);
            EXPECT_EQ(cell.cell->font, (Font{"Arial", -15, true}));
        }
    }
}

// The row is the index that count takes, from 1, not the number printed on the form.
struct RowPlace {
    const char* form;
    int row;
    int page;
    double height;
};

TEST(MorbidityForms, RowsStandOnTheirPagesAtTheirHeights) {
    // Several entries are pairs on both sides of a page break, such as frxDeca rows 23 and 24, 261
    // and 262, or frxMladina rows 313 and 314. Together they fix where the page ends. Others pin
    // rows made higher than usual, up to 188.98 or 50 mm.
    const RowPlace rows[] = {
        {"frxDeca", 1, 1, 18.90},       {"frxDeca", 6, 1, 37.80},        {"frxDeca", 23, 1, 34.02},
        {"frxDeca", 24, 2, 18.90},      {"frxDeca", 98, 4, 56.69},       {"frxDeca", 131, 5, 68.03},
        {"frxDeca", 261, 10, 75.59},    {"frxDeca", 262, 11, 188.98},    {"frxDeca", 272, 11, 18.90},
        {"frxDeca", 308, 13, 56.69},    {"frxMladina", 1, 1, mm(5)},     {"frxMladina", 23, 1, mm(5)},
        {"frxMladina", 24, 2, mm(5)},   {"frxMladina", 72, 3, mm(17)},   {"frxMladina", 136, 6, mm(15)},
        {"frxMladina", 263, 10, mm(9)}, {"frxMladina", 287, 11, mm(50)}, {"frxMladina", 313, 12, mm(5)},
        {"frxMladina", 314, 13, mm(5)}, {"frxDeca1", 6, 1, 37.80},       {"frxDeca1", 26, 1, 18.90},
        {"frxDeca1", 27, 2, 18.90},     {"frxDeca1", 72, 3, 64.25},      {"frxDeca1", 85, 4, 34.02},
        {"frxDeca1", 158, 7, 30.24},    {"frxDeca1", 218, 9, 139.84},    {"frxDeca1", 230, 10, 18.90},
        {"frxDeca1", 244, 10, 34.02},
    };
    for (const RowPlace& r : rows) {
        SCOPED_TRACE(std::string(r.form) + " row " + std::to_string(r.row));
        const Form& f = formNamed(r.form);
        const Document doc = f.make();
        const auto cell = locate(doc, f.cells().count(r.row, 4));
        ASSERT_NE(cell.cell, nullptr);
        EXPECT_EQ(cell.page, r.page);
        EXPECT_NEAR(cell.cell->height, r.height, Tolerance);
    }
}

// Compares each pair of cells on a page once and leaves out the title band. EXPECT keeps going, so
// a run lists every overlapping pair with both names.
TEST(MorbidityForms, NoTwoCellsOfTheTableOverlap) {
    for (const Form& f : Forms) {
        const Document doc = f.make();
        for (const auto& page : doc.pages()) {
            std::vector<const Cell*> cells;
            for (const Cell& c : page.cells)
                if (!c.inTitleBand)
                    cells.push_back(&c);
            for (std::size_t i = 0; i < cells.size(); ++i)
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    const Cell& a = *cells[i];
                    const Cell& b = *cells[j];
                    // Two cells are apart if one ends before the other begins, across or down; one
                    // of the four conditions is enough. Tolerance lets neighbours touch: edges
                    // such as 37.80 + 90.71 = 128.51 against a left of 128.50 would otherwise
                    // count as an overlap.
                    const bool apart = a.left + a.width <= b.left + Tolerance ||
                                       b.left + b.width <= a.left + Tolerance ||
                                       a.top + a.height <= b.top + Tolerance || b.top + b.height <= a.top + Tolerance;
                    EXPECT_TRUE(apart) << f.name << " " << page.name << ": " << a.name << " and " << b.name;
                }
        }
    }
}

// The texts are those of the cells starting at this top, from left to right, with an empty string
// for a cell that prints nothing.
struct HeadingCase {
    const char* form;
    double top;
    std::vector<std::string> texts;
};

TEST(MorbidityForms, FirstPageHeadingReadsAsPrinted) {
    // Texts are compared as stored, without displayText. A band heading spans two count columns:
    // frxDeca has eight, from "Vkupno" to "75i pove}e", over its 16 columns, the other two forms
    // have seven over 14. The second row of each form is the grand total, whose count cells are
    // still empty.
    const HeadingCase cases[] = {
        {"frxDeca",
         120.94,
         {"", "Zaboluvawa sostojbi (skratena lista)", "{ifra po MKB - 10", "Vkupno", "20-24g.", "25-34 g.", "35-44 g.",
          "45-54 g.", "55-64 g.", "65-74 g.", "75i pove}e"}},
        {"frxDeca",
         177.64,
         {"", "Vkupno (1 - 300)", "A00 - Z99", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"frxMladina",
         mm(32),
         {"", "Zaboluvawa sostojbi (skratena lista)", "{ifra po MKB - 10", "Vkupno", "do 7 g.", "7-9 g.", "10-14 g.",
          "15-19 g.", "20-24 g.", "25g. i pove}e"}},
        {"frxMladina",
         mm(47),
         {"", "Vkupno (1 - 310)", "A00 - Z99", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"frxDeca1",
         139.84,
         {"", "Zaboluvawa sostojbi (skratena lista)", "{ifra po MKB - 10", "Vkupno", "do 2 mes.", "3-5 mes.",
          "6-11 mes.", "1-2 god.", "3-4 god.", "5-6 god."}},
        {"frxDeca1",
         196.54,
         {"", "Vkupno (1 - 236)", "A00 - Z99", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const HeadingCase& h : cases) {
        SCOPED_TRACE(std::string(h.form) + " at " + std::to_string(h.top));
        const Form& f = formNamed(h.form);
        // The made document lives until the end of this statement, which is long enough because
        // texts copies the strings. Keeping the result of cellsAt in a variable would leave its
        // pointers dangling.
        EXPECT_EQ(texts(cellsAt(f.make(), 1, h.top)), h.texts);
    }
    // The sex marks and the column numbers below the band headings.
    for (const Form& f : Forms) {
        SCOPED_TRACE(f.name);
        const Document doc = f.make();
        const auto vkupno = locate(doc, f.cells().grandTotal(4)).cell;
        ASSERT_NE(vkupno, nullptr);
        // The two rows above the grand total are as high as the total itself. In frxDeca that puts
        // the column numbers at 177.64 - 18.90 = 158.74 and the sex marks at 139.84.
        const double line = vkupno->height;
        std::vector<std::string> marks;
        // Each band has its "m" in the even column and its "`" in the odd one after it, beginning
        // with columns 4 and 5. The three headings on the left start higher, with the band
        // headings, so they are not in this line.
        for (int column = 4; column <= f.cells().lastCountColumn(); ++column)
            marks.push_back(column % 2 == 0 ? "m" : "`");
        EXPECT_EQ(texts(cellsAt(doc, 1, vkupno->top - 2 * line)), marks);
        EXPECT_EQ(texts(cellsAt(doc, 1, vkupno->top - line)), numbersUpTo(f.cells().lastCountColumn()));
    }
}

// Measures single cells whose place follows from the column widths. The names are written with a
// capital here, while MorbidityCells gives them in lower case; locate finds them either way.
TEST(MorbidityForms, CountCellsAtTheStatedPlaces) {
    struct Place {
        const char* form;
        const char* cell;
        int page;
        double left, top, width, height;
    };
    // Left is the first count column's left plus the widths in between. In frxMladina, Memo82 is
    // column 16 at 131 + 12 * 10 = 251 mm, and v17 follows at 251 + 11.5 = 262.5 mm. On page 2 the
    // last band is 10 mm wide again, so Memo520 in column 17 stands at 131 + 13 * 10 = 261 mm.
    const Place places[] = {
        {"frxDeca", "Memo70", 1, 476.22, 196.54, 37.80, 18.90},
        {"frxDeca", "v19", 1, 476.22 + 15 * 37.80, 177.64, 37.80, 18.90},
        {"frxDeca", "Memo5219", 11, 476.22, 506.50, 37.80, 18.90}, // row 272, printed "a"
        {"frxMladina", "Memo70", 1, mm(131), mm(52), mm(10), mm(5)},
        {"frxMladina", "Memo82", 1, mm(251), mm(52), mm(11.5), mm(5)}, // the wider last band of page 1
        {"frxMladina", "v17", 1, mm(262.5), mm(47), mm(11.5), mm(5)},
        {"frxMladina", "Memo520", 2, mm(261), mm(5), mm(10), mm(5)}, // row 24, column 17
        {"frxDeca1", "Memo1036", 1, 495.12, 215.43, 37.80, 18.90},
        {"frxDeca1", "Memo1048", 1, 948.66, 215.43, 43.46, 18.90},
        {"frxDeca1", "v17", 1, 992.13, 196.54, 43.46, 18.90},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.form) + " " + p.cell);
        const Document doc = formNamed(p.form).make();
        const auto cell = locate(doc, p.cell);
        ASSERT_NE(cell.cell, nullptr);
        EXPECT_EQ(cell.page, p.page);
        EXPECT_NEAR(cell.cell->left, p.left, Tolerance);
        EXPECT_NEAR(cell.cell->top, p.top, Tolerance);
        EXPECT_NEAR(cell.cell->width, p.width, Tolerance);
        EXPECT_NEAR(cell.cell->height, p.height, Tolerance);
        EXPECT_EQ(cell.cell->halign, reportdoc::HAlign::Center);
        EXPECT_EQ(cell.cell->valign, reportdoc::VAlign::Center);
    }
}

// The chapter is again the position in the form, from 1, and can differ from the numeral among the
// texts.
struct SubtotalText {
    const char* form;
    int chapter;
    std::vector<std::string> texts; // empty number cell, caption, numeral, code span
};

TEST(MorbidityForms, SubtotalRowsPrintCaptionNumeralAndCodeSpan) {
    // The comparison is exact, so spaces count: " I" begins with one, "S00-T98 " ends with one,
    // and "SUBTOTAL - GLAVA" has a trailing one in some rows only.
    const SubtotalText cases[] = {
        {"frxDeca", 1, {"", "SUBTOTAL - GLAVA", " I", "A00 - B99"}},
        {"frxDeca", 16, {"", "SUBTOTAL - GLAVA", "XVII", "Q00 - Q99"}}, // the form has no chapter XVI
        {"frxMladina", 5, {"", "SUBTOTAL - GLAVA", "IV", "F00 - F99"}}, // printed like chapter IV
        {"frxMladina", 8, {"", "SUBTOTAL - GLAVA", "VIII", "H65-H95"}},
        {"frxDeca1", 3, {"", "SUBTOTAL - GLAVA ", " III", "D50-D89"}},
        {"frxDeca1", 11, {"", "SUBTOTAL - GLAVA ", " XI", "K00-K93"}},
        {"frxDeca1", 18, {"", "SUBTOTAL - GLAVA", " XIX", "S00-T98 "}},
    };
    for (const SubtotalText& s : cases) {
        SCOPED_TRACE(std::string(s.form) + " chapter " + std::to_string(s.chapter));
        const Form& f = formNamed(s.form);
        const Document doc = f.make();
        const auto first = locate(doc, f.cells().subtotal(static_cast<std::size_t>(s.chapter - 1), 4));
        ASSERT_NE(first.cell, nullptr);
        auto line = cellsAt(doc, first.page, first.cell->top);
        // cellsAt sorts by left, so the first four cells are those before the counts. The size is
        // checked first because resize on a shorter line would add null pointers, which texts
        // would then read through.
        ASSERT_GE(line.size(), 4u);
        line.resize(4);
        EXPECT_EQ(texts(line), s.texts);
        // Caption and numeral read as one box filling the label column.
        const Cell& caption = *line[1];
        const Cell& numeral = *line[2];
        EXPECT_EQ(caption.halign, reportdoc::HAlign::Right);
        // The two frames differ only in their first two flags, each set where the other is clear,
        // so no line is drawn where the cells meet.
        EXPECT_EQ(caption.frame, (reportdoc::Frame{true, false, true, true}));
        EXPECT_EQ(numeral.frame, (reportdoc::Frame{false, true, true, true}));
        EXPECT_NEAR(caption.left + caption.width, numeral.left, Tolerance);
        // The caption is 60 mm wide, 60 * 96 / 25.4 = 226.77, checked a little more loosely than
        // the edges around it.
        EXPECT_NEAR(caption.width, 226.77, 0.1);
        EXPECT_NEAR(numeral.left + numeral.width, line[3]->left, Tolerance);
        EXPECT_EQ(caption.font, (Font{"MAC C Swiss", -16, true}));
        EXPECT_EQ(numeral.font, (Font{"Arial", -16, true}));
    }
}

TEST(MorbidityForms, TitlesOfTheForms) {
    const struct {
        const char* form;
        const char* title;
    } cases[] = {
        {"frxDeca", "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT VO DEJNOST 3 OP[TA MEDICINA"},
        {"frxMladina", "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT NA U^ILI[NI DECA I MLADINA"},
        {"frxDeca1", "UTVRDENI ZABOLUVAWA - SOSTOJBI SPORED VOZRASTA I POLOT NA DECATA"},
    };
    // Titles are looked up by their text in the title band of the first page, as the case gives no
    // cell name.
    for (const auto& c : cases) {
        const Document doc = formNamed(c.form).make();
        // The checks on font and place run only for a matching cell, so without this flag a
        // missing title would pass unnoticed.
        bool found = false;
        for (const Cell& cell : doc.pages().front().cells)
            if (cell.inTitleBand && cell.text == c.title) {
                found = true;
                EXPECT_EQ(cell.font, (Font{"MAC C Swiss", -16, true}));
                EXPECT_EQ(cell.halign, reportdoc::HAlign::Center);
                // Centred on the band, which is as wide as the printable area.
                EXPECT_NEAR(cell.left + cell.width / 2, formtest::printableWidth(doc.pages().front()) / 2, 1.0);
            }
        EXPECT_TRUE(found) << c.form;
    }
    // The document needs a variable of its own: locate is deleted for temporaries, because the
    // cell it returns points into the document.
    const reportdoc::Document deca = reportdoc::frxDeca1();
    const auto lekar = locate(deca, "lekar");
    ASSERT_NE(lekar.cell, nullptr);
    EXPECT_TRUE(lekar.cell->inTitleBand);
    EXPECT_NEAR(lekar.cell->left, 69.29, Tolerance);
    EXPECT_NEAR(lekar.cell->width, 725.67, Tolerance);
}

} // namespace

namespace {

// Labels and code labels that the form keeps in several cells: side by side, they fill their
// column as one framed box; a second line of its own stands directly below the row's cell.
TEST(MorbidityForms, LabelsInSeveralCells) {
    // A left of 0 is not checked either, so such a piece is placed only by the rule that it joins
    // the one before it. The first piece needs its real left, as both lines of the label must
    // begin there.
    struct Piece {
        std::string text;
        const char* face;
        double left, width; // 0 width: not checked
        bool below;
    };
    // Pieces are listed from left to right within each line, since the checks take the first and
    // last of a line as its ends. The row is the index for count.
    struct Case {
        const char* form;
        int row;
        double right; // of the column
        std::vector<Piece> pieces;
    };
    // Lefts and widths have to add up to the column's right edge. In frxDeca1 row 80 the lower
    // line runs 37.80 + 90.71 = 128.51, next to 128.50, and then 128.50 + 215.43 = 343.93, next to
    // 343.94.
    const Case cases[] = {
        {"frxDeca",
         91,
         343.94,
         {{"Karcinom", "MAC C Swiss", 37.80, 0, false},
          {"in situ", "Arial", 0, 0, false},
          {"na cerviksot na utrusot", "MAC C Swiss", 0, 0, false}}},
        {"frxMladina",
         10,
         mm(131),
         {{"A17-A19 (", "Times New Roman", mm(91), 0, false},
          {"bez", "MAC C Swiss", 0, 0, false},
          {"A18.0+)", "Times New Roman", 0, 0, false}}},
        {"frxDeca1",
         66,
         343.94,
         {{"Pedikuloza predizvikana so ", "MAC C Swiss", 37.80, 306.14, false},
          {"Pediculus humanus capitis", "Arial", 37.80, 306.14, true}}},
        {"frxDeca1",
         80,
         343.94,
         {{"Anemija poradi deficit na glikoza 6-fosfat", "MAC C Swiss", 37.80, 306.14, false},
          {"dehidrogeneza", "MAC C Swiss", 37.80, 90.71, true},
          {"(G6PD)", "Arial", 128.50, 215.43, true}}},
        {"frxDeca1",
         83,
         495.12,
         {{"D51-D55,D58-D64", "Times New Roman", 343.94, 151.18, false},
          {"\n(bez ", "MAC C Swiss", 343.94, 30.24, true},
          {"D55.0)", "Times New Roman", 374.17, 120.94, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " row " + std::to_string(c.row));
        const Form& f = formNamed(c.form);
        const Document doc = f.make();
        const auto count = locate(doc, f.cells().count(c.row, 4));
        ASSERT_NE(count.cell, nullptr);
        // The count cell in column 4 spans the full height of the row, so its top and bottom bound
        // the search for the pieces and the lower line's end.
        const double rowTop = count.cell->top;
        const double rowBottom = rowTop + count.cell->height;
        const double columnLeft = c.pieces.front().left;
        // Replaced by the lower edge of the upper line once one of its pieces is found; a label on
        // one line never uses it.
        double upperBottom = rowBottom;

        std::vector<std::vector<const Cell*>> lines(2);
        for (const Piece& piece : c.pieces) {
            const Cell* match = nullptr;
            // The pieces are found by text, as their cell names are not part of the case. The
            // range from rowTop to rowBottom keeps out the same text in other rows, and if it
            // occurs twice within the row the last one counts.
            for (const Cell& cell : doc.pages()[static_cast<std::size_t>(count.page - 1)].cells)
                if (cell.text == piece.text && cell.top >= rowTop - Tolerance && cell.top < rowBottom)
                    match = &cell;
            ASSERT_NE(match, nullptr) << piece.text;
            // A cell may have no font of its own; reading the face through an empty optional would
            // be undefined.
            ASSERT_TRUE(match->font.has_value());
            EXPECT_EQ(match->font->face, piece.face) << piece.text;
            if (piece.left != 0) {
                EXPECT_NEAR(match->left, piece.left, Tolerance) << piece.text;
            }
            if (piece.width != 0) {
                EXPECT_NEAR(match->width, piece.width, Tolerance) << piece.text;
            }
            // Pieces of the lower line end at the bottom of the row and have no line above them,
            // so the two lines of the label read as one box.
            if (piece.below) {
                EXPECT_NEAR(match->top + match->height, rowBottom, Tolerance) << piece.text;
                EXPECT_FALSE(match->frame.top) << piece.text;
            } else {
                upperBottom = match->top + match->height;
            }
            // Index 0 is the upper line, index 1 the lower, which stays empty for labels on one
            // line.
            lines[piece.below ? 1 : 0].push_back(match);
        }
        // Within a line the first piece closes the box on the left and the last on the right. Each
        // piece starts where the one before it ends, and their tops must be exactly equal.
        for (const auto& line : lines) {
            if (line.empty())
                continue;
            EXPECT_NEAR(line.front()->left, columnLeft, Tolerance);
            EXPECT_TRUE(line.front()->frame.left);
            EXPECT_TRUE(line.back()->frame.right);
            for (std::size_t i = 1; i < line.size(); ++i) {
                EXPECT_NEAR(line[i]->left, line[i - 1]->left + line[i - 1]->width, Tolerance);
                EXPECT_EQ(line[i]->top, line.front()->top);
            }
        }
        // The pieces of each line reach to the next column.
        for (const auto& line : lines)
            if (!line.empty()) {
                EXPECT_NEAR(line.back()->left + line.back()->width, c.right, Tolerance);
            }
        // The lower line begins where the upper one ends, and together with the check against
        // rowBottom this means the two fill the row's height.
        if (!lines[1].empty()) {
            EXPECT_NEAR(lines[1].front()->top, upperBottom, Tolerance);
        }
    }
}

} // namespace

namespace {

// The external-cause rows are numbered with Macedonian letters in every face of their pages.
TEST(MorbidityForms, ExternalCauseRowsNumberedWithMacedonianLetters) {
    // Eight rows in each form, starting at firstRow, have letters, with a closing bracket in two
    // forms and none in frxDeca. They are not part of the printed count: 308 rows of frxDeca less
    // 8 give the 300 in its grand total caption, 318 less 8 give 310, and 244 less 8 give 236.
    const struct {
        const char* form;
        int firstRow;
        const char16_t* numbers[8];
    } cases[] = {
        {"frxDeca", 272, {u"а", u"б", u"в", u"г", u"д", u"ѓ", u"е", u"ж"}},
        {"frxMladina", 297, {u"а)", u"б)", u"в)", u"г)", u"д)", u"ѓ)", u"е)", u"ж)"}},
        {"frxDeca1", 228, {u"а)", u"б)", u"в)", u"г)", u"д)", u"ѓ)", u"е)", u"ж)"}},
    };
    for (const auto& c : cases) {
        const Form& f = formNamed(c.form);
        const Document doc = f.make();
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(std::string(c.form) + " row " + std::to_string(c.firstRow + i));
            const auto count = locate(doc, f.cells().count(c.firstRow + i, 4));
            ASSERT_NE(count.cell, nullptr);
            // The number is the leftmost cell of the row, found through the top of its first count
            // cell.
            const auto line = cellsAt(doc, count.page, count.cell->top);
            ASSERT_FALSE(line.empty());
            const reportdoc::Page& page = doc.pages()[static_cast<std::size_t>(count.page - 1)];
            // displayText gets the page along with the cell, because a cell without a font takes
            // the page's face. Comparing the result, not the stored text, checks the letter that a
            // reader sees.
            EXPECT_EQ(reportdoc::displayText(*line.front(), page), QString::fromUtf16(c.numbers[i]));
        }
    }
    // Numbers in digits keep the page's face.
    const Document doc = reportdoc::frxDeca();
    // After the eight lettered rows the index runs 8 ahead of the printed number, so 280 is
    // printed in row 288.
    const auto printed280 = locate(doc, reportdoc::frxDecaCells().count(288, 4));
    ASSERT_NE(printed280.cell, nullptr);
    // An empty font means the cell sets none itself.
    EXPECT_EQ(cellsAt(doc, printed280.page, printed280.cell->top).front()->font, std::nullopt);
}

} // namespace
