#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace demographics {

// A range of birth days: from first, included, up to end, not included; without an end every
// later birth day belongs to it as well.
struct BirthDays {
    std::chrono::sys_days first;
    std::optional<std::chrono::sys_days> end;

    bool contains(std::chrono::sys_days birthDay) const { return birthDay >= first && (!end || birthDay < *end); }
    bool operator==(const BirthDays&) const = default;
};

// The smallest range that holds both (and the days between them).
inline BirthDays spanning(const BirthDays& a, const BirthDays& b) {
    BirthDays both{std::min(a.first, b.first), std::nullopt};
    if (a.end && b.end)
        both.end = std::max(*a.end, *b.end);
    return both;
}

} // namespace demographics
