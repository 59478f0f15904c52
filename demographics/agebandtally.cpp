/*
 * Places one patient in an age band and a sex cell of a report row, then refreshes the row's
 * totals. Each classifier tries its bands in turn against the limits Reference has worked out,
 * hands the matching pair of arrays to countSex, and rebuilds V_M and V_Z from the band cells. The
 * reports share the totals, and two of them share G2024, so the arrays must be cleared for a
 * report before its first call. Each BirthDays function repeats its classifier's outer limits and
 * must change with them.
 */
#include "demographics/agebandtally.h"

#include "demographics/sex.h"

#include <cassert>

namespace demographics {

namespace {

// Row is a parameter because the band arrays come in two lengths, 311 and 331 elements. The
// conversion runs before either increment, so a throw leaves both cells as they were.
template <typename Row> BandCount countSex(int band, Row& male, Row& female, int i, std::string_view maticen) {
    // One conversion serves both sex tests: a number that converts is exactly one of the two.
    if (sexNumber(maticen) < 500) {
        ++male[i];
        return {band, false};
    }
    ++female[i];
    return {band, true};
}

} // namespace

// With reference day 31 December 2023, a birth on 31 December 2003 is exactly 240 months back and
// falls in band 1; one on 1 January 2004 is in no band. A birth on 31 December 1999 is already 288
// months back and falls in band 2.
BandCount calculate(TallyArrays& t, int i, const Reference& datum, std::string_view maticen,
                    std::chrono::sys_days datumR) {
    // Row 311 would still fit G2024 and the totals but lies past the end of the other band arrays,
    // which the sums below read on every call.
    assert(i >= 1 && i <= GeneralMedicineLastRow);
    BandCount counted;
    if (datum.inAgeBand<240, 288>(datumR))
        counted = countSex(1, t.G2024_M, t.G2024_Z, i, maticen);
    else if (datum.inAgeBand<288, 408>(datumR))
        counted = countSex(2, t.G2534_M, t.G2534_Z, i, maticen);
    else if (datum.inAgeBand<408, 528>(datumR))
        counted = countSex(3, t.G3544_M, t.G3544_Z, i, maticen);
    else if (datum.inAgeBand<528, 648>(datumR))
        counted = countSex(4, t.G4554_M, t.G4554_Z, i, maticen);
    else if (datum.inAgeBand<648, 768>(datumR))
        counted = countSex(5, t.G5564_M, t.G5564_Z, i, maticen);
    else if (datum.inAgeBand<768, 888>(datumR))
        counted = countSex(6, t.G6574_M, t.G6574_Z, i, maticen);
    else if (datum.inAgeBand<888, 1560>(datumR))
        counted = countSex(7, t.G75_M, t.G75_Z, i, maticen);

    t.V_M[i] = t.G2024_M[i] + t.G2534_M[i] + t.G3544_M[i] + t.G4554_M[i] + t.G5564_M[i] + t.G6574_M[i] + t.G75_M[i];
    t.V_Z[i] = t.G2024_Z[i] + t.G2534_Z[i] + t.G3544_Z[i] + t.G4554_Z[i] + t.G5564_Z[i] + t.G6574_Z[i] + t.G75_Z[i];
    return counted;
}

// The end is the first birth day too young for the 240-month limit, so it is itself left out: for
// 31 December 2023 it is 1 January 2004.
BirthDays calculateBirthDays(const Reference& datum) {
    return {datum.firstBornAfter<1560>(), datum.firstBornAfter<240>()};
}

// G2024 starts at 228 months here, so a patient of 230 months counts in band 5, while calculate
// would give band 0.
BandCount calculate1(TallyArrays& t, int i, const Reference& datum, std::string_view maticen,
                     std::chrono::sys_days datumR) {
    assert(i >= 1 && i <= LastRow);
    BandCount counted;
    if (datum.inAgeBand<72, 84>(datumR))
        counted = countSex(1, t.G7_M, t.G7_Z, i, maticen);
    else if (datum.inAgeBand<84, 108>(datumR))
        counted = countSex(2, t.G79_M, t.G79_Z, i, maticen);
    else if (datum.inAgeBand<108, 168>(datumR))
        counted = countSex(3, t.G1014_M, t.G1014_Z, i, maticen);
    else if (datum.inAgeBand<168, 228>(datumR))
        counted = countSex(4, t.G1519_M, t.G1519_Z, i, maticen);
    else if (datum.inAgeBand<228, 288>(datumR))
        counted = countSex(5, t.G2024_M, t.G2024_Z, i, maticen);
    else if (datum.inAgeBand<288, 324>(datumR))
        counted = countSex(6, t.G25_M, t.G25_Z, i, maticen);

    t.V_M[i] = t.G7_M[i] + t.G79_M[i] + t.G1014_M[i] + t.G1519_M[i] + t.G2024_M[i] + t.G25_M[i];
    t.V_Z[i] = t.G7_Z[i] + t.G79_Z[i] + t.G1014_Z[i] + t.G1519_Z[i] + t.G2024_Z[i] + t.G25_Z[i];
    return counted;
}

BirthDays calculate1BirthDays(const Reference& datum) {
    return {datum.firstBornAfter<324>(), datum.firstBornAfter<72>()};
}

BandCount calculate2(TallyArrays& t, int i, const Reference& datum, std::string_view maticen,
                     std::chrono::sys_days datumR) {
    assert(i >= 1 && i <= LastRow);
    BandCount counted;
    if (datum.bornAfter<2>(datumR))
        counted = countSex(1, t.M2_M, t.M2_Z, i, maticen);
    else if (datum.inAgeBand<2, 5>(datumR))
        counted = countSex(2, t.M35_M, t.M35_Z, i, maticen);
    else if (datum.inAgeBand<5, 11>(datumR))
        counted = countSex(3, t.M611_M, t.M611_Z, i, maticen);
    else if (datum.inAgeBand<11, 24>(datumR))
        counted = countSex(4, t.G12_M, t.G12_Z, i, maticen);
    else if (datum.inAgeBand<24, 48>(datumR))
        counted = countSex(5, t.G34_M, t.G34_Z, i, maticen);
    else if (datum.inAgeBand<48, 72>(datumR))
        counted = countSex(6, t.G56_M, t.G56_Z, i, maticen);

    t.V_M[i] = t.M2_M[i] + t.M35_M[i] + t.M611_M[i] + t.G12_M[i] + t.G34_M[i] + t.G56_M[i];
    t.V_Z[i] = t.M2_Z[i] + t.M35_Z[i] + t.M611_Z[i] + t.G12_Z[i] + t.G34_Z[i] + t.G56_Z[i];
    return counted;
}

// No end, because the youngest band has no upper limit on the birth day.
BirthDays calculate2BirthDays(const Reference& datum) {
    return {datum.firstBornAfter<72>(), std::nullopt};
}

} // namespace demographics
