// The counting core per visit: the row lookup of a morbidity form and its age-band classifier,
// and the visit classifiers of the visits forms, over a synthetic mix of visits shaped like a
// practice's (frequent primary-care categories, a spread of others, subdivisions, ages 0 to 100).
// The counter "per_visit" is the time per visit row.
#include "demographics/agebandtally.h"
#include "demographics/reference.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "demographics/visittally.h"
#include "reports/morbidity/diagnosisgrouptable.h"
#include "reports/morbidity/rowlookup.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using reports::morbidity::RowLookup;

constexpr std::size_t VisitCount = 1 << 16;
// A fixed day rather than today's, so that the ages do not shift with the date of the run.
const year_month_day ReferenceDay = year(2026) / December / 31;

// One synthetic row. It owns its strings, so the views handed to the classifiers stay valid as
// long as the list from visits() does.
struct Visit {
    std::string mb;
    std::string s_dija;
    std::string s_dija2;
    sys_days dat_r;
    bool grad;
    bool prvi;
    std::string osnov;
    std::string clen;
};

// A SplitMix64 generator: the state moves by a constant step and a copy of it is scrambled.
// Unsigned arithmetic wraps by definition, so one seed gives the same sequence with every
// compiler.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. `n` must be positive: zero would divide by zero. The remainder favours low
    // values slightly, which does not matter for limits this small.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

// The list is built on the first call and shared by all benchmarks. Each of them calls this before
// its timed loop, so that building the rows is not measured.
const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = [] {
        static constexpr std::array<const char*, 40> common = {
            "J06", "J00", "J02", "J03", "J20", "J18", "J45", "I10", "I11", "I20", "I25", "E11", "E10", "E78",
            "M54", "M17", "M79", "K29", "K21", "K59", "A09", "B34", "H10", "H66", "L20", "L30", "N39", "N30",
            "R50", "R51", "F41", "F32", "G43", "D50", "Z00", "Z01", "Z23", "Z34", "O21", "S93"};
        static constexpr std::array<const char*, 14> subdivisions = {"0", "1",  "2",  "3",  "4",  "5",  "8",
                                                                     "9", "0+", "1+", "2+", "9+", "00", "99"};
        // Repeated entries act as weights: "1" fills three of six places and is drawn about half
        // the time; in the next list "00" is drawn in two of five.
        static constexpr std::array<const char*, 6> bases = {"1", "1", "1", "5", "2", "10"};
        static constexpr std::array<const char*, 5> members = {"00", "00", "01", "02", "10"};
        // With the seed fixed, runs of one build count the same visits. Adding, removing or moving
        // a draw below changes every row after it, and timings are then no longer comparable with
        // earlier ones.
        Random random(20261215);
        std::vector<Visit> v;
        v.reserve(VisitCount);
        const sys_days last{ReferenceDay};
        for (std::size_t i = 0; i < VisitCount; ++i) {
            Visit visit;
            // About one visit in a thousand, some 65 of the 65536, gets this one day in 1899. The
            // others lie 0 to 36864 days before the reference day, the earliest on 26 January
            // 1926.
            visit.dat_r =
                random.below(1000) == 0 ? sys_days{year(1899) / December / 30} : last - days(random.below(101 * 365));
            // Room for every field at its widest, though the numbers drawn never need it.
            char mb[48];
            const year_month_day birth{visit.dat_r};
            // Thirteen digits, the first seven from dat_r with the year cut to three: 5 March 1987
            // begins "0503987", and a day in 2004 has "004" for its year. The last digit is drawn
            // like the others, not computed from them.
            std::snprintf(mb, sizeof mb, "%02u%02u%03d%02d%03d%d", static_cast<unsigned>(birth.day()),
                          static_cast<unsigned>(birth.month()), static_cast<int>(birth.year()) % 1000,
                          40 + random.below(10), random.below(1000), random.below(10));
            visit.mb = mb;
            if (random.below(100) < 55) {
                visit.s_dija = common[static_cast<std::size_t>(random.below(common.size()))];
            } else {
                // A letter and two digits, 2600 possible categories, so these visits spread widely
                // over the table and may now and then hit a common one too.
                visit.s_dija = {static_cast<char>('A' + random.below(26)), static_cast<char>('0' + random.below(10)),
                                static_cast<char>('0' + random.below(10))};
            }
            const int sub = random.below(100);
            // Below 50 the field stays empty, so about half the visits carry no subdivision.
            if (sub >= 50)
                visit.s_dija2 = subdivisions[static_cast<std::size_t>(random.below(subdivisions.size()))];
            visit.grad = random.below(100) < 60;
            visit.prvi = random.below(2) == 0;
            visit.osnov = bases[static_cast<std::size_t>(random.below(bases.size()))];
            visit.clen = members[static_cast<std::size_t>(random.below(members.size()))];
            v.push_back(std::move(visit));
        }
        return v;
    }();
    return all;
}

// Call it after the timed loop, when the iteration count is final.
void perVisit(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * VisitCount));
    // The library multiplies the value by the iterations, divides by the time and inverts the
    // result: a pass of 6.5536 ms over 65536 visits shows as 100 ns.
    state.counters["per_visit"] = benchmark::Counter(
        static_cast<double>(VisitCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Classifier = demographics::BandCount (*)(demographics::TallyArrays&, int, const demographics::Reference&,
                                               std::string_view, sys_days);

// One morbidity form: the rows of the visit's diagnosis, then the classifier once per row.
void morbidity(benchmark::State& state, const reports::morbidity::DiagnosisGroupTable& (*table)(),
               Classifier classify) {
    // The lookup is built outside the timed loop, so its construction does not count towards the
    // time per visit.
    const RowLookup lookup(table());
    const demographics::Reference reference(ReferenceDay);
    // One set of tallies serves all passes without being reset; only the time matters here, not
    // what they hold at the end.
    auto tallies = std::make_unique<demographics::TallyArrays>();
    const std::vector<Visit>& all = visits();
    for (auto _ : state) {
        for (const Visit& v : all) {
            // A visit may belong to several rows, each classified separately; one with no row
            // costs the lookup alone.
            for (int index : lookup.rows(v.s_dija, v.s_dija2))
                classify(*tallies, index, reference, v.mb, v.dat_r);
        }
        // Giving out the pointer and then clobbering memory makes the compiler treat the tallies
        // as read; otherwise it could drop the counting as unused work.
        benchmark::DoNotOptimize(tallies->V_M.data());
        benchmark::ClobberMemory();
    }
    perVisit(state);
}

// The three forms run the same loop and differ only in table and classifier, so differences
// between their times come from those two.
void BM_CountingGeneralMedicine(benchmark::State& state) {
    morbidity(state, &reports::morbidity::generalMedicineTable, &demographics::calculate);
}
void BM_CountingSchool(benchmark::State& state) {
    morbidity(state, &reports::morbidity::schoolTable, &demographics::calculate1);
}
void BM_CountingChildren(benchmark::State& state) {
    morbidity(state, &reports::morbidity::childrenTable, &demographics::calculate2);
}

// The row lookup alone, for the general-medicine table.
void BM_RowLookupGeneralMedicine(benchmark::State& state) {
    const RowLookup lookup(reports::morbidity::generalMedicineTable());
    const std::vector<Visit>& all = visits();
    for (auto _ : state) {
        // Summing the row counts gives each lookup a used result; without the sum passed on below,
        // the compiler could remove the loop.
        int found = 0;
        for (const Visit& v : all)
            found += lookup.rows(v.s_dija, v.s_dija2).size();
        benchmark::DoNotOptimize(found);
    }
    perVisit(state);
}

// The general-medicine visits classifier.
void BM_Calculate5(benchmark::State& state) {
    const demographics::Reference reference(ReferenceDay);
    demographics::VisitCounters counters;
    const std::vector<Visit>& all = visits();
    for (auto _ : state) {
        for (const Visit& v : all)
            demographics::calculate5(counters, reference, v.dat_r, v.grad, v.prvi, v.osnov, v.clen);
        benchmark::DoNotOptimize(&counters);
        benchmark::ClobberMemory();
    }
    perVisit(state);
}

// The three visits classifiers on one row, as 'report all' counts.
void BM_VisitClassifiersAll(benchmark::State& state) {
    const demographics::Reference reference(ReferenceDay);
    // One set of counters per classifier, so that the three forms' counts do not mix.
    std::array<demographics::VisitCounters, 3> counters;
    const std::vector<Visit>& all = visits();
    for (auto _ : state) {
        // All three classifiers run within a single pass, so per_visit here covers three calls;
        // set against BM_Calculate5 it shows what the other two add.
        for (const Visit& v : all) {
            demographics::calculate5(counters[0], reference, v.dat_r, v.grad, v.prvi, v.osnov, v.clen);
            demographics::calculate4(counters[1], reference, v.dat_r, v.grad, v.prvi);
            demographics::calculate3(counters[2], reference, v.dat_r, v.grad, v.prvi);
        }
        benchmark::DoNotOptimize(counters.data());
        benchmark::ClobberMemory();
    }
    perVisit(state);
}

} // namespace

// The function names registered here are the ones printed in the results and matched by
// --benchmark_filter.
BENCHMARK(BM_CountingGeneralMedicine);
BENCHMARK(BM_CountingSchool);
BENCHMARK(BM_CountingChildren);
BENCHMARK(BM_RowLookupGeneralMedicine);
BENCHMARK(BM_Calculate5);
BENCHMARK(BM_VisitClassifiersAll);

BENCHMARK_MAIN();
