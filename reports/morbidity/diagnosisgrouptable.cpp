#include "reports/morbidity/diagnosisgrouptable.h"

#include "reports/morbidity/parsedgrouptable.h"

namespace reports::morbidity {

namespace {
#include "children.inc"
#include "generalmedicine.inc"
#include "school.inc"
} // namespace

std::string_view typefaceName(Typeface face) {
    switch (face) {
    case Typeface::MacCSwiss:
        return "MAC C Swiss";
    case Typeface::Arial:
        return "Arial";
    case Typeface::TimesNewRoman:
        return "Times New Roman";
    }
    return {};
}

// Each table is read from its compiled-in text on first use (thread-safe); the tests read all
// three, so a fault in a text shows there.
const DiagnosisGroupTable& generalMedicineTable() {
    static const ParsedGroupTable table({generalMedicineText, sizeof generalMedicineText});
    return table.table();
}

const DiagnosisGroupTable& schoolTable() {
    static const ParsedGroupTable table({schoolText, sizeof schoolText});
    return table.table();
}

const DiagnosisGroupTable& childrenTable() {
    static const ParsedGroupTable table({childrenText, sizeof childrenText});
    return table.table();
}

} // namespace reports::morbidity
