#pragma once

#include <cstdint>

namespace demographics {

// The counts of the visits reports, each for urban (_grad) and rural (_selo) patients.
// Zero when made; each visits report clears the counters it fills before counting, and the counts
// stay until the next run of a report that fills them. vkupno serves all three reports.
struct VisitCounters {
    // Before a general-medicine run: vkupno, prvi, se, nositeli, zemjodelci, ostanati.
    void clearGeneralMedicine();
    // Before a school-children-and-youth run: vkupno, do_devet ... do_dvaeseticetiri, od_24_27.
    void clearSchoolChildrenAndYouth();
    // Before a children run: vkupno, do_nula ... do_sest.
    void clearChildren();

    bool operator==(const VisitCounters&) const = default;

    // All visits in the report's age range.
    std::int32_t vkupno_grad = 0, vkupno_selo = 0;

    // General medicine: first visits; basis "1"; its holders (member code "00"); basis "5" (farmers);
    // the remaining visits, worked out by the report from the others.
    std::int32_t prvi_grad = 0, prvi_selo = 0;
    std::int32_t se_grad = 0, se_selo = 0;
    std::int32_t nositeli_grad = 0, nositeli_selo = 0;
    std::int32_t zemjodelci_grad = 0, zemjodelci_selo = 0;
    std::int32_t ostanati_grad = 0, ostanati_selo = 0;

    // Children, first visits: under 12 months, 12 to 23, 24 to 59, 60 to 71.
    std::int32_t do_nula_grad = 0, do_nula_selo = 0;
    std::int32_t do_dve_grad = 0, do_dve_selo = 0;
    std::int32_t do_pet_grad = 0, do_pet_selo = 0;
    std::int32_t do_sest_grad = 0, do_sest_selo = 0;

    // School children and youth, first visits: 84 to 107 months, 108 to 167, 168 to 227, 228 to 287;
    // then all visits of 288 to 323 months.
    std::int32_t do_devet_grad = 0, do_devet_selo = 0;
    std::int32_t do_cetirinaeset_grad = 0, do_cetirinaeset_selo = 0;
    std::int32_t do_devetnaeset_grad = 0, do_devetnaeset_selo = 0;
    std::int32_t do_dvaeseticetiri_grad = 0, do_dvaeseticetiri_selo = 0;
    std::int32_t od_24_27_grad = 0, od_24_27_selo = 0;
};

} // namespace demographics
