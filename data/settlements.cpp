/*
 * Decides which settlement codes count as urban, both for a code in memory and as SQL text for a
 * query. All of it reads one list, so a change there reaches the tests and the conditions
 * together. The two report kinds differ on a missing code: the visit forms count it as urban,
 * while both morbidity conditions leave it out.
 */
#include "data/settlements.h"

#include <algorithm>

namespace data {

namespace {

constexpr std::size_t CodesPerLine = 10;

std::string urbanTerm(std::int32_t code) { return "osigurenici.MESTO_S =" + std::to_string(code); }
std::string ruralTerm(std::int32_t code) { return " and MESTO_S <>" + std::to_string(code); }

} // namespace

bool isUrbanSettlement(std::int32_t code) {
    // Sorted once, for a binary search on every visit row.
    static constexpr auto Sorted = [] {
        // The list is not ascending (400092 follows 491063), so a copy is sorted and the
        // conditions keep the list's own order.
        auto codes = UrbanSettlements;
        std::sort(codes.begin(), codes.end());
        return codes;
    }();
    return std::binary_search(Sorted.begin(), Sorted.end(), code);
}

bool isVisitUrban(std::optional<std::int32_t> code) { return !code || isUrbanSettlement(*code); }

std::string morbidityUrbanCondition() {
    std::string text = " and (";
    for (std::size_t i = 0; i < UrbanSettlements.size(); ++i) {
        if (i > 0)
            text += " or ";
        text += urbanTerm(UrbanSettlements[i]);
    }
    return text + ")";
}

std::string morbidityRuralCondition() {
    std::string text;
    // A missing code needs no test here: null <> code is null in SQL, which drops the row.
    for (std::int32_t code : UrbanSettlements)
        text += ruralTerm(code);
    return text;
}

std::vector<std::string> visitUrbanConditionLines() {
    // Four lines of ten codes at most, then the missing code and the closing parenthesis.
    std::vector<std::string> lines;
    std::string line = "and (";
    for (std::size_t i = 0; i < UrbanSettlements.size(); ++i) {
        // Breaks fall before indexes 10, 20 and 30, so 38 codes give lines of 10, 10, 10 and 8.
        if (i > 0 && i % CodesPerLine == 0) {
            lines.push_back(line);
            line.clear();
        }
        line += (i > 0 ? " or " : "") + urbanTerm(UrbanSettlements[i]);
    }
    lines.push_back(line);
    lines.push_back(" or osigurenici.MESTO_S is null)");
    return lines;
}

std::vector<std::string> visitRuralConditionLines() {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < UrbanSettlements.size(); ++i) {
        if (i > 0 && i % CodesPerLine == 0) {
            lines.push_back(line);
            line.clear();
        }
        line += ruralTerm(UrbanSettlements[i]);
    }
    lines.push_back(line);
    lines.push_back(" and MESTO_S is not null");
    return lines;
}

} // namespace data
