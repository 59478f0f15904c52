#pragma once

#include "data/query.h"

#include <optional>
#include <string>

namespace data {

// The settlement choice of a morbidity panel.
enum class Settlement { Grad, Selo, GradSelo };

// Writes a morbidity run's filter into its visit query: the doctor condition first (the code
// bound as a parameter, never written into the text), then the settlement condition. With all
// doctors and both settlements the filter line is empty.
void applyMorbidityFilter(Query& query, const std::optional<std::string>& doctorCode, Settlement settlement);

} // namespace data
