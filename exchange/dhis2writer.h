#pragma once

#include "exchange/exchangeform.h"
#include "reportdoc/writeresult.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QString>

namespace exchange {

class Dhis2 {
    Q_DECLARE_TR_FUNCTIONS(exchange::Dhis2)

public:
    // The form as a DHIS2 data value set in JSON (UTF-8): idScheme ("CODE", or "UID" where the
    // mapping gives UIDs throughout) and the scheme of each kind that differs from it, dataSet,
    // completeDate (the export's day), period, orgUnit, a morbidity form's attributeOptionCombo
    // (its settlement), dataValues with dataElement, categoryOptionCombo and value (as DHIS2
    // writes it, a string), and this program's version, export time and register record under
    // "izvestai". Refuses a period DHIS2 does not store exactly.
    static reportdoc::WriteResult write(const ExchangeForm& form, const Provenance& provenance, QIODevice& out);
};

} // namespace exchange
