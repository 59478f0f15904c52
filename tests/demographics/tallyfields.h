/*
 * Turns the members of a tally or counter object into named values that tests can compare as text.
 * forEachArray and forEachCounter hand each listed member to a callback in a fixed order, and
 * nonZeroCells and nonZeroCounters use them to keep what is not zero. A member that is not listed
 * here stays invisible to the helpers, so a new array or counter has to be added to its list.
 */
#pragma once

#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Walks every tally array or counter by its name, so that tests can state which cells a call touched.

template <typename Tally, typename F> void forEachArray(Tally& t, F f) {
    // The comma operator runs the left call first, so _M comes before _Z. A span refers to the
    // array itself and copies no elements; over a const tally its elements are const.
    f("G2534_M", std::span(t.G2534_M)), f("G2534_Z", std::span(t.G2534_Z));
    f("G3544_M", std::span(t.G3544_M)), f("G3544_Z", std::span(t.G3544_Z));
    f("G4554_M", std::span(t.G4554_M)), f("G4554_Z", std::span(t.G4554_Z));
    f("G5564_M", std::span(t.G5564_M)), f("G5564_Z", std::span(t.G5564_Z));
    f("G6574_M", std::span(t.G6574_M)), f("G6574_Z", std::span(t.G6574_Z));
    f("G75_M", std::span(t.G75_M)), f("G75_Z", std::span(t.G75_Z));
    f("V_M", std::span(t.V_M)), f("V_Z", std::span(t.V_Z));
    f("G7_M", std::span(t.G7_M)), f("G7_Z", std::span(t.G7_Z));
    f("G79_M", std::span(t.G79_M)), f("G79_Z", std::span(t.G79_Z));
    f("G1014_M", std::span(t.G1014_M)), f("G1014_Z", std::span(t.G1014_Z));
    f("G1519_M", std::span(t.G1519_M)), f("G1519_Z", std::span(t.G1519_Z));
    f("G2024_M", std::span(t.G2024_M)), f("G2024_Z", std::span(t.G2024_Z));
    f("G25_M", std::span(t.G25_M)), f("G25_Z", std::span(t.G25_Z));
    f("M2_M", std::span(t.M2_M)), f("M2_Z", std::span(t.M2_Z));
    f("M35_M", std::span(t.M35_M)), f("M35_Z", std::span(t.M35_Z));
    f("M611_M", std::span(t.M611_M)), f("M611_Z", std::span(t.M611_Z));
    f("G12_M", std::span(t.G12_M)), f("G12_Z", std::span(t.G12_Z));
    f("G34_M", std::span(t.G34_M)), f("G34_Z", std::span(t.G34_Z));
    f("G56_M", std::span(t.G56_M)), f("G56_Z", std::span(t.G56_Z));
}

template <typename Counters, typename F> void forEachCounter(Counters& c, F f) {
    // The member is passed as it is, so a callback that takes a reference can also set it. Each
    // name ends in _grad or _selo, and visittally_test.cpp relies on that five-character ending.
    f("vkupno_grad", c.vkupno_grad), f("vkupno_selo", c.vkupno_selo);
    f("prvi_grad", c.prvi_grad), f("prvi_selo", c.prvi_selo);
    f("se_grad", c.se_grad), f("se_selo", c.se_selo);
    f("nositeli_grad", c.nositeli_grad), f("nositeli_selo", c.nositeli_selo);
    f("zemjodelci_grad", c.zemjodelci_grad), f("zemjodelci_selo", c.zemjodelci_selo);
    f("ostanati_grad", c.ostanati_grad), f("ostanati_selo", c.ostanati_selo);
    f("do_nula_grad", c.do_nula_grad), f("do_nula_selo", c.do_nula_selo);
    f("do_dve_grad", c.do_dve_grad), f("do_dve_selo", c.do_dve_selo);
    f("do_pet_grad", c.do_pet_grad), f("do_pet_selo", c.do_pet_selo);
    f("do_sest_grad", c.do_sest_grad), f("do_sest_selo", c.do_sest_selo);
    f("do_devet_grad", c.do_devet_grad), f("do_devet_selo", c.do_devet_selo);
    f("do_cetirinaeset_grad", c.do_cetirinaeset_grad), f("do_cetirinaeset_selo", c.do_cetirinaeset_selo);
    f("do_devetnaeset_grad", c.do_devetnaeset_grad), f("do_devetnaeset_selo", c.do_devetnaeset_selo);
    f("do_dvaeseticetiri_grad", c.do_dvaeseticetiri_grad), f("do_dvaeseticetiri_selo", c.do_dvaeseticetiri_selo);
    f("od_24_27_grad", c.od_24_27_grad), f("od_24_27_selo", c.od_24_27_selo);
}

// Every non-zero cell as "name[index]=value", in the order of forEachArray.
inline std::vector<std::string> nonZeroCells(const demographics::TallyArrays& t) {
    std::vector<std::string> cells;
    // The parameter is auto because the span type depends on the array and on the constness of the
    // tally.
    forEachArray(t, [&](std::string_view name, auto row) {
        // Indices start at 0: a 3 in the first element of G7_M gives "G7_M[0]=3".
        for (std::size_t k = 0; k < row.size(); ++k)
            if (row[k] != 0)
                cells.push_back(std::string(name) + "[" + std::to_string(k) + "]=" + std::to_string(row[k]));
    });
    return cells;
}

// Every non-zero counter as "name=value", in the order of forEachCounter.
inline std::vector<std::string> nonZeroCounters(const demographics::VisitCounters& c) {
    std::vector<std::string> counters;
    forEachCounter(c, [&](std::string_view name, std::int32_t value) {
        // Zeros are left out, so an empty result means that no listed counter was touched.
        if (value != 0)
            counters.push_back(std::string(name) + "=" + std::to_string(value));
    });
    return counters;
}
