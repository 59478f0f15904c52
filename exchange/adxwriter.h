#pragma once

#include "exchange/exchangeform.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

namespace exchange {

// The namespace of ADX documents, and the one of this program's own attributes on a group.
inline constexpr char AdxNamespace[] = "urn:ihe:qrph:adx:2015";
inline constexpr char ProvenanceNamespace[] = "urn:izvestai:exchange:2026";

// The form as an ADX document in UTF-8: root adx with the export time; one group with orgUnit,
// period (first day and duration of the DHIS2 period), dataSet, the morbidity form's
// attributeOptionCombo (the same identifier as the DHIS2 file's), completeDate (the export's
// day), and as attributes of this program's namespace the program's version, the register
// record and the import options DHIS2 reads the file with; one dataValue per count with
// dataElement, value and the cell's disaggregation (sex and ageGroup, or a visits row's
// settlement), or the institute's categoryOptionCombo where the mapping gives one. Refuses a
// period DHIS2 does not store exactly.
reportdoc::WriteResult writeAdx(const ExchangeForm& form, const Provenance& provenance, QIODevice& out);

} // namespace exchange
