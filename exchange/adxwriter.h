#pragma once

#include "exchange/exchangeform.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

namespace exchange {

// The namespace of ADX documents, and the one of this program's own attributes on a group.
inline constexpr char AdxNamespace[] = "urn:ihe:qrph:adx:2015";
inline constexpr char ProvenanceNamespace[] = "urn:izvestai:exchange:2026";

// The form as an ADX document in UTF-8: root adx with the export time; one group with orgUnit,
// period (first day and duration), dataSet, completeDate (the export's day) and the program's
// version and register record as attributes of this program's namespace; one dataValue per
// count with dataElement, value and the cell's disaggregation (sex, ageGroup, settlement), or
// the institute's categoryOptionCombo where the mapping gives one.
reportdoc::WriteResult writeAdx(const ExchangeForm& form, const Provenance& provenance, QIODevice& out);

} // namespace exchange
