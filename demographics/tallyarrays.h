#pragma once

#include <array>
#include <cstdint>

namespace demographics {

// Last row index of the general-medicine band arrays, and of all other tally arrays.
inline constexpr int GeneralMedicineLastRow = 310;
inline constexpr int LastRow = 330;

// Rows count from 1, as the report rows are numbered; element 0 is never used.
template <int Last> using TallyRow = std::array<std::int32_t, Last + 1>;

// The counts of the morbidity reports per report row, age band and sex (_M male, _Z female).
// Zero when made; a run clears what it uses before counting, and the counts stay until the next
// run of a report that uses the same arrays. V_M and V_Z (row totals) serve all three reports,
// G2024_M and G2024_Z the general-medicine and the school-children-and-youth reports.
// About 50 KB: the owner keeps it as a member or on the heap.
struct TallyArrays {
    // Before a general-medicine run: rows 1 to 310 of its band arrays, G2024 and the totals.
    void clearGeneralMedicine();
    // Before a school-children-and-youth run: rows 1 to 330 of its band arrays, G2024 and the totals.
    void clearSchoolChildrenAndYouth();
    // Before a children run: rows 1 to 330 of its band arrays and the totals.
    void clearChildren();

    bool operator==(const TallyArrays&) const = default;

    // General medicine, from 288 months up to 1560 months.
    TallyRow<GeneralMedicineLastRow> G2534_M{}, G2534_Z{};
    TallyRow<GeneralMedicineLastRow> G3544_M{}, G3544_Z{};
    TallyRow<GeneralMedicineLastRow> G4554_M{}, G4554_Z{};
    TallyRow<GeneralMedicineLastRow> G5564_M{}, G5564_Z{};
    TallyRow<GeneralMedicineLastRow> G6574_M{}, G6574_Z{};
    TallyRow<GeneralMedicineLastRow> G75_M{}, G75_Z{};
    // Row totals of the report being run.
    TallyRow<LastRow> V_M{}, V_Z{};
    // School children and youth; G2024 also general medicine (from 240 months there, from 228 here).
    TallyRow<LastRow> G7_M{}, G7_Z{};
    TallyRow<LastRow> G79_M{}, G79_Z{};
    TallyRow<LastRow> G1014_M{}, G1014_Z{};
    TallyRow<LastRow> G1519_M{}, G1519_Z{};
    TallyRow<LastRow> G2024_M{}, G2024_Z{};
    TallyRow<LastRow> G25_M{}, G25_Z{};
    // Children.
    TallyRow<LastRow> M2_M{}, M2_Z{};
    TallyRow<LastRow> M35_M{}, M35_Z{};
    TallyRow<LastRow> M611_M{}, M611_Z{};
    TallyRow<LastRow> G12_M{}, G12_Z{};
    TallyRow<LastRow> G34_M{}, G34_Z{};
    TallyRow<LastRow> G56_M{}, G56_Z{};
};

} // namespace demographics
