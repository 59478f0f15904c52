#include "app/audit/visitlistxlsx.h"

#include "app/shared/dates.h"
#include "reportdoc/xlsxsheet.h"

namespace app::audit {

reportdoc::WriteResult writeVisitXlsx(const CompactList& list, const std::vector<std::uint32_t>& rows, QIODevice& out,
                                      const QString& sheetName) {
    reportdoc::XlsxSheet sheet(sheetName);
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
