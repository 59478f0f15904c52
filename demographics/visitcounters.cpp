/*
 * Zeroes the counters of one visits report; vkupno is in all three lists, so clearing for one
 * report also drops the total left by another.
 */
#include "demographics/visitcounters.h"

namespace demographics {

namespace {

// Sets each argument to zero through its reference. A counter missing from a caller's list would
// carry its old count into the next run.
template <typename... Counters> void clearCounters(Counters&... counters) {
    ((counters = 0), ...);
}

} // namespace

void VisitCounters::clearGeneralMedicine() {
    clearCounters(vkupno_grad, vkupno_selo, prvi_grad, prvi_selo, se_grad, se_selo, nositeli_grad, nositeli_selo,
                  zemjodelci_grad, zemjodelci_selo, ostanati_grad, ostanati_selo);
}

void VisitCounters::clearSchoolChildrenAndYouth() {
    clearCounters(vkupno_grad, vkupno_selo, do_devet_grad, do_devet_selo, do_cetirinaeset_grad, do_cetirinaeset_selo,
                  do_devetnaeset_grad, do_devetnaeset_selo, do_dvaeseticetiri_grad, do_dvaeseticetiri_selo,
                  od_24_27_grad, od_24_27_selo);
}

void VisitCounters::clearChildren() {
    clearCounters(vkupno_grad, vkupno_selo, do_nula_grad, do_nula_selo, do_dve_grad, do_dve_selo, do_pet_grad,
                  do_pet_selo, do_sest_grad, do_sest_selo);
}

} // namespace demographics
