#pragma once

#include "app/audit/compactlist.h"
#include "reportdoc/writeresult.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace app::audit {

// A few lines of a list as values: column headers and one row per visit (or per addition to a
// cell). A value is a QString, a QDate or an integer, or nothing. Long lists are CompactLists.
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

    // The additions behind a cell as a list: empty, then filled one addition at a time as they are
    // read, each line the values of additionRow.
    static CompactList additionsList(bool morbidity);
    static void addAddition(CompactList& list, const reports::audit::Addition& addition, bool morbidity);
    // The data check's lines as a list, each line the values of checkRow.
    static CompactList checkList(const reports::audit::PeriodCheck& check);

    // Where the columns the list window treats apart stand among the headers; -1 where a list has
    // none. The visits column counts the visits of a line's patient.
    struct Columns {
        int personalNumber = -1;
        int problem = -1;
        int kindOfService = -1;
        int visits = -1;
    };
    static Columns columnsOf(const QStringList& headers);

    // What the kinds of service mean, one sentence each, for a legend or a column's tooltip.
    static QStringList kindOfServiceLegend();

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
// The list's rows (numbers of its lines, in the order written) as CSV, written in pieces as they
// are made: the lines of csvLine(value...) after csvStart(headers).
reportdoc::WriteResult writeVisitCsv(const CompactList& list, const std::vector<std::uint32_t>& rows, QIODevice& out);

} // namespace app::audit
