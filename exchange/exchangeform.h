#pragma once

#include "exchange/mapping.h"
#include "reports/forms/filledform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace exchange {

// One count of a form as the exchange formats carry it.
struct DataValue {
    std::string cell;
    QString dataElement;
    // DHIS2's category option combination: the institute's, or the cell's disaggregation values
    // joined by ", " ("M, 25-34 г.", "grad").
    QString categoryOptionCombo;
    bool comboMapped = false;
    // ADX's disaggregation: sex, ageGroup and settlement, those the cell has.
    std::vector<std::pair<QString, QString>> attributes;
    std::int64_t value = 0;
};

// A filled form ready for the exchange formats: one data value per count cell ("-" is 0),
// subtotals and totals included.
struct ExchangeForm {
    Q_DECLARE_TR_FUNCTIONS(exchange::ExchangeForm)

public:
    QString dataSet; // the form's name, or the mapping's
    QString orgUnit; // the institution's statistics number, or the mapping's
    data::Period period;
    // Morbidity forms: the settlement choice of the run; empty on the visits forms.
    QString settlement;
    std::vector<DataValue> values;

    // Throws ExchangeError when there is no organisation unit, or a count cell of the form is
    // missing from the filled form or holds no count.
    static ExchangeForm of(const reports::forms::FilledForm& filled, const Mapping* mapping = nullptr);
};

// What both formats say about where the document comes from.
struct Provenance {
    QString programVersion;
    QDateTime exported;
    // The register's record of the form, when it was recorded.
    std::optional<std::int64_t> registerRecord;
};

} // namespace exchange
