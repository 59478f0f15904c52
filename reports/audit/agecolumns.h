#pragma once

#include "reports/audit/celldrill.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reports::audit {

// The ages a column of a form takes, as its run counts them: the patient's age in whole months on
// the period's last day, from `from` up to, not including, `beyond` (no upper limit without it).
// These are the classifiers' limits, not the ages the column's heading suggests: the general
// medicine column "25-34 g." takes 288 to 407 months, that is 24 to 33 years.
struct AgeRange {
    int from = 0;
    std::optional<int> beyond;
    bool beyondIncluded = false; // the day of reaching `beyond` months still counts (the forms' oldest limits)
    bool bornLater = false;      // birth days after the period's last day count too
    bool operator==(const AgeRange&) const = default;
};

// A column of a form that counts an age band, and the cells that head it.
struct AgeColumn {
    std::string heading;            // the form's heading of the column, as stored (8-bit)
    std::vector<std::string> cells; // the heading's cells: the band, the sexes, the column numbers
    AgeRange ages;
    bool firstVisitsOnly = false;   // visits forms: only first visits count in it
};

struct FormAges {
    // Every age the form counts; a patient of any other age counts nowhere on it.
    AgeRange counted;
    // The age columns from the left, as the form prints them.
    std::vector<AgeColumn> columns;
};

const FormAges& formAges(const Form& form);
// The form of a report document's name ("frxDeca"); none for another name.
std::optional<Form> formOfDocument(std::string_view documentName);

// The age column one of whose heading cells has this name (any letter case), or none.
const AgeColumn* ageColumnOf(const Form& form, std::string_view cellName);

} // namespace reports::audit
