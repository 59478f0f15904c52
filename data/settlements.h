#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data {

// The settlement codes that count as urban, in the order in which every condition writes them.
// Every other settlement code counts as rural. Compiled in; not configurable.
inline constexpr std::array<std::int32_t, 38> UrbanSettlements = {
    400017, 400262, 401668, 402281, 402516, 402729, 403318, 404195, 404560, 404934, 405469, 406163, 406864,
    407321, 407798, 408247, 408948, 409839, 410365, 411469, 412058, 412554, 413127, 413623, 415588, 416371,
    417360, 418382, 419265, 491004, 491012, 491039, 491047, 491055, 491063, 400092, 404616, 412066};

bool isUrbanSettlement(std::int32_t code);

// Urban or rural for the visits forms, as their two fixed conditions decide: a code of the list
// or a missing code is urban, any other code rural.
bool isVisitUrban(std::optional<std::int32_t> code);

// Appended to a morbidity query's filter line for "Grad": the code is one of the list.
// A patient without a settlement code does not qualify.
std::string morbidityUrbanCondition();

// Appended for "Selo": the code is present and none of the list.
std::string morbidityRuralCondition();

// The lines of the visit queries' fixed conditions. Urban admits a missing settlement code,
// rural excludes it, so together they cover every visit once.
std::vector<std::string> visitUrbanConditionLines();
std::vector<std::string> visitRuralConditionLines();

} // namespace data
