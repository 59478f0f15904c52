#pragma once

#include "reports/forms/filledform.h"

#include <QString>

#include <string>
#include <vector>

namespace exchange {

// One count cell of a form as the exchange formats identify it: by a code of the form's row
// (morbidity forms) or column (visits forms) and the cell's disaggregation. Codes are ASCII
// tokens; printed texts are the form's own, as they read on it (Cyrillic for its MAC C texts).
struct CountCellDefinition {
    // The cell's name as the run writes it ("memo69", "vkupno_grad").
    std::string name;
    // The data element's readable code: the form's short code, then "row6" (the row's index, not
    // its printed number), "chapter1" (the chapter's subtotal, in the order of the form's
    // chapters), "total" (the grand total row) or "col5" (a visits form's column by its number;
    // where the form prints a number twice, the later column takes the number of its place):
    // "MG_row6", "VS_col5". Unique across the six forms, so that their files never share a value.
    std::string element;
    // Morbidity forms: "M" or "F", and the age band over the column as printed ("25-34 г.", or
    // the form's own heading of the columns of all ages). Empty on the visits forms.
    std::string sex;
    QString ageGroup;
    // Visits forms: "grad", "selo" or "gradselo" by the cell's row. Empty on the morbidity forms,
    // whose settlement is the choice of the run.
    std::string settlement;
    // What the form prints for the cell's row and over its column, for the people who map it.
    QString printedRow;
    QString printedColumn;
};

// Every count cell of the form, in the order the run writes them: the cells a form's --cells
// output holds as counts, and no others.
const std::vector<CountCellDefinition>& countCells(const reports::forms::FormId& form);

// DHIS2's category option combination of the cell when the institute gives none: its sex, age
// band and settlement, those it has, joined by ", " ("M, 25-34 г.", "grad").
QString defaultCategoryOptionCombo(const CountCellDefinition& cell);

// The settlement code of a morbidity run's choice: "grad", "selo" or "gradselo".
std::string settlementCode(data::Settlement settlement);

// The form's short code that starts its data elements: the first letters of its name's parts,
// "MG" for morbidity-general, "VS" for visits-school.
std::string formCode(const reports::forms::FormId& form);

// DHIS2's attribute option combination of a morbidity run's settlement when the institute gives
// none: "settlement_grad", "settlement_selo", "settlement_gradselo". Not the visits forms' own
// category option combinations of their rows ("grad"), which DHIS2 keeps as other objects
// under codes of their own.
QString defaultAttributeOptionCombo(data::Settlement settlement);

} // namespace exchange
