#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace reports {

// One text that a run writes into its form: the cell's name (found regardless of letter case)
// and the text: ASCII, or UTF-8 where it comes from the database (a name, an address).
struct CellText {
    std::string name;
    std::string text;
    bool operator==(const CellText&) const = default;
};

// A run's result: every cell it writes, in the order it writes them.
using CellTexts = std::vector<CellText>;

// Writes a date in the computer's short date format; the caller knows the locale.
using DateWriter = std::function<std::string(std::chrono::year_month_day)>;

} // namespace reports
