/*
 * Applies the settlement choice in two ways, as SQL written into a query and as a test on a code
 * already read; the two must agree, or runs that filter in the program would count other patients.
 */
#include "data/morbidityfilter.h"

#include "data/querycatalogue.h"
#include "data/settlements.h"

namespace data {

void applyMorbidityFilter(Query& query, const std::optional<std::string>& doctorCode, Settlement settlement) {
    std::string filter;
    if (doctorCode) {
        filter = DoctorCondition;
        query.bindText(DoctorParam, *doctorCode);
    }
    if (settlement == Settlement::Grad)
        filter += morbidityUrbanCondition();
    else if (settlement == Settlement::Selo)
        filter += morbidityRuralCondition();
    // Set even when empty, so that a reused query loses its previous filter. An old doctor value
    // may stay bound, since values are looked up only for names in the text.
    query.setLine(FilterLine, filter);
}

bool settlementAdmits(Settlement settlement, std::optional<std::int32_t> code) {
    switch (settlement) {
    case Settlement::Grad: return code && isUrbanSettlement(*code);
    case Settlement::Selo: return code && !isUrbanSettlement(*code);
    case Settlement::GradSelo: return true;
    }
    return true;
}

} // namespace data
