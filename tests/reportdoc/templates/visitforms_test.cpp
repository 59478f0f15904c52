/*
 * Checks the three visit forms against the lists of cells that a run fills in, and against sample
 * texts and positions. The Forms table ties a form's name to the function that builds it and the
 * one that lists its written cells; tests build the document from there and look cells up by name
 * with findCell. The cell pointers are used only while the local document they came from is alive.
 * A name that is not found stops the test through ASSERT before the pointer is read.
 */
#include "formsupport.h"

#include "reportdoc/templates/templates.h"
#include "reportdoc/templates/visitcells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using formtest::locate;
using formtest::Tolerance;
using reportdoc::Cell;
using reportdoc::Document;

// Plain function pointers, so a row can name the library's functions directly. The document is
// built anew on each call of make, and the tests change nothing the others could see.
struct VisitForm {
    const char* name;
    Document (*make)();
    std::span<const std::string_view> (*written)();
};

const VisitForm Forms[] = {
    {"frxPosetaOrdinacija", reportdoc::frxPosetaOrdinacija, reportdoc::frxPosetaOrdinacijaWrittenCells},
    {"frxPosetaMladina", reportdoc::frxPosetaMladina, reportdoc::frxPosetaMladinaWrittenCells},
    {"frxPosetaDeca", reportdoc::frxPosetaDeca, reportdoc::frxPosetaDecaWrittenCells},
};

// Template texts of the cells a run writes: the institution cells hold their captions, the
// remaining-category cells of the general form a "0", everything else is empty.
TEST(VisitForms, EveryCellARunWritesIsOnTheForm) {
    const std::set<std::string> captions = {"naziv", "adresa", "mesto", "danocenbroj", "zirosmetka", "deponent"};
    // These names mean "0" only on frxPosetaOrdinacija. If another form writes a cell of the same
    // name, that cell must be empty in the template.
    const std::set<std::string> zeros = {"memo36", "memo38", "memo39"};
    for (const VisitForm& f : Forms) {
        SCOPED_TRACE(f.name);
        const Document doc = f.make();
        std::set<std::string> seen;
        for (std::string_view name : f.written()) {
            // insert reports false in second when the name is already in the set, so a name listed
            // twice fails here.
            EXPECT_TRUE(seen.insert(std::string(name)).second) << name << " written twice";
            const Cell* cell = doc.findCell(name);
            ASSERT_NE(cell, nullptr) << name;
            if (captions.count(std::string(name)))
                EXPECT_FALSE(cell->text.empty()) << name;
            else if (std::string(f.name) == "frxPosetaOrdinacija" && zeros.count(std::string(name)))
                EXPECT_EQ(cell->text, "0") << name;
            else
                EXPECT_EQ(cell->text, "") << name;
        }
    }
}

TEST(VisitForms, CountCellsStandOnTheirRowAndNeverOverlap) {
    for (const VisitForm& f : Forms) {
        SCOPED_TRACE(f.name);
        const Document doc = f.make();
        // Holds pointers into doc beside the names from the written list, so doc has to stay alive
        // and unchanged until the pair comparison below is done.
        std::vector<std::pair<std::string_view, const Cell*>> counts;
        for (std::string_view name : f.written()) {
            const Cell* cell = doc.findCell(name);
            ASSERT_NE(cell, nullptr);
            if (cell->frame.left) // the framed table cells, not the header lines
                counts.emplace_back(name, cell);
        }
        // Without this a form whose written cells all lack a left border would pass with nothing
        // compared.
        ASSERT_FALSE(counts.empty());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto& [name, a] = counts[i];
            EXPECT_EQ(a->halign, reportdoc::HAlign::Center) << name;
            EXPECT_EQ(a->valign, reportdoc::VAlign::Center) << name;
            // Each count row begins with its place: "GRAD", "SELO" or the total "VKUPNO" (the
            // form's lines wander by a tenth of a unit here and there).
            const Cell* place = nullptr;
            // Finds the leftmost cell whose top lies within 0.5 of the count's own top. The count
            // cell itself satisfies that, so place stays null only when the count is not on the
            // first page.
            for (const Cell& c : doc.pages().front().cells)
                if (std::abs(c.top - a->top) < 0.5 && (!place || c.left < place->left))
                    place = &c;
            ASSERT_NE(place, nullptr);
            // The ending of the name decides which caption the row must open with. Names starting
            // with "memo" say nothing about their row and are left out of the last check, though
            // their alignment and overlap are still tested.
            if (name.ends_with("_grad")) {
                EXPECT_EQ(place->text, "GRAD") << name;
            } else if (name.ends_with("_selo")) {
                EXPECT_EQ(place->text, "SELO") << name;
            } else if (!name.starts_with("memo")) {
                EXPECT_EQ(place->text, "VKUPNO") << name;
            }
            // Neighbours may share a tenth of a unit, as the form places them.
            constexpr double Shared = 0.15;
            // Starting at i + 1 compares each pair once and never a cell with itself.
            for (std::size_t j = i + 1; j < counts.size(); ++j) {
                const Cell& b = *counts[j].second;
                // Two boxes are apart when one lies wholly to the left, right, above or below the
                // other; one of the four is enough. With Shared at 0.15, a cell from 90.7 to 196.5
                // and a neighbour starting at 196.4 pass, since 196.5 <= 196.55.
                const bool apart = a->left + a->width <= b.left + Shared || b.left + b.width <= a->left + Shared ||
                                   a->top + a->height <= b.top + Shared || b.top + b.height <= a->top + Shared;
                EXPECT_TRUE(apart) << name << " and " << counts[j].first;
            }
        }
    }
}

struct TextCase {
    const char* form;
    const char* cell;
    const char* text;
};

// Texts are compared exactly as stored, so trailing blanks and line breaks count: "Deponent: "
// without its last blank would fail. Characters such as { and ~ belong to the stored text and are
// not converted.
TEST(VisitForms, TemplateTextsAsPrinted) {
    const TextCase cases[] = {
        {"frxPosetaOrdinacija", "title", "Izve{taj za poseta na ordinacija za op{ta medicina"},
        {"frxPosetaOrdinacija", "Memo37", "POSETI OD KOLONA 5 SPREMA KATEG. KORISIK NA ZDRAV. ZA[TITA"},
        {"frxPosetaOrdinacija", "Memo52", "0"}, // military insured: never counted
        {"frxPosetaOrdinacija", "Memo35", "0"},
        {"frxPosetaOrdinacija", "ff", ""},
        {"frxPosetaOrdinacija", "naziv", "Naziv na zdravstvenata ustanova: "},
        {"frxPosetaOrdinacija", "zirosmetka", "@iro smetka:"},
        {"frxPosetaMladina", "title", "Izve{taj za poseta na ordinacija za\nu~ili{ni deca i mladina"},
        {"frxPosetaMladina", "Memo31", ">25"},
        {"frxPosetaMladina", "Memo32", "7"}, // the column number "7" stands twice
        {"frxPosetaMladina", "Memo24", "OD\nLEKAROT"},
        {"frxPosetaMladina", "ostanati_selo", ""},
        {"frxPosetaDeca", "title", "Izve{taj za poseta na ordinacija za deca "},
        {"frxPosetaDeca", "Memo23", "KU]NI POSETI"},
        {"frxPosetaDeca", "Memo2", "Datum od :"},
        {"frxPosetaDeca", "deponent", "Deponent: "},
    };
    for (const TextCase& c : cases) {
        // A case runs only for the row of Forms with the same name, so the form has to be spelled
        // in both tables alike.
        for (const VisitForm& f : Forms)
            if (std::string(f.name) == c.form) {
                const Document doc = f.make();
                const Cell* cell = doc.findCell(c.cell);
                ASSERT_NE(cell, nullptr) << c.form << " " << c.cell;
                EXPECT_EQ(cell->text, c.text) << c.form << " " << c.cell;
            }
    }
}

// The table cells listed here belong to the title band too, even Memo39, whose top is at 604.7; a
// cell outside the band does not fit this list.
TEST(VisitForms, CellsAtTheirPlacesInTheTitleBand) {
    struct Place {
        const char* form;
        const char* cell;
        double left, top, width, height;
        // A height other than 0 demands a font set on the cell itself. Memo15 states -13, the same
        // height as the page's face, and still must carry its own font, so it cannot be listed as
        // 0.
        int fontHeight; // 0: the page's face
        bool bold;
        reportdoc::Frame frame;
    };
    const reportdoc::Frame all{true, true, true, true};
    const Place places[] = {
        {"frxPosetaOrdinacija", "title", 138, 170.1, 771, 75.6, -27, true, {}},
        {"frxPosetaOrdinacija", "datumod", 90.7, 132.3, 105.8, 18.9, -16, true, {}},
        {"frxPosetaOrdinacija", "Memo23", 623.1, 417, 95, 74.4, 0, false, all},
        {"frxPosetaOrdinacija", "Memo39", 907.1, 604.7, 113.4, 37.8, 0, false, all},
        {"frxPosetaMladina", "Memo33", 604.7, 472.4, 52.9, 37.8, 0, false, all},
        {"frxPosetaMladina", "Memo15", 952.4, 0, 94.5, 18.9, -13, false, {}},
        {"frxPosetaDeca", "Memo7", 113.4, 396.9, 113.4, 37.8, 0, false, {true, true, false, true}},
        {"frxPosetaDeca", "do6", 472.4, 548, 56.7, 37.8, 0, false, all},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.form) + " " + p.cell);
        for (const VisitForm& f : Forms) {
            if (std::string(f.name) != p.form)
                continue;
            const Document doc = f.make();
            const Cell* cell = doc.findCell(p.cell);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->inTitleBand);
            // Positions and sizes are stated to a tenth of a unit, hence the comparison within
            // Tolerance instead of for equality.
            EXPECT_NEAR(cell->left, p.left, Tolerance);
            EXPECT_NEAR(cell->top, p.top, Tolerance);
            EXPECT_NEAR(cell->width, p.width, Tolerance);
            EXPECT_NEAR(cell->height, p.height, Tolerance);
            EXPECT_EQ(cell->frame, p.frame);
            if (p.fontHeight == 0) {
                EXPECT_FALSE(cell->font.has_value());
            } else {
                // cell->font is optional, and an empty optional is unequal to a Font, so a missing
                // font fails here without a separate check.
                EXPECT_EQ(cell->font, (reportdoc::Font{"MAC C Swiss", p.fontHeight, p.bold}));
            }
        }
    }
}

} // namespace
