// The classifiers decide ages by comparing precomputed day limits. Here they are checked against a
// literal rendering of the rule they stand for: months shifted field by field, the reference day and
// the birth day turned into date-time values (days from 30 December 1899, the time of day counted away
// from zero), and each band tested as the comparison of those values, band by band, with both sex
// tests read separately.

#include "demographics/agebandtally.h"
#include "demographics/sex.h"
#include "demographics/visittally.h"
#include "tests/demographics/tallyfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using demographics::Reference;
using demographics::TallyArrays;
using demographics::VisitCounters;

// ---- The rule, written out plainly ----

struct Date {
    int y, m, d;
};

// Century years are leap only when 400 divides them: 2000 is, 1900 and 2100 are not. The sweep
// reaches February of such years, so the short rule of four would shift some days wrongly.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m from 1 to 12, as it indexes the table; shiftedBy brings the month back into that range
// before it asks.
int daysInMonth(int y, int m) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : Days[m - 1];
}

// Division truncates toward zero, so the whole years and the remaining months carry the same sign
// and a single correction by 12 is enough. 15 January 2020 shifted by -13 gives year 2019 and
// month 0, corrected to December 2018. The day is cut last, once year and month are final: 31
// March 2021 shifted by -11 becomes 30 April 2020.
Date shiftedBy(Date date, int months) {
    int y = date.y + months / 12;
    int m = date.m + months % 12;
    if (m < 1) {
        m += 12;
        --y;
    } else if (m > 12) {
        m -= 12;
        ++y;
    }
    return {y, m, std::min(date.d, daysInMonth(y, m))};
}

Date toDate(sys_days day) {
    const year_month_day ymd{day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

sys_days toDays(Date date) {
    return sys_days{year{date.y} / date.m / date.d};
}

// 19:17:34.843 as a fraction of a day.
constexpr double TimeOfDay = (19 * 3600 + 17 * 60 + 34.843) / 86400.0;

// Before day zero the time is subtracted, so the value drops below its own day's whole number.
// With a time of about 0.80, 30 December 1899 becomes 0.80 but 29 December becomes -1.80. A birth
// on the 29th, value -1, is therefore greater than a reference instant on that day, while a birth
// on the 30th, value 0, is not.
double dateTimeValue(sys_days day, double timeOfDay) {
    const double whole = double((day - sys_days{1899y / 12 / 30}).count());
    return whole >= 0 ? whole + timeOfDay : whole - timeOfDay;
}

// Births get no time of day, so b is a whole number while s(n) carries a fraction. The two cannot
// be equal, hence > and >= give the same answer in the bands below; what decides whether a limit's
// own day counts is the side of day zero it lies on.
struct Plain {
    Date referenceDay;
    double b; // the birth instant

    // The reference instant moved back n months.
    double s(int n) const { return dateTimeValue(toDays(shiftedBy(referenceDay, -n)), TimeOfDay); }
};

// Called only once a band has matched, so the sex of a birth day outside the bands is not read.
// The tests are independent: neither result is inferred from the other.
template <typename Row> void plainSex(Row& male, Row& female, int i, const std::string& maticen) {
    if (demographics::maz(maticen))
        ++male[i];
    if (demographics::zena(maticen))
        ++female[i];
}

// Neighbouring bands share a limit, so a birth day lands in one at most. For reference day 15 June
// 2020, a birth on 15 June 1996 is not greater than s(288) and goes to G2534; one on 16 June 1996
// goes to G2024.
void plainCalculate(TallyArrays& t, int i, const Plain& p, const std::string& mb) {
    if (p.b > p.s(288) && p.b <= p.s(240))
        plainSex(t.G2024_M, t.G2024_Z, i, mb);
    if (p.b > p.s(408) && p.b <= p.s(288))
        plainSex(t.G2534_M, t.G2534_Z, i, mb);
    if (p.b > p.s(528) && p.b <= p.s(408))
        plainSex(t.G3544_M, t.G3544_Z, i, mb);
    if (p.b > p.s(648) && p.b <= p.s(528))
        plainSex(t.G4554_M, t.G4554_Z, i, mb);
    if (p.b > p.s(768) && p.b <= p.s(648))
        plainSex(t.G5564_M, t.G5564_Z, i, mb);
    if (p.b > p.s(888) && p.b <= p.s(768))
        plainSex(t.G6574_M, t.G6574_Z, i, mb);
    if (p.b >= p.s(1560) && p.b <= p.s(888))
        plainSex(t.G75_M, t.G75_Z, i, mb);
    // Assigned from the rows rather than incremented, even when no band matched, so slot i holds
    // the sums of whichever classifier ran last on it.
    t.V_M[i] = t.G2024_M[i] + t.G2534_M[i] + t.G3544_M[i] + t.G4554_M[i] + t.G5564_M[i] + t.G6574_M[i] + t.G75_M[i];
    t.V_Z[i] = t.G2024_Z[i] + t.G2534_Z[i] + t.G3544_Z[i] + t.G4554_Z[i] + t.G5564_Z[i] + t.G6574_Z[i] + t.G75_Z[i];
}

// G2024 is also filled by plainCalculate, there from s(240) instead of s(228). On shared arrays
// the totals below include those counts too, so both sides of a comparison must run the
// classifiers in the same order.
void plainCalculate1(TallyArrays& t, int i, const Plain& p, const std::string& mb) {
    if (p.b > p.s(84) && p.b <= p.s(72))
        plainSex(t.G7_M, t.G7_Z, i, mb);
    if (p.b > p.s(108) && p.b <= p.s(84))
        plainSex(t.G79_M, t.G79_Z, i, mb);
    if (p.b > p.s(168) && p.b <= p.s(108))
        plainSex(t.G1014_M, t.G1014_Z, i, mb);
    if (p.b > p.s(228) && p.b <= p.s(168))
        plainSex(t.G1519_M, t.G1519_Z, i, mb);
    if (p.b > p.s(288) && p.b <= p.s(228))
        plainSex(t.G2024_M, t.G2024_Z, i, mb);
    if (p.b > p.s(324) && p.b <= p.s(288))
        plainSex(t.G25_M, t.G25_Z, i, mb);
    t.V_M[i] = t.G7_M[i] + t.G79_M[i] + t.G1014_M[i] + t.G1519_M[i] + t.G2024_M[i] + t.G25_M[i];
    t.V_Z[i] = t.G7_Z[i] + t.G79_Z[i] + t.G1014_Z[i] + t.G1519_Z[i] + t.G2024_Z[i] + t.G25_Z[i];
}

void plainCalculate2(TallyArrays& t, int i, const Plain& p, const std::string& mb) {
    // There is no younger limit, so a birth after the reference day counts here as well.
    if (p.s(2) <= p.b)
        plainSex(t.M2_M, t.M2_Z, i, mb);
    if (p.b > p.s(5) && p.b <= p.s(2))
        plainSex(t.M35_M, t.M35_Z, i, mb);
    if (p.b > p.s(11) && p.b <= p.s(5))
        plainSex(t.M611_M, t.M611_Z, i, mb);
    if (p.b > p.s(24) && p.b <= p.s(11))
        plainSex(t.G12_M, t.G12_Z, i, mb);
    if (p.b > p.s(48) && p.b <= p.s(24))
        plainSex(t.G34_M, t.G34_Z, i, mb);
    if (p.b > p.s(72) && p.b <= p.s(48))
        plainSex(t.G56_M, t.G56_Z, i, mb);
    t.V_M[i] = t.M2_M[i] + t.M35_M[i] + t.M611_M[i] + t.G12_M[i] + t.G34_M[i] + t.G56_M[i];
    t.V_Z[i] = t.M2_Z[i] + t.M35_Z[i] + t.M611_Z[i] + t.G12_Z[i] + t.G34_Z[i] + t.G56_Z[i];
}

// The conditional yields the chosen counter itself, not a copy, so the increment reaches the
// caller's field.
void plainAdd(std::int32_t& urban, std::int32_t& rural, bool grad) {
    ++(grad ? urban : rural);
}

// Only a first visit enters an age band, but every visit of a patient born after s(72) enters
// vkupno. The first band has no younger limit, so births after the reference day fall into it.
void plainCalculate3(VisitCounters& c, const Plain& p, bool grad, bool prvi) {
    if (prvi) {
        if (p.b > p.s(12))
            plainAdd(c.do_nula_grad, c.do_nula_selo, grad);
        else if (p.b > p.s(24) && p.b <= p.s(12))
            plainAdd(c.do_dve_grad, c.do_dve_selo, grad);
        else if (p.b > p.s(60) && p.b <= p.s(24))
            plainAdd(c.do_pet_grad, c.do_pet_selo, grad);
        else if (p.b > p.s(72) && p.b <= p.s(60))
            plainAdd(c.do_sest_grad, c.do_sest_selo, grad);
    }
    if (p.b > p.s(72))
        plainAdd(c.vkupno_grad, c.vkupno_selo, grad);
}

void plainCalculate4(VisitCounters& c, const Plain& p, bool grad, bool prvi) {
    if (prvi) {
        if (p.b > p.s(108) && p.b <= p.s(84))
            plainAdd(c.do_devet_grad, c.do_devet_selo, grad);
        if (p.b > p.s(168) && p.b <= p.s(108))
            plainAdd(c.do_cetirinaeset_grad, c.do_cetirinaeset_selo, grad);
        if (p.b > p.s(228) && p.b <= p.s(168))
            plainAdd(c.do_devetnaeset_grad, c.do_devetnaeset_selo, grad);
        if (p.b > p.s(288) && p.b <= p.s(228))
            plainAdd(c.do_dvaeseticetiri_grad, c.do_dvaeseticetiri_selo, grad);
    }
    // Both counts below ignore prvi. A repeat visit at age 10 raises vkupno alone; any visit at
    // age 25 raises vkupno and od_24_27, and none of the first-visit bands, which end at s(288).
    if (p.b > p.s(324) && p.b <= p.s(84))
        plainAdd(c.vkupno_grad, c.vkupno_selo, grad);
    if (p.b > p.s(324) && p.b <= p.s(288))
        plainAdd(c.od_24_27_grad, c.od_24_27_selo, grad);
}

void plainCalculate5(VisitCounters& c, const Plain& p, bool grad, bool prvi, const std::string& osnov,
                     const std::string& clen) {
    if (!(p.b > p.s(1800) && p.b <= p.s(240)))
        return;
    plainAdd(c.vkupno_grad, c.vkupno_selo, grad);
    if (prvi)
        plainAdd(c.prvi_grad, c.prvi_selo, grad);
    std::string basis = osnov;
    // Strips blanks, tabs and other control characters from both ends, so " 1\t" becomes "1". The
    // cast keeps bytes above 127 from turning negative, and so being stripped, where char is
    // signed.
    while (!basis.empty() && static_cast<unsigned char>(basis.back()) <= ' ')
        basis.pop_back();
    while (!basis.empty() && static_cast<unsigned char>(basis.front()) <= ' ')
        basis.erase(0, 1);
    if (basis == "1")
        plainAdd(c.se_grad, c.se_selo, grad);
    if (basis == "5")
        plainAdd(c.zemjodelci_grad, c.zemjodelci_selo, grad);
    // A subset of the se count. Unlike the basis, clen is compared as given, without trimming.
    if (basis == "1" && clen == "00")
        plainAdd(c.nositeli_grad, c.nositeli_selo, grad);
}

// ---- The sweep ----

std::string describe(sys_days referenceDay, sys_days birthDay) {
    const auto text = [](sys_days day) {
        const Date d = toDate(day);
        return std::to_string(d.y) + "-" + std::to_string(d.m) + "-" + std::to_string(d.d);
    };
    return "reference day " + text(referenceDay) + ", born " + text(birthDay);
}

// Streamed into an ASSERT, so this text is built only when the comparison fails and costs the
// sweep nothing otherwise.
std::string differs(const VisitCounters& fast, const VisitCounters& plain) {
    return "\n  counters: " + testing::PrintToString(nonZeroCounters(fast)) +
           "\n  by the rule: " + testing::PrintToString(nonZeroCounters(plain));
}

// The size must cover every array that forEachArray visits, because k is not checked. The
// classifiers here fill 18 different bands plus V, each for two sexes: 19 * 2 = 38.
std::array<std::int32_t, 38> rowOf(const TallyArrays& t, int i) {
    std::array<std::int32_t, 38> row{};
    std::size_t k = 0;
    forEachArray(t, [&](std::string_view, auto cells) { row[k++] = cells[i]; });
    return row;
}

// Reference days: every day of 2019 to 2025 (two leap years, every month end), the turn of 2000 and of
// 2100, and for every age limit the days whose shifted day lies around 30 December 1899.
std::vector<sys_days> referenceDays() {
    // The name hides std::chrono::days in this function, which is why the type is written out in
    // full below.
    std::vector<sys_days> days;
    const auto addRange = [&](sys_days from, sys_days to) {
        for (sys_days d = from; d <= to; d += std::chrono::days{1})
            days.push_back(d);
    };
    addRange(sys_days{2019y / 1 / 1}, sys_days{2025y / 12 / 31});
    addRange(sys_days{1999y / 12 / 1}, sys_days{2000y / 3 / 31});
    addRange(sys_days{2099y / 12 / 1}, sys_days{2100y / 3 / 31});
    for (const int months : Reference::AgeLimits) {
        // Shifts day zero forward, so that shifting back lands near it again: 1560 months gives 30
        // December 2029. Forty days each way reach past the month's end on both sides.
        const sys_days centre = toDays(shiftedBy({1899, 12, 30}, months));
        addRange(centre - std::chrono::days{40}, centre + std::chrono::days{40});
    }
    return days;
}

// Birth days around every shifted day of the reference day, day zero, and around the reference day.
std::vector<sys_days> birthDays(sys_days referenceDay) {
    std::vector<sys_days> days;
    const auto addAround = [&](sys_days centre, int spread) {
        for (int k = -spread; k <= spread; ++k)
            days.push_back(centre + std::chrono::days{k});
    };
    // Two days either side of each limit show an error of a single day in either direction.
    for (const int months : Reference::AgeLimits)
        addAround(toDays(shiftedBy(toDate(referenceDay), -months)), 2);
    addAround(sys_days{1899y / 12 / 30}, 1);
    addAround(referenceDay, 1);
    // Well after the reference day, to exercise the bands without a younger limit.
    days.push_back(referenceDay + std::chrono::days{45});
    return days;
}

TEST(ClassifierEquivalence, ShiftedDaysMatchTheFieldByFieldShift) {
    for (const sys_days referenceDay : referenceDays()) {
        const Reference datum{year_month_day{referenceDay}};
        for (const int months : Reference::AgeLimits)
            ASSERT_EQ(datum.shifted(months), toDays(shiftedBy(toDate(referenceDay), -months)))
                << describe(referenceDay, referenceDay) << ", " << months << " months";
    }
}

// One pair of arrays serves the whole sweep and all three classifiers, so counts pile up and the
// rows are compared after each call, which ties a difference to the call that caused it.
TEST(ClassifierEquivalence, AgeBandsMatchTheDateTimeComparison) {
    using Plain3 = void (*)(TallyArrays&, int, const Plain&, const std::string&);
    using Fast3 = demographics::BandCount (*)(TallyArrays&, int, const Reference&, std::string_view, sys_days);
    const std::array<std::pair<Fast3, Plain3>, 3> classifiers = {{{demographics::calculate, plainCalculate},
                                                                  {demographics::calculate1, plainCalculate1},
                                                                  {demographics::calculate2, plainCalculate2}}};
    // They differ only in digits 10 to 12. The date in them plays no part in the plain rule, which
    // takes the age from birthDay.
    const std::string mbs[] = {"0101990451234", "0101990455674"};
    auto fast = std::make_unique<TallyArrays>();
    auto plain = std::make_unique<TallyArrays>();
    constexpr int I = 7;
    int k = 0;
    for (const sys_days referenceDay : referenceDays()) {
        const Reference datum{year_month_day{referenceDay}};
        for (const sys_days birthDay : birthDays(referenceDay)) {
            const Plain p{toDate(referenceDay), dateTimeValue(birthDay, 0)};
            const std::string& mb = mbs[k++ % 2];
            for (const auto& [fastClassifier, plainClassifier] : classifiers) {
                fastClassifier(*fast, I, datum, mb, birthDay);
                plainClassifier(*plain, I, p, mb);
                ASSERT_EQ(rowOf(*fast, I), rowOf(*plain, I)) << describe(referenceDay, birthDay);
            }
        }
    }
    // The loop compares slot 7 only; this also catches a write to another slot.
    EXPECT_TRUE(*fast == *plain);
}

TEST(ClassifierEquivalence, VisitTalliesMatchTheDateTimeComparison) {
    const std::pair<std::string, std::string> bases[] = {
        {"1", "00"}, {" 1\t", "01"}, {"5", "00"}, {"", ""}, {" 1", "00"}};
    VisitCounters fast;
    VisitCounters plain;
    int k = 0;
    for (const sys_days referenceDay : referenceDays()) {
        const Reference datum{year_month_day{referenceDay}};
        for (const sys_days birthDay : birthDays(referenceDay)) {
            const Plain p{toDate(referenceDay), dateTimeValue(birthDay, 0)};
            // The periods 2, 3 and 5 share no factor, so 30 successive birth days go through every
            // combination of place, first visit and basis.
            const bool grad = k % 2 == 0;
            const bool prvi = k % 3 != 0;
            const auto& [osnov, clen] = bases[k % 5];
            ++k;
            demographics::calculate3(fast, datum, birthDay, grad, prvi);
            plainCalculate3(plain, p, grad, prvi);
            ASSERT_EQ(fast, plain) << "calculate3, " << describe(referenceDay, birthDay) << differs(fast, plain);
            demographics::calculate4(fast, datum, birthDay, grad, prvi);
            plainCalculate4(plain, p, grad, prvi);
            ASSERT_EQ(fast, plain) << "calculate4, " << describe(referenceDay, birthDay) << differs(fast, plain);
            demographics::calculate5(fast, datum, birthDay, grad, prvi, osnov, clen);
            plainCalculate5(plain, p, grad, prvi, osnov, clen);
            ASSERT_EQ(fast, plain) << "calculate5, " << describe(referenceDay, birthDay) << differs(fast, plain);
        }
    }
}

} // namespace
