#pragma once

#include "demographics/birthdays.h"
#include "demographics/reference.h"
#include "demographics/visitcounters.h"

#include <chrono>
#include <string_view>

namespace demographics {

// The visit classifiers of the three visits reports. Each counts one visit row into the counters: the
// _grad counter when grad is true (a row of the urban query), the _selo counter otherwise. prvi marks a
// first visit. Ages are taken from the birth day datumR at the reference day. They cannot fail.

// Children: a first visit into do_nula (under 12 months, birth days after the reference day included),
// do_dve (12-23), do_pet (24-59) or do_sest (60-71); any visit under 72 months into vkupno.
void calculate3(VisitCounters& counters, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi);

// School children and youth: a first visit into do_devet (84-107 months), do_cetirinaeset (108-167),
// do_devetnaeset (168-227) or do_dvaeseticetiri (228-287); any visit of 84-323 months into vkupno, and of
// 288-323 months into od_24_27.
void calculate4(VisitCounters& counters, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi);

// General medicine: a visit from 240 months up to S(1800) (that day included while it lies before DayZero)
// counts into vkupno, into prvi when a first visit, and by basis of insurance osnov (blanks and control
// characters around it ignored): "1" into se, and also into nositeli when the member code clen is
// exactly "00"; "5" into zemjodelci. Other rows change nothing.
void calculate5(VisitCounters& counters, const Reference& datum, std::chrono::sys_days datumR, bool grad, bool prvi,
                std::string_view osnov, std::string_view clen);

// The birth days for which each classifier can change a counter: for a patient born on any other
// day a call changes nothing, so a run need not read such visits.
BirthDays calculate3BirthDays(const Reference& datum);
BirthDays calculate4BirthDays(const Reference& datum);
BirthDays calculate5BirthDays(const Reference& datum);

} // namespace demographics
