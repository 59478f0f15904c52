/*
 * Builds the report forms and checks their page set-up and cell layout. Most tests take a maker
 * from allForms(), build a fresh Document and walk its pages, comparing them with values kept
 * here: the Setups table, the allowance for one overlong page, and the sets of permitted faces and
 * heights. SCOPED_TRACE and streamed messages carry the form, page or cell name, so a failure
 * inside the nested loops can be placed. The tests share no changing state and may run in any
 * order. A form added to allForms() also needs rows in Setups.
 */
#include "formsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

using formtest::allForms;
using reportdoc::Document;
using reportdoc::Page;

// One row describes a run of consecutive pages that share a set-up. Page numbers count from 1 and
// both ends are included, so {4, 13} covers ten pages. A form's rows should not overlap, because
// the pages visited are counted and compared with the size of the document.
struct PageSetup {
    const char* form;
    int firstPage;
    int lastPage;
    double left, right, top, bottom;
    const char* face;
    int height;
};

// Margins in millimetres and the face that cells without their own use.
const PageSetup Setups[] = {
    {"frxDeca", 1, 1, 5, 5, 5, 5, "maC C Swiss", -13},
    {"frxDeca", 2, 2, 5, 5, 5, 5, "Arial", -13},
    {"frxDeca", 3, 3, 5, 5, 5, 5, "MAC C Swiss", -12},
    {"frxDeca", 4, 13, 5, 5, 5, 5, "Arial", -13},
    {"frxMladina", 1, 1, 10, 10, 5, 5, "maC C Swiss", -13},
    {"frxMladina", 2, 2, 10, 12, 5, 5, "Arial", -13},
    {"frxMladina", 3, 3, 10, 12, 5, 5, "MAC C Swiss", -12},
    {"frxMladina", 4, 9, 10, 12, 5, 5, "Arial", -13},
    {"frxMladina", 10, 12, 10, 5, 5, 5, "Arial", -13},
    {"frxMladina", 13, 13, 10, 12, 5, 5, "Arial", -13},
    {"frxDeca1", 1, 1, 10, 12, 5, 5, "maC C Swiss", -13},
    {"frxDeca1", 2, 2, 10, 12, 5, 5, "Arial", -13},
    {"frxDeca1", 3, 3, 10, 12, 5, 5, "MAC C Swiss", -12},
    {"frxDeca1", 4, 9, 10, 12, 5, 5, "Arial", -13},
    {"frxDeca1", 10, 10, 10, 5, 5, 5, "Arial", -16},
    {"frxPosetaOrdinacija", 1, 1, 10, 10, 10, 10, "MAC C Swiss", -13},
    {"frxPosetaMladina", 1, 1, 10, 10, 10, 10, "MAC C Swiss", -13},
    {"frxPosetaDeca", 1, 1, 10, 10, 10, 10, "MAC C Swiss", -13},
};

TEST(FormPages, PageNamesMarginsAndFacesAsTheFormsHaveThem) {
    for (const auto& form : allForms()) {
        SCOPED_TRACE(form.name);
        const Document doc = form.make();
        EXPECT_EQ(doc.name(), form.name);
        // Counts the pages compared through Setups. For frxDeca the four rows give 1 + 1 + 1 + 10
        // = 13, which must equal the number of pages the form builds.
        int covered = 0;
        for (const PageSetup& setup : Setups) {
            if (form.name != setup.form)
                continue;
            for (int p = setup.firstPage; p <= setup.lastPage; ++p) {
                SCOPED_TRACE("Page" + std::to_string(p));
                // Guards the index on the next line. ASSERT leaves the whole test, so a form with
                // too few pages also ends the checks of the forms after it.
                ASSERT_LE(static_cast<std::size_t>(p), doc.pages().size());
                const Page& page = doc.pages()[static_cast<std::size_t>(p - 1)];
                EXPECT_EQ(page.name, "Page" + std::to_string(p));
                EXPECT_EQ(page.marginLeft, setup.left);
                EXPECT_EQ(page.marginRight, setup.right);
                EXPECT_EQ(page.marginTop, setup.top);
                EXPECT_EQ(page.marginBottom, setup.bottom);
                // The extra parentheses keep the commas inside the braces from being read as
                // separators of macro arguments. The face is compared with its case, so "maC C
                // Swiss" and "MAC C Swiss" are different values.
                EXPECT_EQ(page.defaultFont, (reportdoc::Font{setup.face, setup.height, false}));
                ++covered;
            }
        }
        // Catches pages that no row describes, which the loop above would pass over silently. A
        // form absent from Setups has covered at 0 and fails here as well.
        EXPECT_EQ(static_cast<std::size_t>(covered), doc.pages().size()) << "pages without a stated set-up";
    }
}

// Cell positions are measured from the top-left corner of the printable area, not of the sheet,
// which is why 0 is the lower limit and the margins do not appear in the sums.
TEST(FormPages, EveryCellLiesInsideThePrintableArea) {
    // Row heights of 18.90 for 5 mm add up to a few hundredths over a full page.
    constexpr double Slack = 0.2;
    // The school form's page 11 holds rows of 201 mm: its last row ends 1 mm inside the bottom
    // margin, well above the paper's edge.
    const struct {
        const char* form;
        const char* page;
        double intoBottomMargin;
    } reaching[] = {{"frxMladina", "Page11", formtest::mm(1)}};
    for (const auto& form : allForms()) {
        const Document doc = form.make();
        for (const Page& page : doc.pages()) {
            const double width = formtest::printableWidth(page);
            // Not const, because the page listed in reaching gets its allowance added before its
            // cells are compared.
            double height = formtest::printableHeight(page);
            for (const auto& r : reaching)
                if (form.name == r.form && page.name == r.page)
                    height += r.intoBottomMargin;
            for (const reportdoc::Cell& cell : page.cells) {
                SCOPED_TRACE(form.name + " " + page.name + " " + cell.name);
                EXPECT_GE(cell.left, 0);
                EXPECT_GE(cell.top, 0);
                EXPECT_GT(cell.width, 0);
                EXPECT_GT(cell.height, 0);
                EXPECT_LE(cell.left + cell.width, width + Slack);
                EXPECT_LE(cell.top + cell.height, height + Slack);
            }
        }
    }
}

TEST(FormPages, TitleBandOnlyOnTheFirstPageAndClearOfThePageCells) {
    for (const auto& form : allForms()) {
        SCOPED_TRACE(form.name);
        const Document doc = form.make();
        // The form must have at least one page, since front() on an empty container is undefined.
        const Page& first = doc.pages().front();
        EXPECT_GT(first.titleBandHeight, 0);
        EXPECT_LE(first.titleBandHeight, formtest::printableHeight(first));
        double bandCells = 0;
        for (const reportdoc::Cell& cell : first.cells) {
            if (cell.inTitleBand) {
                ++bandCells;
                // The band's cells start inside it; none hangs into the table below.
                EXPECT_LT(cell.top, first.titleBandHeight) << cell.name;
            } else {
                // The tolerance is added to the cell's side, so a cell that starts a rounding
                // error above the band's lower edge still counts as standing below it.
                EXPECT_GE(cell.top + formtest::Tolerance, first.titleBandHeight) << cell.name;
            }
        }
        EXPECT_GT(bandCells, 0);
        for (std::size_t p = 1; p < doc.pages().size(); ++p) {
            EXPECT_EQ(doc.pages()[p].titleBandHeight, 0);
            for (const reportdoc::Cell& cell : doc.pages()[p].cells)
                EXPECT_FALSE(cell.inTitleBand) << cell.name;
        }
    }
}

// The set is made anew for each form but kept across its pages: "Memo5" on page 1 and "memo5" on
// page 9 of one form collide, while two forms may use the same name.
TEST(FormPages, EveryCellHasANameUniqueRegardlessOfCase) {
    for (const auto& form : allForms()) {
        SCOPED_TRACE(form.name);
        const Document doc = form.make();
        std::set<std::string> seen;
        for (const Page& page : doc.pages())
            for (const reportdoc::Cell& cell : page.cells) {
                ASSERT_FALSE(cell.name.empty()) << "unnamed cell on " << page.name;
                std::string lower = cell.name;
                // The lambda takes unsigned char because std::tolower is undefined for negative
                // values, which a plain char may hold for bytes above 127. The copy is lowered, so
                // messages still show the name as written.
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                EXPECT_TRUE(seen.insert(lower).second) << cell.name << " twice";
            }
    }
}

// Looks only at cells with a font of their own; the others take the page's default, which is
// compared through Setups. Bold is not restricted here.
TEST(FormPages, FacesAndHeightsAreThoseTheFormsUse) {
    const std::set<std::string> faces = {"MAC C Swiss", "maC C Swiss", "Arial", "Times New Roman", "MAC C Times"};
    const std::set<int> heights = {-12, -13, -15, -16, -27};
    for (const auto& form : allForms()) {
        const Document doc = form.make();
        for (const Page& page : doc.pages())
            for (const reportdoc::Cell& cell : page.cells)
                if (cell.font) {
                    EXPECT_TRUE(faces.count(cell.font->face))
                        << form.name << " " << cell.name << " " << cell.font->face;
                    EXPECT_TRUE(heights.count(cell.font->height)) << form.name << " " << cell.name;
                }
    }
}

} // namespace
