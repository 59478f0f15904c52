#pragma once

#include "reports/morbidity/diagnosisgrouptable.h"

#include <string_view>
#include <vector>

namespace morbiditytest {

// The plain reading of a table: every term of every row, row by row; a row counts the visit once
// when any of its terms holds.
inline std::vector<int> naiveRows(const reports::morbidity::DiagnosisGroupTable& table, std::string_view category,
                                  std::string_view subdivision) {
    std::vector<int> rows;
    for (const reports::morbidity::GroupRow& row : table.rows) {
        for (const reports::morbidity::DiagnosisTerm& term : row.terms) {
            if (term.category == category && (term.anySubdivision || term.subdivision == subdivision)) {
                rows.push_back(row.index);
                break;
            }
        }
    }
    return rows;
}

} // namespace morbiditytest
