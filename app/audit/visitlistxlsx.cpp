/*
 * Writes chosen rows of a CompactList as a one-sheet workbook. The number of rows is tested first;
 * then the headings fill sheet row 0, the list rows follow one by one with their cells written by
 * the column's kind, and finish() sends the result to the device.
 */
#include "app/audit/visitlistxlsx.h"

#include "app/audit/visitlists.h"
#include "app/shared/dates.h"
#include "reportdoc/xlsxsheet.h"

namespace app::audit {

reportdoc::WriteResult writeVisitXlsx(const CompactList& list, const std::vector<std::uint32_t>& rows, QIODevice& out,
                                      const QString& sheetName) {
    // A sheet holds 1,048,576 rows, the headers' among them: refused before any is made.
    constexpr std::size_t MostLines = 1'048'575;
    // The headings take one of the 1,048,576 rows, so 1,048,575 lines still fit and one more is
    // refused.
    if (rows.size() > MostLines)
        return reportdoc::WriteResult::failure(
            VisitLists::tr("A workbook's sheet holds at most %1 lines and the list has %2. Save it as CSV instead.")
                .arg(countText(static_cast<std::int64_t>(MostLines)),
                     countText(static_cast<std::int64_t>(rows.size()))));
    // Row by row: a list of a year's visits makes its workbook in flat memory.
    reportdoc::XlsxSheet sheet(sheetName, reportdoc::XlsxSheet::Order::RowByRow);
    for (int c = 0; c < list.columnCount(); ++c)
        sheet.heading(0, c, list.headers()[c]);
    int line = 1;
    for (const std::uint32_t row : rows) {
        for (int c = 0; c < list.columnCount(); ++c) {
            if (list.isEmpty(row, c))
                continue;
            switch (list.kind(c)) {
            case CompactList::Kind::Text:
                sheet.text(line, c, list.textBytes(row, c));
                break;
            case CompactList::Kind::Day:
                sheet.day(line, c, toYearMonthDay(list.day(row, c)));
                break;
            case CompactList::Kind::Number:
                // A double holds whole numbers exactly up to 2^53.
                sheet.number(line, c, static_cast<double>(list.number(row, c)));
                break;
            case CompactList::Kind::Unset:
                break;
            }
        }
        ++line;
    }
    return sheet.finish(out);
}

} // namespace app::audit
