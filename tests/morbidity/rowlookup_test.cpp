/*
 * Checks that a RowLookup built from a diagnosis table answers a category and subdivision with the
 * same row numbers as a plain scan of the table's terms. The real tables are compared with
 * naiveRows over a large grid of codes. Small hand-made tables pin the order of rows, duplicate
 * terms, the missing subdivision and the terms the constructor refuses. A lookup is built once
 * from a table and then queried, mostly through lookedUp.
 */
#include "reports/morbidity/rowlookup.h"

#include "tests/morbidity/naivescan.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace reports::morbidity;
using morbiditytest::naiveRows;

namespace {

// Copies the returned range into a vector, so that it compares by value with an expected list and
// prints when the two differ.
std::vector<int> lookedUp(const RowLookup& lookup, std::string_view category, std::string_view subdivision) {
    const RowLookup::Rows rows = lookup.rows(category, subdivision);
    return {rows.begin(), rows.end()};
}

// A hand-made table: one term per entry of `terms`, rows numbered from 1.
struct SmallTable {
    explicit SmallTable(std::vector<std::vector<DiagnosisTerm>> rowTerms) : terms(std::move(rowTerms)) {
        // Reads the member `terms`, because the parameter has already been moved from.
        for (std::size_t i = 0; i < terms.size(); ++i)
            rows.push_back({static_cast<int>(i) + 1, "", {}, {}, terms[i]});
        // Assigned after the loop, when the last row has been added.
        table.rows = rows;
        // Rows run from 1 to rows.size(), so the size is also the highest row number.
        table.clearingBound = static_cast<int>(rows.size());
    }
    std::vector<std::vector<DiagnosisTerm>> terms;
    std::vector<GroupRow> rows;
    DiagnosisGroupTable table;
};

DiagnosisTerm any(std::string_view category) {
    return {category, true, {}};
}
// An empty subdivision means the missing one, not any: with("A01", "") is found for A01 without a
// subdivision but not for A01 with "2".
DiagnosisTerm with(std::string_view category, std::string_view subdivision) {
    return {category, false, subdivision};
}

} // namespace

// Every code a letter and two digits can make, named by the table or not, against every
// subdivision the table names, the missing one and some that no table has.
TEST(RowLookup, GivesTheRowsOfAFullScanOfEveryTerm) {
    // The NUL entry is built by count, since the literal "\0" would become an empty string.
    const std::vector<std::string> odd = {
        "X", "99", "0+ ", " 0", "0 ", "+", "00", "10", "1-", "0+0", "a", std::string(1, '\0'), "\xff", "9+"};
    for (const DiagnosisGroupTable* table : {&generalMedicineTable(), &schoolTable(), &childrenTable()}) {
        const RowLookup lookup(*table);
        // A set, so a subdivision that is both in `odd` and in the table is probed once.
        std::set<std::string> subdivisions(odd.begin(), odd.end());
        subdivisions.insert("");
        for (const GroupRow& row : table->rows)
            for (const DiagnosisTerm& term : row.terms)
                if (!term.anySubdivision)
                    subdivisions.insert(std::string(term.subdivision));

        int mismatches = 0;
        int counted = 0;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            for (int number = 0; number < 100; ++number) {
                // Both digits are written out, so 7 gives "07" and each category has three
                // characters.
                const std::string category = {letter, static_cast<char>('0' + number / 10),
                                              static_cast<char>('0' + number % 10)};
                for (const std::string& subdivision : subdivisions) {
                    const std::vector<int> expected = naiveRows(*table, category, subdivision);
                    counted += expected.empty() ? 0 : 1;
                    // Each difference raises the count, but just the first ten are printed; the
                    // check after the loops still shows the total.
                    if (lookedUp(lookup, category, subdivision) != expected && ++mismatches <= 10)
                        ADD_FAILURE() << category << " with subdivision \"" << subdivision << "\"";
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(counted, 1000); // the probe reached the table's codes at all
    }
}

TEST(RowLookup, CategoriesThatAreNotExactCodesMatchNothing) {
    const RowLookup lookup(generalMedicineTable());
    // Two real codes must be found first, or the empty results below would prove nothing.
    ASSERT_EQ(lookedUp(lookup, "A01", ""), std::vector<int>{1});
    ASSERT_EQ(lookedUp(lookup, "A18", "0+"), (std::vector<int>{9, 10}));
    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII. "\x80" stands apart from "01"
    // because a hex escape would swallow the digits, and the explicit lengths keep the NUL inside
    // the string.
    const std::vector<std::string> notCodes = {
        "",
        "A",
        "A0",
        "A011",
        "A18.0",
        "A18.",
        "a01",
        "a18",
        " A01",
        "A01 ",
        "A 01",
        "AA1",
        "[01",
        "@01",
        "A0+",
        "\xc3\x80"
        "01",
        std::string("A0\0", 3),
        std::string("A01\0", 4),
        "01A",
        "001",
    };
    for (const std::string& category : notCodes) {
        for (std::string_view subdivision : {"", "0+", "1"})
            EXPECT_TRUE(lookup.rows(category, subdivision).empty()) << "\"" << category << "\"";
    }
}

TEST(RowLookup, EachRowAtMostOnceInAscendingOrder) {
    // Row 2 holds A01 twice (any subdivision and "1"), row 4 holds it again after a row without
    // it, and the terms of row 5 come in no particular order.
    const SmallTable small({
        {any("A01")},
        {with("A01", "1"), any("A01")},
        {with("B02", ""), with("B02", "0+")},
        {with("A01", "1")},
        {with("C03", "2"), any("B02"), with("A01", "")},
    });
    const RowLookup lookup(small.table);
    // `subdivision` owns its text, because some cases build it from a temporary string that a view
    // would outlive.
    struct Case {
        std::string_view category;
        std::string subdivision;
        std::vector<int> rows;
    };
    // A01 with "1" reaches row 1 by its any-term, row 2 by both of its terms but once, and row 4
    // by the exact one; row 5 has A01 without a subdivision and stays out.
    const std::vector<Case> cases = {
        {"A01", "", {1, 2, 5}},
        {"A01", "1", {1, 2, 4}},
        {"A01", "2", {1, 2}},
        {"B02", "", {3, 5}},
        {"B02", "0+", {3, 5}},
        {"B02", "0", {5}},
        {"B02", "+0", {5}},
        {"C03", "2", {5}},
        {"C03", "", {}},
        // A NUL byte is a subdivision of its own, not a missing one.
        {"C03", std::string(1, '\0'), {}},
        {"A01", std::string(1, '\0'), {1, 2}},
        {"C03", "2 ", {}},
        {"C03", "22", {}},
        {"D04", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookedUp(lookup, c.category, c.subdivision), c.rows)
            << c.category << " with \"" << c.subdivision << "\"";
}

TEST(RowLookup, RejectsTermsItCannotFind) {
    for (std::string_view category : {"A1", "a01", "A001", "A0+", ""}) {
        // The first row is valid, so the throw must come from the second.
        const SmallTable small({{any("A01")}, {any(category)}});
        EXPECT_THROW(RowLookup{small.table}, std::logic_error) << "\"" << category << "\"";
    }
    const SmallTable longSubdivision({{with("A01", "123")}});
    EXPECT_THROW(RowLookup{longSubdivision.table}, std::logic_error);

    // One visit can reach MaxRows rows, not one more.
    std::vector<std::vector<DiagnosisTerm>> full(RowLookup::MaxRows, {any("A01")});
    const SmallTable atBound(full);
    const RowLookup lookup(atBound.table);
    EXPECT_EQ(lookup.rows("A01", "").size(), RowLookup::MaxRows);
    // The added row is reached by A01 with "1" alone, so the bound has to hold for each
    // subdivision and not just for the missing one.
    full.push_back({with("A01", "1")});
    const SmallTable overBound(full);
    EXPECT_THROW(RowLookup{overBound.table}, std::logic_error);
}
