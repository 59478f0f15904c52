#pragma once

#include "data/query.h"

#include <cstdint>
#include <optional>
#include <string>

namespace data {

// The settlement choice of a morbidity panel.
enum class Settlement { Grad, Selo, GradSelo };

// Writes a morbidity run's filter into its visit query: the doctor condition first (the code
// bound as a parameter, never written into the text), then the settlement condition. With all
// doctors and both settlements the filter line is empty.
void applyMorbidityFilter(Query& query, const std::optional<std::string>& doctorCode, Settlement settlement);

// Whether the settlement condition of a morbidity filter admits a patient with this settlement
// code, as the server decides it: "Grad" a code of the urban list, "Selo" a present code not in
// it, "Grad i Selo" everyone. A patient without a code passes only "Grad i Selo".
bool settlementAdmits(Settlement settlement, std::optional<std::int32_t> code);

} // namespace data
