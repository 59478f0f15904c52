/*
 * Checks how maz and zena read a number given as text. Both convert the characters at positions 10
 * to 12 to an integer: below 500 maz is true, from 500 up zena is true, and text that does not
 * convert makes both throw ConversionError. One parameterised test puts a table of numbers through
 * the two functions, and a second test pins the wording of the error.
 */
#include "demographics/sex.h"

#include "demographics/conversionerror.h"

#include <gtest/gtest.h>

#include <string>

using demographics::ConversionError;

namespace {

// Fails is not a sex: it marks a number on which both functions must throw.
enum class Sex { Male, Female, Fails };

struct SexCase {
    // Becomes part of the GoogleTest test name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    std::string maticen;
    Sex expected;
};

// Characters 10 to 12 of a 13-character number.
std::string withSexDigits(const std::string& digits) {
    // Nine characters come first, so the digits land on positions 10 to 12: "499" gives
    // 0101990454997. The length is not checked; each caller passes exactly three characters.
    return "010199045" + digits + "7";
}

std::string caseName(const testing::TestParamInfo<SexCase>& info) {
    return info.param.name;
}

class SexTest : public testing::TestWithParam<SexCase> {};

TEST_P(SexTest, ReadsCharactersTenToTwelve) {
    const SexCase& c = GetParam();
    if (c.expected == Sex::Fails) {
        EXPECT_THROW(demographics::maz(c.maticen), ConversionError);
        EXPECT_THROW(demographics::zena(c.maticen), ConversionError);
        // The comparisons below would call the throwing functions again, outside EXPECT_THROW.
        return;
    }
    // Checking both functions shows that exactly one of them is true for a readable number.
    EXPECT_EQ(demographics::maz(c.maticen), c.expected == Sex::Male);
    EXPECT_EQ(demographics::zena(c.maticen), c.expected == Sex::Female);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SexTest,
                         testing::Values(SexCase{"Highest_male_499", withSexDigits("499"), Sex::Male},
                                         SexCase{"Lowest_female_500", withSexDigits("500"), Sex::Female},
                                         SexCase{"Zero_000_is_male", withSexDigits("000"), Sex::Male},
                                         SexCase{"Top_999_is_female", withSexDigits("999"), Sex::Female},
                                         SexCase{"Leading_blanks", withSexDigits("  9"), Sex::Male},
                                         SexCase{"Plus_sign", withSexDigits("+77"), Sex::Male},
                                         SexCase{"Minus_sign_is_below_500", withSexDigits("-99"), Sex::Male},
                                         SexCase{"Blank_then_sign", withSexDigits(" -1"), Sex::Male},
                                         // Only the characters that exist are taken: "5", then "55".
                                         SexCase{"Ten_characters_take_one", "0101990455", Sex::Male},
                                         SexCase{"Eleven_characters_take_two", "01019904555", Sex::Male},
                                         SexCase{"Fourteen_characters_take_three", "01019904555999", Sex::Female},
                                         SexCase{"Letter_in_position_11", withSexDigits("4a9"), Sex::Fails},
                                         SexCase{"Blank_after_digit", withSexDigits("5 0"), Sex::Fails},
                                         SexCase{"Trailing_blank", withSexDigits("50 "), Sex::Fails},
                                         SexCase{"Only_blanks", withSexDigits("   "), Sex::Fails},
                                         SexCase{"Sign_without_digits", withSexDigits("  -"), Sex::Fails},
                                         SexCase{"Blank_after_sign", withSexDigits("- 5"), Sex::Fails},
                                         SexCase{"Two_signs", withSexDigits("+-5"), Sex::Fails},
                                         SexCase{"Hexadecimal_prefix", withSexDigits("$1F"), Sex::Fails},
                                         SexCase{"Tab_is_not_a_blank", withSexDigits("\t12"), Sex::Fails},
                                         SexCase{"Nine_characters_give_empty_text", "010199045", Sex::Fails},
                                         SexCase{"Empty_number", "", Sex::Fails}),
                         caseName);

TEST(SexConversionError, NamesTheTextThatDidNotConvert) {
    struct Row {
        std::string maticen;
        std::string message;
    };
    // The message quotes just the characters taken: eight characters leave nothing at position 10,
    // so the quotes are empty, and "0101990455x" leaves "5x".
    const Row rows[] = {
        {withSexDigits("1a3"), "'1a3' is not a valid integer value"},
        {"01019904", "'' is not a valid integer value"},
        {"0101990455x", "'5x' is not a valid integer value"},
    };
    for (const Row& row : rows) {
        try {
            demographics::zena(row.maticen);
            // Reached only when zena returns; without it a missing exception would pass unnoticed.
            ADD_FAILURE() << row.maticen << " converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

} // namespace
