/*
 * Checks the three diagnosis-group tables against expectations written out here. forms() pairs
 * each table with its sizes, row numbering and chapters, and the tests either loop over that list
 * or pick one entry by name through form(). Which rows a diagnosis counts in is asked through
 * naiveRows(), a plain scan of the terms, while cell texts are compared in the one-line notation
 * that describe() produces. The form names also key the lookup maps inside the tests, so a name
 * has to be spelled alike in both places.
 */
#include "reports/morbidity/diagnosisgrouptable.h"

#include "tests/morbidity/naivescan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace reports::morbidity;
using morbiditytest::naiveRows;

namespace {

// Rows first to last, both ends included. The ranges in forms() follow on from one another without
// a gap, as in 1-59 and then 60-98, so moving one boundary means changing two entries. The texts
// are compared exactly: " I" with its leading blank and "I" are different numerals.
struct ExpectedChapter {
    int first;
    int last;
    std::string_view tag;
    std::string_view numeral;
    std::string_view codeSpan;
};

struct Form {
    std::string_view name;
    const DiagnosisGroupTable& table;
    int rows;
    int clearingBound;
    // The upper number is the row count less the rows that print a letter: 308 - 8 = 300, 318 - 8
    // = 310, 244 - 8 = 236.
    std::string_view totalLabel;
    int lastPlainNumber; // rows up to here print their index
    std::vector<std::string_view>
        externalCauses; // the next rows; after them the numbers go on from lastPlainNumber + 1
    std::vector<ExpectedChapter> chapters;
};

const std::vector<Form>& forms() {
    // Built at the first call and kept until the program ends, so the references that form()
    // returns stay valid and each test sees the same entries.
    static const std::vector<Form> all = {
        {"general medicine",
         generalMedicineTable(),
         308,
         310,
         "Vkupno (1 - 300)",
         271,
         {"a", "b", "v", "g", "d", "|", "e", "`"},
         {{1, 59, "1", " I", "A00 - B99"},         {60, 98, "2", " II", "C00 - D48"},
          {99, 102, "3", " III", "D50 - D89"},     {103, 113, "4", " IV", "E00 - E90"},
          {114, 121, "5", "V", "F00 - F99"},       {122, 131, "6", " VI", "G00 - G99"},
          {132, 141, "7", " VII", "H00 - H59"},    {142, 144, "8", " VIII", "H65 - H95"},
          {145, 166, "9", " IX", "I00 - I99"},     {167, 182, "10", "X", "J00 - J99"},
          {183, 202, "011", "XI", "K00 - K93"},    {203, 207, "012", "XII", "L00 - L99"},
          {208, 219, "013", "XIII", "M00 - M99"},  {220, 234, "014", "XIV", "N00 - N99"},
          {235, 239, "015", "XV", "O00 - O99"},    {240, 247, "016", "XVII", "Q00 - Q99"},
          {248, 251, "017", "XVIII", "R00 - R99"}, {252, 271, "018", "XIX", "S00 - T98"},
          {272, 279, "019", "XX", "V01 - Y98"},    {280, 308, "020", "XXI", "Z00 - Z99"}}},
        {"school children and youth",
         schoolTable(),
         318,
         330,
         "Vkupno (1 - 310)",
         296,
         {"a)", "b)", "v)", "g)", "d)", "|)", "e)", "`)"},
         // The F chapter's subtotal row prints "IV" like the E chapter's.
         {{1, 72, "1", "I", "A00 - B99"},          {73, 111, "2", "II", "C00 - D48"},
          {112, 118, "3", "III", "D50 - D89"},     {119, 134, "4", "IV", "E00 - E90"},
          {135, 142, "5", "IV", "F00 - F99"},      {143, 150, "6", "VI", "G00 - G99"},
          {151, 158, "7", "VII", "H00 - H59"},     {159, 162, "8", "VIII", "H65-H95"},
          {163, 184, "9", "IX", "I00 - I99"},      {185, 198, "10", "X", "J00 - J99"},
          {199, 216, "011", "XI", "K00 - K93"},    {217, 222, "012", "XII", "L00 - L99"},
          {223, 236, "013", "XIII", "M00 - M99"},  {237, 258, "014", "XIV", "N00 - N99"},
          {259, 262, "015", "XV", "O00 - O99"},    {263, 273, "017", "XVII", "Q00 - Q98"},
          {274, 276, "018", "XVIII", "R01 - R99"}, {277, 296, "019", "XIX", "S00 - T98"},
          {297, 304, "020", "XX", "V00 - Y99"},    {305, 318, "021", "XXI", "Z00 - Z99"}}},
        {"children",
         childrenTable(),
         244,
         330,
         "Vkupno (1 - 236)",
         227,
         {"a)", "b)", "v)", "g)", "d)", "|)", "e)", "`)"},
         // No chapter XV here, so no tag "015"; trailing blanks in two code spans are the form's.
         {{1, 72, "1", " I", "A00 - B99"},       {73, 78, "2", " II", "C00-D48"},
          {79, 85, "3", " III", "D50-D89"},      {86, 102, "4", " IV", "E00-E90"},
          {103, 105, "5", " V", "F00-F99"},      {106, 108, "6", " VI", "G00-G99"},
          {109, 114, "7", " VII", "H00-H59"},    {115, 117, "8", " VIII", "H60-E95"},
          {118, 124, "9", " IX", "I00-I99"},     {125, 138, "10", " X", "J00 - J99"},
          {139, 151, "011", " XI", "K00-K93"},   {152, 157, "012", "XII", "L00-L99"},
          {158, 169, "013", "XIII", "M00-M99"},  {170, 180, "014", "XIV", "N00-N99"},
          {181, 189, "016", " XVI", "P00-P96"},  {190, 204, "017", " XVII", "Q00-Q99"},
          {205, 207, "018", "XVIII", "R00-R99"}, {208, 227, "019", " XIX", "S00-T98 "},
          {228, 235, "020", " XX", "V01-Y98 "},  {236, 244, "021", " XXI", "Z00-Z99"}}},
    };
    return all;
}

// Takes the exact name. A misspelt one throws, so the test that asked fails instead of going on
// with another form's table.
const Form& form(std::string_view name) {
    for (const Form& f : forms())
        if (f.name == name)
            return f;
    throw std::logic_error("no such form");
}

// A cell as one line for comparing: each piece with its face ("m:" MAC C Swiss, "a:" Arial,
// "t:" Times New Roman), side by side joined by " + ", the pieces below the row's cell after " // ".
std::string describe(std::span<const TextPiece> pieces) {
    std::string out;
    // Holds the flag of the piece before. Only the step from the row's cell to the pieces below
    // writes " // "; a second piece below is joined with " + " again, as in "m:... //
    // m:dehidrogeneza + a:(G6PD)".
    bool below = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out += pieces[i].below && !below ? " // " : " + ";
        below = pieces[i].below;
        out += pieces[i].face == Typeface::MacCSwiss ? "m:" : pieces[i].face == Typeface::Arial ? "a:" : "t:";
        out += pieces[i].text;
    }
    return out;
}

} // namespace

// Walks each table row by row and then chapter by chapter. Sizes are asserted before the loops
// because these index by the expected counts; a failed ASSERT leaves the whole test, so later
// forms are then not looked at.
TEST(DiagnosisGroupTables, RowsChaptersAndPrintedNumbersAreThoseOfEachForm) {
    for (const Form& f : forms()) {
        SCOPED_TRACE(std::string(f.name));
        const DiagnosisGroupTable& table = f.table;
        ASSERT_EQ(static_cast<int>(table.rows.size()), f.rows);
        EXPECT_EQ(table.clearingBound, f.clearingBound);
        EXPECT_EQ(table.totalLabel, f.totalLabel);
        EXPECT_EQ(table.totalCodeLabel, "A00 - Z99");

        for (int index = 1; index <= f.rows; ++index) {
            const GroupRow& row = table.row(index);
            ASSERT_EQ(row.index, index);
            // For general medicine this is 271 + 8 + 1 = 280. Row 272 prints externalCauses[0],
            // which is "a", row 279 prints externalCauses[7], and row 280 takes the count up again
            // with 280 - 8 = 272.
            const int firstAfterCauses = f.lastPlainNumber + static_cast<int>(f.externalCauses.size()) + 1;
            if (index <= f.lastPlainNumber)
                EXPECT_EQ(row.number, std::to_string(index));
            else if (index < firstAfterCauses)
                EXPECT_EQ(row.number, f.externalCauses[static_cast<std::size_t>(index - f.lastPlainNumber - 1)]);
            else
                EXPECT_EQ(row.number, std::to_string(index - static_cast<int>(f.externalCauses.size())));
            EXPECT_FALSE(row.terms.empty()) << "row " << index;
            EXPECT_FALSE(row.label.empty()) << "row " << index;
            EXPECT_FALSE(row.codeLabel.empty()) << "row " << index;
        }

        ASSERT_EQ(table.chapters.size(), f.chapters.size());
        for (std::size_t i = 0; i < f.chapters.size(); ++i) {
            const ChapterRange& got = table.chapters[i];
            const ExpectedChapter& want = f.chapters[i];
            // This trace alone cannot tell the school form's two "IV" chapters apart: one starts
            // at row 119, the other at row 135.
            SCOPED_TRACE("chapter " + std::string(want.numeral));
            EXPECT_EQ(got.first, want.first);
            EXPECT_EQ(got.last, want.last);
            EXPECT_EQ(got.tag, want.tag);
            EXPECT_EQ(got.numeral, want.numeral);
            EXPECT_EQ(got.codeSpan, want.codeSpan);
        }
    }
}

// The forms' own lists of the diagnoses that a visit counts in two rows; nothing else may count
// twice. A listed diagnosis without subdivisions counts twice whatever its subdivision.
TEST(DiagnosisGroupTables, OnlyTheListedDiagnosesCountInTwoRows) {
    struct Twice {
        std::vector<std::string_view> categories;
        // {} and {""} differ: the first stands for whatever subdivisions get probed, the second
        // for a visit whose subdivision is missing. H70 of the school form lists "" beside "1",
        // "2", "8" and "9" for that reason.
        std::vector<std::string_view> subdivisions; // empty: any
        std::vector<int> rows;
    };
    // Spells out a run of categories, both ends included: codes('E', 10, 14) gives E10, E11, E12,
    // E13 and E14. The bounds must lie in 0 to 99, since exactly two digits are written.
    const auto codes = [](char letter, int first, int last) {
        // The returned views point into these strings, so they must outlive the call and must not
        // move. A deque leaves its elements in place when it grows at the end; a vector would
        // relocate them, and short strings usually keep their characters inside the object, so
        // earlier views would dangle.
        static std::deque<std::string> storage;
        std::vector<std::string_view> out;
        for (int n = first; n <= last; ++n) {
            std::string code(1, letter);
            code += static_cast<char>('0' + n / 10);
            code += static_cast<char>('0' + n % 10);
            out.push_back(storage.emplace_back(code));
        }
        return out;
    };
    // Takes a by value and appends to that copy, so calls can be nested as for L60, L62-L68 and
    // L70-L75. Just the views are copied; the characters stay where they were.
    const auto join = [](std::vector<std::string_view> a, const std::vector<std::string_view>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Only combinations that land in two rows belong here. A18 of general medicine is listed with
    // "0+" for rows 9 and 10 but not with "1", which counts in row 10 alone. The order of the
    // entries has no effect, since they end up in a map keyed by category and subdivision; the
    // order of the two rows does, because naiveRows() reports them in table order.
    const std::map<std::string_view, std::vector<Twice>> listed = {
        {"general medicine",
         {{{"A18"}, {"0+"}, {9, 10}},
          {{"A34", "A35"}, {}, {14, 18}},
          {{"A49"}, {"1"}, {17, 18}},
          {{"A78"}, {}, {27, 59}},
          {{"A87"}, {}, {31, 43}},
          {{"A95"}, {}, {32, 33}},
          {{"B26"}, {}, {41, 43}},
          {{"B27"}, {}, {42, 43}},
          {{"C71"}, {}, {84, 85}},
          {{"Z57"}, {"0"}, {298, 308}},
          {{"Z57"}, {"2"}, {299, 308}},
          {{"Z57"}, {"4"}, {300, 308}},
          {{"Z57"}, {"5"}, {301, 308}},
          {{"Z57"}, {"3", "6", "9"}, {302, 308}}}},
        {"school children and youth",
         {{{"A34", "A35"}, {}, {14, 21}},
          {{"A49"}, {"1"}, {20, 21}},
          {{"A78"}, {}, {31, 72}},
          {{"A87"}, {}, {35, 49}},
          {{"A95"}, {}, {36, 37}},
          {{"B35"}, {"0"}, {50, 51}},
          {codes('B', 50, 54), {}, {51, 52}},
          {{"B56"}, {}, {54, 55}},
          {{"D55"}, {"0"}, {113, 116}},
          {codes('E', 10, 14), {"9"}, {122, 123}},
          {codes('F', 20, 29), {}, {136, 137}},
          {{"H70"}, {"", "1", "2", "8", "9"}, {159, 162}},
          {{"H81"}, {"0"}, {160, 162}},
          {join(codes('L', 20, 22), codes('L', 24, 30)), {}, {218, 222}},
          {{"L40"}, {}, {219, 222}},
          {join(join({"L60"}, codes('L', 62, 68)), codes('L', 70, 75)), {}, {221, 222}},
          {{"N97"}, {}, {257, 258}},
          {{"Z61"}, {}, {311, 318}},
          {{"Z70"}, {}, {312, 318}}}},
        {"children",
         {{{"A18"}, {"0+"}, {9, 10}},
          {{"A49"}, {"1"}, {21, 22}},
          {{"A78"}, {}, {30, 72}},
          {{"A87"}, {}, {34, 48}},
          {{"B36"}, {"0"}, {49, 51}},
          {codes('E', 10, 14), {"9"}, {89, 90}},
          {{"E70"}, {"0"}, {99, 102}},
          {{"Z38"}, {}, {240, 244}},
          {{"Z61"}, {}, {243, 244}}}},
    };

    for (const Form& f : forms()) {
        SCOPED_TRACE(std::string(f.name));
        // Per category, the subdivisions that decide anything: those its terms name, the missing
        // one, and one that no term names.
        std::map<std::string_view, std::set<std::string_view>> probes;
        // Collects the categories from the table itself rather than from the list above, so a
        // double count that is not listed is discovered too.
        for (const GroupRow& row : f.table.rows) {
            for (const DiagnosisTerm& term : row.terms) {
                auto& subdivisions = probes[term.category];
                subdivisions.insert("");
                // Stands in for the subdivisions that no term names. naiveRows() compares for
                // equality, so these give the same result and one probe covers them.
                subdivisions.insert("?");
                if (!term.anySubdivision)
                    subdivisions.insert(term.subdivision);
            }
        }
        using Key = std::pair<std::string, std::string>;
        std::map<Key, std::vector<int>> found;
        for (const auto& [category, subdivisions] : probes) {
            for (std::string_view subdivision : subdivisions) {
                std::vector<int> rows = naiveRows(f.table, category, subdivision);
                // Diagnoses with one row or none are left out, as the list names only double
                // counts. One found in three rows is kept and then fails against its expected
                // pair.
                if (rows.size() > 1)
                    found[{std::string(category), std::string(subdivision)}] = rows;
            }
        }
        std::map<Key, std::vector<int>> expected;
        for (const Twice& twice : listed.at(f.name)) {
            for (std::string_view category : twice.categories) {
                // Expands "any" to the very subdivisions probed for that category, so that the
                // keys match those in found. If its terms name no subdivision, A34 yields the keys
                // ("A34", "") and ("A34", "?"), both with rows 14 and 18 for general medicine.
                if (twice.subdivisions.empty()) {
                    for (std::string_view subdivision : probes[category])
                        expected[{std::string(category), std::string(subdivision)}] = twice.rows;
                } else {
                    // Named subdivisions are taken as written. One that no term of the category
                    // names would be expected here but never probed, unless it is "", and the
                    // comparison below would fail.
                    for (std::string_view subdivision : twice.subdivisions)
                        expected[{std::string(category), std::string(subdivision)}] = twice.rows;
                }
            }
        }
        // Checks both directions at once: an unlisted double count shows up only in found, a
        // listed one that was probed but not found shows up only in expected, and a changed row
        // pair differs in its value.
        EXPECT_EQ(found, expected);
    }
}

// What the forms say about single diagnoses, above all where the counted codes differ from the
// printed code label.
TEST(DiagnosisGroupTables, StatedDiagnosesCountInTheirRows) {
    // Each subdivision is tried on its own and must give exactly these rows. Empty rows mean that
    // the diagnosis counts nowhere. Unlike in the list of double counts, an empty subdivisions
    // vector does not mean any: the loop would have nothing to check.
    struct Case {
        std::string_view form;
        std::string_view category;
        std::vector<std::string_view> subdivisions;
        std::vector<int> rows;
    };
    // A sample, not the full range: the missing subdivision, three plain digits and one with a
    // plus sign. It suits categories whose terms ignore the subdivision and categories that no
    // term names.
    const std::vector<std::string_view> anySubdivision = {"", "0", "1", "9", "0+"};
    const std::string_view gm = "general medicine";
    const std::string_view sc = "school children and youth";
    const std::string_view ch = "children";
    // Split categories are pinned from both sides. K59 counts with "3" in row 195 and with "0" in
    // row 196, but with "5" in no row, because a subdivision that the terms do not name matches
    // nothing. The last case asks with an empty category, which no term may match.
    const std::vector<Case> cases = {
        {gm, "A01", anySubdivision, {1}},
        {gm, "A18", {"", "1", "0"}, {10}},
        {gm, "K59", {"3"}, {195}},
        {gm, "K59", {"", "0", "1", "2", "4", "8", "9"}, {196}},
        {gm, "K59", {"5", "6", "7", "0+"}, {}},
        {gm, "L50", {"0"}, {205}},
        {gm, "L50", {"", "1", "9"}, {206}},
        {gm, "L50", {"7"}, {}},
        {gm, "Z01", {"3"}, {280}},
        {gm, "Z01", {"", "0"}, {293}},
        {gm, "Z02", {"1"}, {281}},
        {gm, "Z13", {"1"}, {291}},
        {gm, "Z13", {"6"}, {292}},
        {gm, "Z13", {"", "0"}, {293}},
        {gm, "Z57", {"", "1", "7", "8"}, {308}},
        {gm, "B51", anySubdivision, {45}},
        // Row 18 prints A36-A38 but counts A31-A35; row 59 prints B69-B70 but counts A69-A70.
        {gm, "A36", anySubdivision, {}},
        {gm, "A37", anySubdivision, {}},
        {gm, "A38", anySubdivision, {}},
        {gm, "A33", anySubdivision, {18}},
        {gm, "A31", anySubdivision, {18}},
        {gm, "A69", anySubdivision, {59}},
        {gm, "A70", anySubdivision, {59}},
        {gm, "B69", anySubdivision, {55}},
        {gm, "B70", anySubdivision, {55}},
        {gm, "H52", anySubdivision, {139}},
        {gm, "M99", anySubdivision, {219}},
        {gm, "S07", anySubdivision, {261}},
        {gm, "S18", anySubdivision, {261}},
        {gm, "S28", anySubdivision, {261}},
        {gm, "S62", anySubdivision, {255}},
        {gm, "S63", anySubdivision, {257}},
        {gm, "S67", anySubdivision, {261}},
        {gm, "S60", anySubdivision, {262}},
        {gm, "C89", anySubdivision, {}},
        {gm, "S45", anySubdivision, {}},
        {gm, "X00", anySubdivision, {}},
        {gm, "Z89", anySubdivision, {}},
        {gm, "P07", anySubdivision, {}},
        {gm, "Z12", {""}, {}},
        {gm, "Z72", {"5"}, {}},
        {sc, "A18", {"0+"}, {9}},
        {sc, "A18", {"1+", "2", "8+"}, {10}},
        {sc, "A18", {"", "0", "1"}, {}},
        {sc, "E11", {"2", ""}, {123}},
        {sc, "Z72", {"5", "8", ""}, {}},
        {sc, "Z72", {"0"}, {313}},
        {sc, "Z72", {"3"}, {316}},
        {sc, "Z72", {"4", "9"}, {317}},
        {sc, "H81", {"1", ""}, {162}},
        {sc, "H70", {"0", "5"}, {159}},
        {sc, "G45", anySubdivision, {147}},
        {sc, "G52", anySubdivision, {148}},
        {sc, "G81", anySubdivision, {149}},
        {sc, "G20", anySubdivision, {150}},
        {sc, "C70", anySubdivision, {98}},
        {sc, "C72", anySubdivision, {98}},
        {sc, "C71", anySubdivision, {97}},
        {sc, "V43", anySubdivision, {297}},
        {sc, "Z00", anySubdivision, {305}},
        {sc, "A26", anySubdivision, {21}},
        {sc, "A84", anySubdivision, {34}},
        {sc, "B80", anySubdivision, {64}},
        {sc, "B96", anySubdivision, {72}},
        {sc, "A72", anySubdivision, {}},
        {sc, "B61", anySubdivision, {}},
        {sc, "E42", anySubdivision, {}},
        {sc, "E52", anySubdivision, {}},
        {sc, "E17", anySubdivision, {}},
        {sc, "E81", anySubdivision, {}},
        {sc, "F51", anySubdivision, {142}},
        {sc, "F08", anySubdivision, {}},
        {sc, "H33", anySubdivision, {}},
        {sc, "H56", anySubdivision, {}},
        {sc, "H80", anySubdivision, {}},
        {sc, "H92", anySubdivision, {}},
        {sc, "I90", anySubdivision, {}},
        {sc, "J60", anySubdivision, {}},
        {sc, "J97", anySubdivision, {}},
        {sc, "K88", anySubdivision, {}},
        {sc, "L82", anySubdivision, {}},
        {sc, "L96", anySubdivision, {}},
        {sc, "O17", anySubdivision, {}},
        {sc, "O80", anySubdivision, {}},
        {sc, "S52", anySubdivision, {280}},
        {sc, "T01", anySubdivision, {}},
        {sc, "S45", anySubdivision, {}},
        {sc, "X00", anySubdivision, {}},
        {sc, "E41", anySubdivision, {}},
        {sc, "P05", anySubdivision, {}},
        {sc, "Z58", anySubdivision, {}},
        {sc, "Z89", anySubdivision, {}},
        {ch, "A01", anySubdivision, {1}},
        {ch, "A18", {"0", ""}, {10}},
        {ch, "D55", {"0"}, {80}},
        {ch, "D55", {"", "1", "2", "3", "8", "9"}, {83}},
        {ch, "D55", {"4", "0+"}, {}},
        {ch, "B85", {"0"}, {66}},
        {ch, "B85", {"1"}, {67}},
        {ch, "B85", {"", "2"}, {}},
        {ch, "E11", {"2"}, {90}},
        {ch, "A22", anySubdivision, {11}},
        {ch, "A20", anySubdivision, {22}},
        {ch, "A21", anySubdivision, {22}},
        {ch, "A33", anySubdivision, {14}},
        {ch, "A34", anySubdivision, {15}},
        {ch, "A35", anySubdivision, {15}},
        {ch, "B80", anySubdivision, {64}},
        {ch, "V01", anySubdivision, {228}},
        {ch, "W00", anySubdivision, {229}},
        {ch, "X01", anySubdivision, {229}},
        {ch, "X00", anySubdivision, {}},
        {ch, "O80", anySubdivision, {}},
        {ch, "U07", anySubdivision, {}},
        {ch, "Z58", anySubdivision, {}},
        {ch, "Z72", anySubdivision, {}},
        {ch, "Z89", anySubdivision, {}},
        {ch, "", anySubdivision, {}},
    };
    for (const Case& c : cases) {
        for (std::string_view subdivision : c.subdivisions) {
            // The whole vector is compared, so a diagnosis that turns up in an additional row
            // fails just like one that is missing from its row.
            EXPECT_EQ(naiveRows(form(c.form).table, c.category, subdivision), c.rows)
                << c.form << ": " << c.category << " with subdivision \"" << subdivision << "\"";
        }
    }
}

TEST(DiagnosisGroupTables, SchoolFormHoldsItsTermsOnceEach) {
    // As first written the form lists 2,047 terms (2,078 comparisons, two for a term with a
    // subdivision); five of them repeat a code within its own row (D08 in row 111, F59 in 142,
    // L81 and L90 in 222, O47 in 262), which the table holds once.
    int terms = 0;
    // The difference between the two counts is the number of terms with a subdivision: 2078 - 2047
    // = 31 as first written and 2073 - 2042 = 31 in the table, so the five repeats left out had
    // none.
    int comparisons = 0;
    for (const GroupRow& row : schoolTable().rows) {
        for (const DiagnosisTerm& term : row.terms) {
            ++terms;
            comparisons += term.anySubdivision ? 1 : 2;
        }
    }
    // Both totals are needed: a term that changes from any subdivision to a certain one leaves the
    // first as it is and raises the second by one.
    EXPECT_EQ(terms, 2047 - 5);
    EXPECT_EQ(comparisons, 2078 - 5);
}

TEST(DiagnosisGroupTables, CellsKeepTheirPiecesTypefacesAndBlanks) {
    struct Case {
        std::string_view form;
        int row;
        std::string_view label;
        std::string_view codeLabel;
    };
    // Blanks and odd punctuation belong to the expected text. "a:Parkinson -  + m:ova bolest" has
    // two blanks before the plus sign: one ends the Arial piece, the other belongs to the
    // separator. A tidied-up expectation would no longer match.
    const std::vector<Case> cases = {
        {"general medicine", 27, "a:Q + m:-treska", "t:A78"},
        {"general medicine", 18, "m:Drugi bakteruski bolesti", "t:A20-A21,A24-A28,\nA31-A32,A36-A38,\nA42-A49"},
        {"general medicine", 40, "m:Bolest od virusot na humna\n imunodeficiencija (HIV)", "t:B20-B24"},
        {"general medicine", 66, "m:Maligna neoplazma na  pankreasot", "t:C25"},
        {"general medicine", 98,
         "m:Drugi + a:in situ + m:benigni neoplazmi neoplazmi i\nneoplazmi so nesigurna ili so nepoznata priroda",
         "t:D00-D05,D07-D21,\nD26,D28-D29,\nD31-D32,D34-48"},
        {"general medicine", 123, "a:Parkinson -  + m:ova bolest", "t:G20"},
        {"general medicine", 206, "m:Urtikarija", "t:L50("},
        {"general medicine", 272, "m:Transportni nesre}i po suvozemen pat", "t:V01-V89"},
        {"school children and youth", 10, "m:Druga tuberkoloza", "t:A17-A19 ( + m:bez + t:A18.0+)"},
        {"school children and youth", 31, "a:Q + m: - treska", "t:A78"},
        {"school children and youth", 160, "m:ova bolest", "t:H81.0"},
        {"school children and youth", 188, "m:Influenca ", "t:J10-J11"},
        {"school children and youth", 208, "a:Crohn + m:ova bolest i ulcerativen kolit", "t:K50-K51"},
        {"children", 30, "m:Q -", "t:A78"},
        {"children", 66, "m:Pedikuloza predizvikana so  // a:Pediculus humanus capitis", "t:B85.0"},
        {"children", 67, "m:Pedikuloza predizvikana so  // a:Pedikulus humanus corporis", "t:B85.1"},
        {"children", 80, "m:Anemija poradi deficit na glikoza 6-fosfat // m:dehidrogeneza + a:(G6PD)", "t:D55.0"},
        // The "(bez " cell holds an empty line above its text.
        {"children", 83, "m:Drugi anemii", "t:D51-D55,D58-D64 // m:\n(bez  + t:D55.0)"},
        {"children", 86, "m:Tireoidni zaboluvawa povrzani so deficit na jod ", "t:E00-E02"},
        {"children", 90, "m:Dijabetis mielitus so komplikacii  ", "t:E10 -,E11- ,E12 -,\nE13 -,E14 "},
        {"children", 117, "m:Drugi bolesti na uvoto i na mastoidnot izrastok", "t:E03-E04, E06-E07"},
        {"children", 242, "m:Deca vo kontakt so zdravstvenite slu`bi za specifi~ni proceduri i zdravstvena za{tita",
         "t:Z40-Z48,Z50-Z54   "},
    };
    for (const Case& c : cases) {
        const GroupRow& row = form(c.form).table.row(c.row);
        EXPECT_EQ(describe(row.label), c.label) << c.form << " row " << c.row;
        EXPECT_EQ(describe(row.codeLabel), c.codeLabel) << c.form << " row " << c.row;
    }
}

// Apart from the rows above: the general-medicine form sets exactly these label pieces in Arial;
// the school form sets the first of two label pieces in a Latin face; the children's form has
// pieces below a row's cell only in rows 66, 67, 80 and 83. Every other label is one MAC C Swiss
// cell and every other code label one Times New Roman cell, all in 8-bit text.
TEST(DiagnosisGroupTables, OnlyTheKnownCellsAreSplitOrInAnotherTypeface) {
    const std::set<std::string_view> gmArial = {
        "Q", "Hodkin-", "He-Hodkin-", "in situ", "Parkinson - ", "Alzheimer - ", "Crohn-"};
    // Rows whose label is exempt from the one-piece rule. The children's three get no check of
    // piece count or typeface in this test; the test before compares rows 66, 67 and 80 in full.
    const std::map<std::string_view, std::set<int>> splitLabels = {
        {"general medicine", {27, 87, 88, 91, 98, 123, 124, 192}},
        {"school children and youth", {31, 100, 101, 208}},
        {"children", {66, 67, 80}},
    };
    // A form without split code labels still needs its empty entry, because at() throws for a
    // missing key. School row 10 and children's row 83 are compared in full in the test before.
    const std::map<std::string_view, std::set<int>> splitCodeLabels = {
        {"general medicine", {}},
        {"school children and youth", {10}},
        {"children", {83}},
    };
    for (const Form& f : forms()) {
        SCOPED_TRACE(std::string(f.name));
        for (const GroupRow& row : f.table.rows) {
            for (std::span<const TextPiece> cell : {row.label, row.codeLabel}) {
                for (const TextPiece& piece : cell) {
                    // Passes line breaks and printable ASCII up to '~' (0x7e), which labels such
                    // as "specifi~ni" need. A byte from 0x80 up fails whether char is signed or
                    // not: it is either negative or above 0x7e.
                    for (char c : piece.text)
                        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7e)) << "row " << row.index;
                }
            }
            if (splitLabels.at(f.name).count(row.index) == 0) {
                ASSERT_EQ(row.label.size(), 1u) << "row " << row.index;
                EXPECT_EQ(row.label[0].face, Typeface::MacCSwiss) << "row " << row.index;
            } else if (f.name == "general medicine") {
                // Works both ways: a listed text must be Arial, and any other text in these rows
                // must not be.
                for (const TextPiece& piece : row.label)
                    EXPECT_EQ(piece.face == Typeface::Arial, gmArial.count(piece.text) == 1) << "row " << row.index;
            } else if (f.name == "school children and youth") {
                // The order matters: the Latin piece comes first, as "Crohn" does before "ova
                // bolest i ulcerativen kolit" in row 208.
                ASSERT_EQ(row.label.size(), 2u) << "row " << row.index;
                EXPECT_EQ(row.label[0].face, Typeface::Arial) << "row " << row.index;
                EXPECT_EQ(row.label[1].face, Typeface::MacCSwiss) << "row " << row.index;
            }
            if (splitCodeLabels.at(f.name).count(row.index) == 0) {
                ASSERT_EQ(row.codeLabel.size(), 1u) << "row " << row.index;
                EXPECT_EQ(row.codeLabel[0].face, Typeface::TimesNewRoman) << "row " << row.index;
            }
            // Looks at both cells, as row 83 of the children's form has its lower pieces in the
            // code label and rows 66, 67 and 80 have theirs in the label.
            const bool hasBelow =
                std::any_of(row.label.begin(), row.label.end(), [](auto& p) { return p.below; }) ||
                std::any_of(row.codeLabel.begin(), row.codeLabel.end(), [](auto& p) { return p.below; });
            const bool expectBelow =
                f.name == "children" && (row.index == 66 || row.index == 67 || row.index == 80 || row.index == 83);
            EXPECT_EQ(hasBelow, expectBelow) << "row " << row.index;
        }
    }
}

TEST(DiagnosisGroupTables, SubtotalCaptionsAreTheFormsTexts) {
    for (const Form& f : forms()) {
        for (const ChapterRange& chapter : f.table.chapters) {
            // The children's form stores the caption with a trailing blank in chapters III and XI.
            const bool trailingBlank = f.name == "children" && (chapter.numeral == " III" || chapter.numeral == " XI");
            // The numerals tested above include the leading blank that the children's form stores.
            // A trailing blank in a further chapter fails the same way as one missing from III or
            // XI.
            EXPECT_EQ(chapter.caption, trailingBlank ? "SUBTOTAL - GLAVA " : "SUBTOTAL - GLAVA")
                << f.name << " chapter " << chapter.numeral;
        }
    }
}
