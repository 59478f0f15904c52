// The runs let the database leave out visits of patients born outside a classifier's birth days.
// That is only sound if a call for any other birth day changes nothing (and, for the morbidity
// classifiers, never reads the sex), and it only pays if the range is no wider than that. Both are
// checked day by day over more than 150 years around each reference day.
#include "demographics/agebandtally.h"
#include "demographics/conversionerror.h"
#include "demographics/visittally.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace std::chrono;
using demographics::BirthDays;
using demographics::Reference;

struct ReferenceCase {
    const char* name;
    year_month_day day;
};

// Month ends, a leap day, and days whose oldest limits fall before 30 December 1899 (where a limit's
// own day is still counted).
const ReferenceCase ReferenceDays[] = {
    {"15 June 2020", 2020y / 6 / 15},      {"31 March 2021", 2021y / 3 / 31},   {"29 February 2020", 2020y / 2 / 29},
    {"31 December 2026", 2026y / 12 / 31}, {"31 January 1990", 1990y / 1 / 31}, {"15 January 1900", 1900y / 1 / 15},
    {"30 December 2029", 2029y / 12 / 30},
};

// Every birth day from well beyond the oldest limit (1800 months) to a year after the reference day.
std::string iso(sys_days day) {
    const year_month_day d{day};
    return std::to_string(int(d.year())) + "-" + std::to_string(unsigned(d.month())) + "-" +
           std::to_string(unsigned(d.day()));
}

template <typename Visit> void forEachBirthDay(const Reference& reference, Visit visit) {
    const sys_days referenceDay{reference.referenceDay()};
    for (sys_days b = referenceDay - days{151 * 366}; b <= referenceDay + days{400}; b += days{1})
        visit(b);
}

using Morbidity = demographics::BandCount (*)(demographics::TallyArrays&, int, const Reference&, std::string_view,
                                              sys_days);
using MorbidityRange = BirthDays (*)(const Reference&);

struct MorbidityCase {
    const char* name;
    Morbidity classify;
    MorbidityRange range;
};

TEST(BirthDays, MorbidityClassifiersCountExactlyInsideTheirRange) {
    const MorbidityCase cases[] = {{"calculate", demographics::calculate, demographics::calculateBirthDays},
                                   {"calculate1", demographics::calculate1, demographics::calculate1BirthDays},
                                   {"calculate2", demographics::calculate2, demographics::calculate2BirthDays}};
    for (const MorbidityCase& c : cases) {
        // V_M and V_Z serve all three reports: each classifier starts from clear arrays.
        auto tally = std::make_unique<demographics::TallyArrays>();
        for (const ReferenceCase& r : ReferenceDays) {
            const Reference reference(r.day);
            const BirthDays range = c.range(reference);
            int mismatches = 0;
            forEachBirthDay(reference, [&](sys_days b) {
                const std::int32_t before = tally->V_M[1] + tally->V_Z[1];
                c.classify(*tally, 1, reference, "0101990450001", b);
                const bool counted = tally->V_M[1] + tally->V_Z[1] != before;
                // Unreadable sex digits throw exactly where a band matches.
                bool threw = false;
                try {
                    c.classify(*tally, 2, reference, "0101990450X01", b);
                } catch (const demographics::ConversionError&) {
                    threw = true;
                }
                if (counted != range.contains(b) || threw != counted) {
                    if (++mismatches <= 3)
                        ADD_FAILURE() << c.name << ", reference day " << r.name << ", birth day " << iso(b)
                                      << ": counted " << counted << ", threw " << threw << ", in range "
                                      << range.contains(b);
                }
            });
            EXPECT_EQ(mismatches, 0) << c.name << ", " << r.name;
        }
    }
}

using Visits = void (*)(demographics::VisitCounters&, const Reference&, sys_days, bool grad, bool prvi);

TEST(BirthDays, VisitClassifiersCountExactlyInsideTheirRange) {
    const Visits calculate5 = [](demographics::VisitCounters& c, const Reference& r, sys_days b, bool grad, bool prvi) {
        demographics::calculate5(c, r, b, grad, prvi, "1", "00");
    };
    const struct {
        const char* name;
        Visits classify;
        MorbidityRange range;
    } cases[] = {{"calculate3", demographics::calculate3, demographics::calculate3BirthDays},
                 {"calculate4", demographics::calculate4, demographics::calculate4BirthDays},
                 {"calculate5", calculate5, demographics::calculate5BirthDays}};
    for (const auto& c : cases) {
        for (const ReferenceCase& r : ReferenceDays) {
            const Reference reference(r.day);
            const BirthDays range = c.range(reference);
            int mismatches = 0;
            forEachBirthDay(reference, [&](sys_days b) {
                for (const bool prvi : {false, true}) {
                    demographics::VisitCounters counters;
                    c.classify(counters, reference, b, true, prvi);
                    const bool counted = counters != demographics::VisitCounters{};
                    // Every visit inside the range counts into vkupno, first visit or not.
                    if (counted != range.contains(b) && ++mismatches <= 3)
                        ADD_FAILURE() << c.name << ", reference day " << r.name << ", birth day " << iso(b)
                                      << ", first visit " << prvi << ": counted " << counted;
                }
            });
            EXPECT_EQ(mismatches, 0) << c.name << ", " << r.name;
        }
    }
}

TEST(BirthDays, SpanningHoldsBothRanges) {
    const sys_days d{2020y / 1 / 1};
    const BirthDays a{d, d + days{10}};
    const BirthDays b{d + days{20}, d + days{30}};
    EXPECT_EQ(spanning(a, b), (BirthDays{d, d + days{30}}));
    EXPECT_EQ(spanning(b, BirthDays{d + days{5}, std::nullopt}), (BirthDays{d + days{5}, std::nullopt}));
}

} // namespace
