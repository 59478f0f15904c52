/*
 * Adds one visit to the counters of a visits report, urban or rural by the grad flag. Each
 * calculate function compares the birth day with the limits held by Reference and may raise
 * several counters for the same visit, as totals and first visits overlap. The counters must be
 * cleared beforehand, since the functions only add.
 */
#include "demographics/visittally.h"

namespace demographics {

namespace {

void add(std::int32_t& urban, std::int32_t& rural, bool grad) {
    ++(grad ? urban : rural);
}

// Leading and trailing blanks and control characters removed.
std::string_view trimmed(std::string_view text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // trimmed as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void calculate3(VisitCounters& c, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi) {
    if (prvi) {
        if (datum.bornAfter<12>(datumR))
            add(c.do_nula_grad, c.do_nula_selo, grad);
        else if (datum.inAgeBand<12, 24>(datumR))
            add(c.do_dve_grad, c.do_dve_selo, grad);
        else if (datum.inAgeBand<24, 60>(datumR))
            add(c.do_pet_grad, c.do_pet_selo, grad);
        else if (datum.inAgeBand<60, 72>(datumR))
            add(c.do_sest_grad, c.do_sest_selo, grad);
    }
    // Outside the prvi test, so repeat visits count in the total too. Its limit is that of the
    // oldest band above, so a first visit counted there is also counted here.
    if (datum.bornAfter<72>(datumR))
        add(c.vkupno_grad, c.vkupno_selo, grad);
}

BirthDays calculate3BirthDays(const Reference& datum) {
    return {datum.firstBornAfter<72>(), std::nullopt};
}

void calculate4(VisitCounters& c, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi) {
    if (prvi) {
        if (datum.inAgeBand<84, 108>(datumR))
            add(c.do_devet_grad, c.do_devet_selo, grad);
        else if (datum.inAgeBand<108, 168>(datumR))
            add(c.do_cetirinaeset_grad, c.do_cetirinaeset_selo, grad);
        else if (datum.inAgeBand<168, 228>(datumR))
            add(c.do_devetnaeset_grad, c.do_devetnaeset_selo, grad);
        else if (datum.inAgeBand<228, 288>(datumR))
            add(c.do_dvaeseticetiri_grad, c.do_dvaeseticetiri_selo, grad);
    }
    // A first visit at 300 months matches no band above but raises both vkupno and od_24_27; a
    // repeat visit at 100 months raises vkupno alone.
    if (datum.inAgeBand<84, 324>(datumR))
        add(c.vkupno_grad, c.vkupno_selo, grad);
    if (datum.inAgeBand<288, 324>(datumR))
        add(c.od_24_27_grad, c.od_24_27_selo, grad);
}

BirthDays calculate4BirthDays(const Reference& datum) {
    return {datum.firstBornAfter<324>(), datum.firstBornAfter<84>()};
}

// The counters overlap: a first visit with osnov " 1 " and clen "00" raises vkupno, prvi, se and
// nositeli. Only osnov is trimmed before it is compared. The ostanati counters are not touched
// here.
void calculate5(VisitCounters& c, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi,
                std::string_view osnov, std::string_view clen) {
    if (!datum.inAgeBand<240, 1800>(datumR))
        return;
    add(c.vkupno_grad, c.vkupno_selo, grad);
    if (prvi)
        add(c.prvi_grad, c.prvi_selo, grad);
    const std::string_view basis = trimmed(osnov);
    if (basis == "1")
        add(c.se_grad, c.se_selo, grad);
    if (basis == "5")
        add(c.zemjodelci_grad, c.zemjodelci_selo, grad);
    if (basis == "1" && clen == "00")
        add(c.nositeli_grad, c.nositeli_selo, grad);
}

BirthDays calculate5BirthDays(const Reference& datum) {
    return {datum.firstBornAfter<1800>(), datum.firstBornAfter<240>()};
}

} // namespace demographics
