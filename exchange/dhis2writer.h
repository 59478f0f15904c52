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
    // Empty when DHIS2 takes the period (a calendar month, quarter or year); otherwise the
    // sentence that refuses it, naming the nearest calendar period.
    static QString periodRefusal(const data::Period& period);

    // The form as a DHIS2 data value set in JSON (UTF-8): dataSet, completeDate (the export's
    // day), period, orgUnit, for a morbidity form of one settlement its attributeOptionCombo
    // ("grad", "selo"), dataValues with dataElement, categoryOptionCombo and value (as DHIS2
    // writes it, a string), and this program's version, export time and register record under
    // "izvestai". Refuses a period that DHIS2 cannot take.
    static reportdoc::WriteResult write(const ExchangeForm& form, const Provenance& provenance, QIODevice& out);
};

} // namespace exchange
