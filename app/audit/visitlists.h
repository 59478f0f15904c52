#pragma once

#include "reportdoc/writeresult.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace app::audit {

// A list of visits: column headers and one row per visit (or per addition to a cell). A value is
// a QString, a QDate or an integer, so that a window sorts days as days and numbers as numbers.
struct VisitTable {
    QStringList headers;
    std::vector<QVariantList> rows;
};

// The columns of the two lists that both programs show and write: the visits behind a count cell
// and the lines of the data check. One place, so that the window and the batch program's files
// name and fill them alike.
class VisitLists {
    Q_DECLARE_TR_FUNCTIONS(app::audit::VisitLists)

public:
    // Visit date, personal number, patient, registered doctor, settlement, birth date, diagnosis,
    // subdivision, kind of service and, for a morbidity form, the row of the form.
    static QStringList additionHeaders(bool morbidity);
    static QVariantList additionRow(const reports::audit::Addition& addition, bool morbidity);

    // Problems, first visit, personal number, patient, doctor (the registered one, or the examining
    // one for an examination of no insured person; by name and code), diagnosis, visits.
    static QStringList checkHeaders();
    static QVariantList checkRow(const reports::audit::CheckLine& line);

    // The whole lists, headers and rows.
    static VisitTable additionsTable(const std::vector<reports::audit::Addition>& additions, bool morbidity);
    static VisitTable checkTable(const reports::audit::PeriodCheck& check);

    // The names of the lists' sheets in a workbook.
    static QString additionsSheetName();
    static QString checkSheetName();
};

// A list as CSV, in UTF-8 with a byte-order mark: ';'-separated lines ended CR LF, the headers
// first. Days as DD.MM.YYYY. A text is quoted only when it holds ';', '"' or a line break; quotes
// inside are doubled. A text that begins with '=', '+', '-' or '@' (a name as the practice's
// database holds it) gets a leading apostrophe, so that a spreadsheet shows it as text and runs
// no formula.
QByteArray csvStart(const QStringList& headers);
QByteArray csvLine(const QVariantList& values);
// The line of csvLine(VisitLists::additionRow(addition, morbidity)), appended to out without the
// texts and values of a row in between: the batch program writes millions of them.
void appendAdditionCsvLine(QByteArray& out, const reports::audit::Addition& addition, bool morbidity);
reportdoc::WriteResult writeVisitCsv(const VisitTable& table, QIODevice& out);

} // namespace app::audit
