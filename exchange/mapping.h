#pragma once

#include "reports/forms/filledform.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace exchange {

// The regional institute's identifiers for a form's count cells, read from its mapping file:
// UTF-8 (a byte-order mark is allowed), fields separated by ';' (a field in double quotes may
// hold ';', and "" for a quote), a header line naming the columns cell, dataElement and
// categoryOptionCombo, and optionally orgUnit and dataSet; other columns are left to the people
// who fill it in. A line names one count cell as the form's --cells output names it (any letter
// case); a cell left out, or with both identifiers empty, keeps the readable defaults.
class Mapping {
    Q_DECLARE_TR_FUNCTIONS(exchange::Mapping)

public:
    struct Cell {
        QString dataElement;         // empty: the default
        QString categoryOptionCombo; // empty: the default
        int line = 0;                // in the file, from 1
    };

    // Refuses, naming the line, a cell the form does not have, a cell named twice, an
    // identifier pair (dataElement, categoryOptionCombo) that two cells would share, and two
    // different orgUnit or dataSet values. Throws ExchangeError.
    static Mapping read(const QByteArray& content, const reports::forms::FormId& form, const QString& fileName);
    // The same from a file; a file that cannot be read is refused naming it.
    static Mapping readFile(const QString& path, const reports::forms::FormId& form);

    // None for a cell the file does not map. Names as the runs write them.
    const Cell* cell(const std::string& name) const;
    // Empty where the file gives none.
    const QString& orgUnit() const { return m_orgUnit; }
    const QString& dataSet() const { return m_dataSet; }

private:
    std::map<std::string, Cell> m_cells; // by lower-case name
    QString m_orgUnit;
    QString m_dataSet;
};

// A complete mapping file for the form, its header and one line per count cell with empty
// identifiers, and the cell's printed row, column, sex, age band and settlement beside them.
QByteArray mappingTemplate(const reports::forms::FormId& form);

} // namespace exchange
