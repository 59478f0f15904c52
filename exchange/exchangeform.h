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
    // ADX's disaggregation: sex and ageGroup (morbidity forms) or settlement (the visits forms'
    // rows), those the cell has.
    std::vector<std::pair<QString, QString>> attributes;
    std::int64_t value = 0;
};

// Whether each kind of identifier in a form's files is a DHIS2 UID or a code, as DHIS2 is told to
// read them.
struct IdSchemes {
    bool dataElement = false;
    bool orgUnit = false;
    // The category option combinations of the values and the form's attribute option combination.
    bool categoryOptionCombo = false;
    bool dataSet = false;

    // "UID" when every kind is a UID, otherwise "CODE".
    QString general() const;
    // The kinds that differ from the general scheme, by DHIS2's names for their schemes
    // ("dataElementIdScheme") with theirs.
    std::vector<std::pair<QString, QString>> exceptions() const;
    // The import options of DHIS2's ADX import that read the files as written: ADX is read by
    // code unless told otherwise, and its categories always are ("idScheme=CODE", or
    // "dataElementIdScheme=UID&orgUnitIdScheme=UID").
    QString adxImportOptions() const;
};

// A filled form ready for the exchange formats: one data value per count cell ("-" is 0),
// subtotals and totals included.
struct ExchangeForm {
    Q_DECLARE_TR_FUNCTIONS(exchange::ExchangeForm)

public:
    QString dataSet; // the form's name, or the mapping's
    QString orgUnit; // the institution's statistics number, or the mapping's
    data::Period period;
    // Morbidity forms: the attribute option combination of the run's settlement, the institute's
    // or "settlement_grad", "settlement_selo", "settlement_gradselo"; empty on the visits forms,
    // which DHIS2 stores under its default.
    QString attributeOptionCombo;
    IdSchemes schemes;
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
