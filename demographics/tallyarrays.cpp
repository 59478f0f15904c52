/*
 * Zeroes the rows one morbidity report counts in and leaves the arrays used only by other reports
 * alone.
 */
#include "demographics/tallyarrays.h"

#include <algorithm>

namespace demographics {

namespace {

// The end iterator is exclusive, hence the + 1. With Last 310, the longer G2024 and total rows
// keep their elements 311 to 330.
template <int Last, typename... Rows> void clearRows(Rows&... rows) {
    (std::fill(rows.begin() + 1, rows.begin() + Last + 1, 0), ...);
}

} // namespace

void TallyArrays::clearGeneralMedicine() {
    clearRows<GeneralMedicineLastRow>(G2024_M, G2024_Z, G2534_M, G2534_Z, G3544_M, G3544_Z, G4554_M, G4554_Z, G5564_M,
                                      G5564_Z, G6574_M, G6574_Z, G75_M, G75_Z, V_M, V_Z);
}

void TallyArrays::clearSchoolChildrenAndYouth() {
    clearRows<LastRow>(G7_M, G7_Z, G79_M, G79_Z, G1014_M, G1014_Z, G1519_M, G1519_Z, G2024_M, G2024_Z, G25_M, G25_Z,
                       V_M, V_Z);
}

void TallyArrays::clearChildren() {
    clearRows<LastRow>(M2_M, M2_Z, M35_M, M35_Z, M611_M, M611_Z, G12_M, G12_Z, G34_M, G34_Z, G56_M, G56_Z, V_M, V_Z);
}

} // namespace demographics
