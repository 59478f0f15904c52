/*
 * Checks the SQL text that the queries are built from, without a database: the conditions made
 * from the list of urban settlements, the place where the morbidity filter goes, and the
 * replacement of named parameters.
 */
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "data/settlements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(Settlements, ListHasNoDuplicatesAndAllConditionsUseItInOrder) {
    const std::set<std::int32_t> unique(data::UrbanSettlements.begin(), data::UrbanSettlements.end());
    EXPECT_EQ(unique.size(), data::UrbanSettlements.size());
    EXPECT_TRUE(data::isUrbanSettlement(400017));
    EXPECT_TRUE(data::isUrbanSettlement(412066));
    EXPECT_FALSE(data::isUrbanSettlement(400025));

    const std::string urban = data::morbidityUrbanCondition();
    // rfind with position 0 can match at the start alone, so a result of 0 means the text begins
    // with this.
    EXPECT_EQ(urban.rfind(" and (osigurenici.MESTO_S =400017 or osigurenici.MESTO_S =400262 or ", 0), 0u);
    // The last 32 characters are exactly the length of the expected ending.
    EXPECT_EQ(urban.substr(urban.size() - 32), " or osigurenici.MESTO_S =412066)");
    const std::string rural = data::morbidityRuralCondition();
    EXPECT_EQ(rural.rfind(" and MESTO_S <>400017 and MESTO_S <>400262", 0), 0u);

    auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line;
        return text;
    };
    // The visit conditions are the morbidity ones plus the rule for a missing code.
    EXPECT_EQ(joined(data::visitUrbanConditionLines()),
              urban.substr(1, urban.size() - 2) + " or osigurenici.MESTO_S is null)");
    // The urban form above drops the leading blank and the closing bracket, to add the null rule
    // inside the brackets. The rural form is a chain of "and", so its rule can simply follow.
    EXPECT_EQ(joined(data::visitRuralConditionLines()), rural + " and MESTO_S is not null");
    EXPECT_EQ(data::visitUrbanConditionLines().size(), 5u);
    EXPECT_EQ(data::visitRuralConditionLines().size(), 5u);
}

TEST(QueryCatalogue, MorbidityFilterReplacesTheLineAfterTheMark) {
    data::QueryCatalogue catalogue;
    // Lines count from 0, so the filter's place is index 4.
    EXPECT_EQ(catalogue.qIzvestajDeca.lines()[3], "/*dodaden uslov*/");
    EXPECT_EQ(catalogue.qIzvestajDeca.lines()[2], "and (pregledi1.vidnausluga='1' or pregledi1.vidnausluga='2') ");
    EXPECT_EQ(catalogue.qIzvestajMladina.lines()[2], "and (pregledi1.vidnausluga='1' or pregledi1.vidnausluga='2')");
    EXPECT_EQ(catalogue.qPosetaDecaGrad.lines().size(), 8u);
    EXPECT_EQ(catalogue.qPosetaDecaSelo.lines().back(), "order by data");
}

TEST(QueryText, ParametersAreReplacedOutsideQuotesAndComments) {
    data::Query query("q", {"select ':datumod', \":x\" /* :datumdo */ from t", "where a = :datumod and b::date = :p2"});
    // The callback gets the name without its colon. The double colon of the ::date cast must not
    // be taken for a parameter called date.
    const std::string text = query.substitute([](const std::string& name) { return "<" + name + ">"; });
    EXPECT_EQ(text, "select ':datumod', \":x\" /* :datumdo */ from t\nwhere a = <datumod> and b::date = <p2>");
}

} // namespace
