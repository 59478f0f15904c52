#include "reportdoc/xlsxwriter.h"

#include "reportdoc/csvwriter.h"
#include "reportdoc/xlsxsheet.h"

#include <algorithm>

namespace reportdoc {

namespace {

// A count as the forms print it: decimal digits only, as many as a 32-bit count holds, without a
// leading zero. A code in the table ("000101") stays text.
bool isCount(const std::string& text) {
    return !text.empty() && text.size() <= 10 && (text == "0" || text.front() != '0') &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

WriteResult writeXlsx(const std::vector<Page>& pages, QIODevice& out, const QString& sheetName) {
    XlsxSheet sheet(sheetName);
    int row = 0;
    for (const Page& page : pages) {
        for (const PageLine& line : pageLines(page)) {
            for (std::size_t i = 0; i < line.fields.size(); ++i) {
                const std::string& field = line.fields[i];
                const int column = static_cast<int>(i);
                if (line.table && field == "-")
                    continue;
                if (line.table && isCount(field))
                    sheet.number(row, column, std::stod(field));
                else
                    sheet.text(row, column, field);
            }
            ++row;
        }
    }
    return sheet.finish(out);
}

} // namespace reportdoc
