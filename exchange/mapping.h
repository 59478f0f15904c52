#pragma once

#include "data/morbidityfilter.h"
#include "exchange/countcells.h"
#include "reports/forms/filledform.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// The regional institute's identifiers for a form's count cells, read from its mapping file:
// UTF-8 (a byte-order mark is allowed), fields separated by ';' (a field in double quotes may
// hold ';', and "" for a quote), a header line naming the columns cell, dataElement and
// categoryOptionCombo, and optionally form, attributeOptionCombo, orgUnit and dataSet; other
// columns are left to the people who fill it in. A line names one count cell as the form's --cells
// output names it (any letter case), or, on a morbidity form, the settlement a run is made for
// ("settlement:grad", "settlement:selo", "settlement:gradselo") with the institute's attribute
// option combination for it. A cell left out, or with its identifiers empty, keeps the readable
// defaults. With a form column one file serves all six forms: each form reads its own lines.
class Mapping {
    Q_DECLARE_TR_FUNCTIONS(exchange::Mapping)

public:
    struct Cell {
        QString dataElement;         // empty: the default
        QString categoryOptionCombo; // empty: the default
        int line = 0;                // in the file, from 1
    };
    struct Settlement {
        QString attributeOptionCombo;
        int line = 0;
    };

    // Refuses, naming the line: a file that is not UTF-8; a header without the three columns; a
    // form, cell or settlement the form does not have; a cell named twice; an identifier longer
    // than DHIS2's 50 characters or holding a control character; two different orgUnit values in
    // the file, or dataSet values of the form; an identity (data element and category option
    // combination) that two cells would share; one attribute option combination for two
    // settlements; DHIS2 UIDs and codes mixed among the data elements, or among the category and
    // attribute option combinations, which DHIS2 reads with one scheme each. Throws ExchangeError.
    static Mapping read(const QByteArray& content, const reports::forms::FormId& form, const QString& fileName);
    // The same from a file; a file that cannot be read is refused naming it.
    static Mapping readFile(const QString& path, const reports::forms::FormId& form);

    // None for a cell the file does not map. Names as the runs write them.
    const Cell* cell(const std::string& name) const;
    // None where the file names no attribute option combination for the settlement.
    const Settlement* settlement(data::Settlement settlement) const;
    // Empty where the file gives none.
    const QString& orgUnit() const { return m_orgUnit; }
    const QString& dataSet() const { return m_dataSet; }
    const QString& fileName() const { return m_fileName; }
    // Whether the file names each line's form, so that it serves several forms.
    bool namesForms() const { return m_namesForms; }

private:
    std::map<std::string, Cell> m_cells; // by lower-case name
    std::map<data::Settlement, Settlement> m_settlements;
    QString m_orgUnit;
    QString m_dataSet;
    QString m_fileName;
    bool m_namesForms = false;
};

// Whether an identifier is a DHIS2 UID: 11 letters and digits, a letter first.
bool isDhis2Uid(const QString& identifier);

// What DHIS2 stores a count cell's value under, beside the organisation unit, the period and the
// run's attribute option combination: the institute's identifiers, or the readable defaults.
struct CellIdentity {
    QString dataElement;
    QString categoryOptionCombo;
    bool comboMapped = false;
    int line = 0; // the mapping's line that gives either identifier; 0 for the defaults
};
CellIdentity identityOf(const CountCellDefinition& cell, const Mapping* mapping);

// The attribute option combination of a run of the form: on a morbidity form the institute's for
// the run's settlement or the readable default; empty on a visits form (DHIS2's default).
QString attributeOptionComboOf(const reports::forms::FormId& form, data::Settlement settlement,
                               const Mapping* mapping);

// The forms exported together, each with its mapping (none: the readable identifiers).
struct MappedForm {
    reports::forms::FormId form;
    const Mapping* mapping = nullptr;
};

// Refuses two count cells of different forms that DHIS2 would store under one identity (data
// element, category option combination and attribute option combination) in a run of the
// settlement, naming both forms, cells and lines. Throws ExchangeError.
void checkDistinct(const std::vector<MappedForm>& forms, data::Settlement settlement);

// A complete mapping file for the form: its header, on a morbidity form one line per settlement,
// and one line per count cell with empty identifiers, the form's name, and the cell's printed
// row, column, sex, age band, settlement and default identifiers beside them. The templates of
// several forms, their headers but the first left out, make one file for them all.
QByteArray mappingTemplate(const reports::forms::FormId& form, bool withHeader = true);

} // namespace exchange
