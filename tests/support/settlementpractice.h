#pragma once

#include "data/query.h"

#include <string>
#include <vector>

struct pg_conn;

namespace testsupport {

// A small hand-made practice around the settlement rules: patients whose settlement code is the
// first or the last of the urban list, a code not in it, or missing; registered with one of two
// doctors or with none; adults, school children and small children of both sexes. Each patient
// has visits of every kind of service on the day before the period, its first day, its last day
// and the day after it, with diagnoses that the morbidity forms count.
void loadSettlementPractice(pg_conn* owner);

// The period of that practice, and the doctors' codes.
inline const data::Period SettlementPeriod{std::chrono::year(2024) / 4 / 1, std::chrono::year(2024) / 6 / 15};
inline const std::vector<std::string> SettlementDoctors = {"000101", "000103"};

} // namespace testsupport
