/*
 * Feeds small table texts to ParsedGroupTable and checks the outcome. One well-formed text is read
 * back cell by cell, term by term and chapter by chapter; a list of broken texts must each make
 * the constructor throw a std::logic_error that names the line. Most broken texts are put together
 * from Header, row lines and a chapter line, and the expected line numbers follow from that
 * layout.
 */
#include "reports/morbidity/parsedgrouptable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace reports::morbidity;

namespace {

constexpr std::string_view Header = "clearing 5\ntotal \"Vkupno\" \"A00 - Z99\"\n";

std::string withRows(std::string_view rows,
                     std::string_view chapters = "chapter \"1\" rows 1-2 caption \"C\" numeral \"I\" span \"S\"\n") {
    return std::string(Header) + std::string(rows) + std::string(chapters);
}

} // namespace

TEST(ParsedGroupTable, ReadsCellsTermsAndChapters) {
    const std::string text =
        "# a comment: it's skipped, whatever it holds\n"
        "\n"
        "clearing 4\n"
        "total \"Vkupno (1 - 3)\" \"A00 - Z99\"\n"
        "row 1 \"1\" | \"Q\" + \"-treska \" | \"A20-A21,\" / \"A31 \" | A01, A07-A09, B02 (\"0+\", \"\")\n"
        "chapter \"1\" rows 1-1 caption \"SUBTOTAL - GLAVA \" numeral \" I\" span \"A00 - B99\"\n"
        "row 2 \"a)\" | arial \"x\" / \"\" // \"y\" + times \"z\" | mac \"(bez \" + \"D55.0)\" | Z72 (\"9\")\n"
        "row 3 \"3\" | \"[igeloza {~`@|}\" | \"L50(\" | C10-C11 (\"1\")\n"
        "chapter \"011\" rows 2-3 caption \"C\" numeral \"XI\" span \"K\"\n";
    const ParsedGroupTable parsed(text);
    const DiagnosisGroupTable& table = parsed.table();

    EXPECT_EQ(table.clearingBound, 4);
    EXPECT_EQ(table.totalLabel, "Vkupno (1 - 3)");
    EXPECT_EQ(table.totalCodeLabel, "A00 - Z99");
    ASSERT_EQ(table.rows.size(), 3u);

    const GroupRow& first = table.row(1);
    EXPECT_EQ(first.number, "1");
    ASSERT_EQ(first.label.size(), 2u);
    EXPECT_EQ(first.label[0].text, "Q");
    EXPECT_EQ(first.label[1].text, "-treska ");
    EXPECT_EQ(first.label[1].face, Typeface::MacCSwiss);
    ASSERT_EQ(first.codeLabel.size(), 1u);
    // A "/" joins two texts into one piece with a line break between them, hence the size of 1,
    // while "+" starts a new piece.
    EXPECT_EQ(first.codeLabel[0].text, "A20-A21,\nA31 ");
    EXPECT_EQ(first.codeLabel[0].face, Typeface::TimesNewRoman);
    // Flattens each term for comparison. The bar after a subdivision makes an empty one visible:
    // "B02.|" is B02 with the subdivision missing, while "A01" accepts any.
    std::vector<std::string> terms;
    for (const DiagnosisTerm& term : first.terms)
        terms.push_back(std::string(term.category) +
                        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary.
                        (term.anySubdivision ? "" : std::string(".").append(term.subdivision) + "|"));
    // The run A07-A09 becomes three terms and B02 one for each subdivision, in the order written:
    // 1 + 3 + 2 = 6.
    EXPECT_EQ(terms, (std::vector<std::string>{"A01", "A07", "A08", "A09", "B02.0+|", "B02.|"}));

    const GroupRow& second = table.row(2);
    EXPECT_EQ(second.number, "a)");
    ASSERT_EQ(second.label.size(), 3u);
    EXPECT_EQ(second.label[0].text, "x\n");
    EXPECT_EQ(second.label[0].face, Typeface::Arial);
    EXPECT_FALSE(second.label[0].below);
    EXPECT_EQ(second.label[1].text, "y");
    EXPECT_TRUE(second.label[1].below);
    EXPECT_EQ(second.label[2].face, Typeface::TimesNewRoman);
    // One "//" puts "z" below as well as "y": the pieces after it stay in the lower band.
    EXPECT_TRUE(second.label[2].below);
    ASSERT_EQ(second.codeLabel.size(), 2u);
    EXPECT_EQ(second.codeLabel[0].face, Typeface::MacCSwiss);
    // The "mac" before the first piece holds for that piece alone; the next falls back to Times
    // New Roman, the default in a code label.
    EXPECT_EQ(second.codeLabel[1].face, Typeface::TimesNewRoman);

    // Inside quotes a '|' is text and does not end the field.
    EXPECT_EQ(table.row(3).label[0].text, "[igeloza {~`@|}");
    EXPECT_EQ(table.row(3).codeLabel[0].text, "L50(");
    ASSERT_EQ(table.row(3).terms.size(), 2u);
    EXPECT_EQ(table.row(3).terms[1].category, "C11");

    ASSERT_EQ(table.chapters.size(), 2u);
    EXPECT_EQ(table.chapters[0].caption, "SUBTOTAL - GLAVA ");
    EXPECT_EQ(table.chapters[0].numeral, " I");
    EXPECT_EQ(table.chapters[1].tag, "011");
    EXPECT_EQ(table.chapters[1].first, 2);
    EXPECT_EQ(table.chapters[1].last, 3);
}

// A slip in a table's text must stop the program at the first use of the table, with the line,
// never drop a row or a term quietly.
TEST(ParsedGroupTable, RejectsMalformedTextNamingTheLine) {
    struct Case {
        std::string name;
        std::string text;
        std::string line;
    };
    const std::string row1 = "row 1 \"1\" | \"L\" | \"C\" | A01\n";
    const std::string row2 = "row 2 \"2\" | \"L\" | \"C\" | A02\n";
    const std::vector<Case> cases = {
        {"unknown statement", withRows(row1 + "rows 2 \"2\" | \"L\" | \"C\" | A02\n"), "line 4:"},
        {"row out of order", withRows(row1 + "row 3 \"3\" | \"L\" | \"C\" | A02\n"), "line 4:"},
        {"run going down", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A09-A07\n"), "line 4:"},
        {"run across letters", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A98-B01\n"), "line 4:"},
        {"lower-case code", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | a02\n"), "line 4:"},
        {"code with a dot", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A18.0\n"), "line 4:"},
        {"unquoted subdivision", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A18 (0)\n"), "line 4:"},
        {"long subdivision", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A18 (\"0+0\")\n"), "line 4:"},
        {"code twice in a row", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A01-A03, A02\n"), "line 4:"},
        {"no terms", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" |\n"), "line 4:"},
        {"unknown typeface", withRows(row1 + "row 2 \"2\" | courier \"L\" | \"C\" | A02\n"), "line 4:"},
        {"unterminated text", withRows(row1 + "row 2 \"2\" | \"L | \"C\" | A02\n"), "line 4:"},
        {"two bands below", withRows(row1 + "row 2 \"2\" | \"L\" // \"M\" // \"N\" | \"C\" | A02\n"), "line 4:"},
        {"trailing tokens", withRows(row1 + "row 2 \"2\" | \"L\" | \"C\" | A02 A03\n"), "line 4:"},
        {"chapter missing a row",
         withRows(row1 + row2, "chapter \"1\" rows 1-1 caption \"C\" numeral \"I\" span \"S\"\n"), "line 5:"},
        {"chapter beyond the rows",
         withRows(row1 + row2, "chapter \"1\" rows 1-3 caption \"C\" numeral \"I\" span \"S\"\n"), "line 5:"},
        {"rows after the last chapter",
         withRows(row1, "chapter \"1\" rows 1-1 caption \"C\" numeral \"I\" span \"S\"\n" + row2), "line 5:"},
        {"no clearing bound",
         "total \"V\" \"A\"\n" + row1 + "chapter \"1\" rows 1-1 caption \"C\" numeral \"I\" span \"S\"\n", "line 3:"},
        {"clearing bound below the rows",
         "clearing 1\ntotal \"V\" \"A\"\n" + row1 + row2 +
             "chapter \"1\" rows 1-2 caption \"C\" numeral \"I\" span \"S\"\n",
         "line 5:"},
        {"no rows", std::string(Header), "line 2:"},
    };
    for (const Case& c : cases) {
        try {
            const ParsedGroupTable parsed(c.text);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << c.name << ": " << error.what();
        }
    }
}
