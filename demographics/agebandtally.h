#pragma once

#include "demographics/birthdays.h"
#include "demographics/reference.h"
#include "demographics/tallyarrays.h"

#include <chrono>
#include <string_view>

namespace demographics {

// The age-band classifiers of the three morbidity reports. Each counts one patient into row i: it finds
// the patient's band from the birth day datumR at the reference day, adds 1 to the band's male or female
// cell of row i, and then sets V_M[i] and V_Z[i] to the sums of the row's male and female band cells of
// its report (set, not added, whether or not a band matched).
//
// The sex is read from maticen only when a band matches; a sex number that does not convert throws
// ConversionError and leaves the arrays unchanged. No allocation unless it throws.
//
// Each returns where it counted the patient, for those who account for a run; the counting
// loop ignores it.

// The band a call counted in, from 1 (the youngest) with the patient's sex; band 0 when the
// patient is in no band of the report (the sex is then not read).
struct BandCount {
    int band = 0;
    bool female = false;
};

// General medicine, seven bands from 240 months: 240-287 (G2024), 288-407, 408-527, 528-647, 648-767,
// 768-887, 888 months up to S(1560), that day included while it lies before DayZero. i: 1 to 310.
BandCount calculate(TallyArrays& tally, int i, const Reference& datum, std::string_view maticen,
                    std::chrono::sys_days datumR);

// School children and youth, six bands: 72-83, 84-107, 108-167, 168-227, 228-287 (G2024), 288-323 months.
// i: 1 to 330.
BandCount calculate1(TallyArrays& tally, int i, const Reference& datum, std::string_view maticen,
                     std::chrono::sys_days datumR);

// Children, six bands: under 2 months (birth days after the reference day included), 2-4, 5-10, 11-23,
// 24-47, 48-71 months. i: 1 to 330.
BandCount calculate2(TallyArrays& tally, int i, const Reference& datum, std::string_view maticen,
                     std::chrono::sys_days datumR);

// The birth days for which each classifier can change a count or read the sex: for a patient born
// on any other day a call changes nothing and cannot throw, so a run need not read such visits.
BirthDays calculateBirthDays(const Reference& datum);
BirthDays calculate1BirthDays(const Reference& datum);
BirthDays calculate2BirthDays(const Reference& datum);

} // namespace demographics
