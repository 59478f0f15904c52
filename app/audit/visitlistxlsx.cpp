#include "app/audit/visitlistxlsx.h"

#include "app/shared/dates.h"
#include "reportdoc/xlsxsheet.h"

namespace app::audit {

reportdoc::WriteResult writeVisitXlsx(const VisitTable& table, QIODevice& out, const QString& sheetName) {
    reportdoc::XlsxSheet sheet(sheetName);
    for (qsizetype c = 0; c < table.headers.size(); ++c)
        sheet.heading(0, static_cast<int>(c), table.headers[c]);
    int row = 1;
    for (const QVariantList& values : table.rows) {
        for (qsizetype c = 0; c < values.size(); ++c) {
            const QVariant& value = values[c];
            const int column = static_cast<int>(c);
            switch (value.typeId()) {
            case QMetaType::UnknownType:
                break;
            case QMetaType::QDate:
                sheet.day(row, column, toYearMonthDay(value.toDate()));
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                sheet.number(row, column, value.toDouble());
                break;
            default:
                sheet.text(row, column, value.toString());
                break;
            }
        }
        ++row;
    }
    return sheet.finish(out);
}

} // namespace app::audit
