#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

#include <string>
#include <string_view>
#include <vector>

namespace reportdoc {

enum class CsvEncoding {
    Utf8WithBom, // the texts as the preview shows them
    Windows1251, // the same texts in the Cyrillic Windows code page; other characters become '?'
    AsStored,    // the stored 8-bit texts, MAC C cells unmapped
};

// Writes the pages one after another as ';'-separated lines, each ended CRLF: one line per
// row of cells (cells whose top edges lie within a unit of each other). In the rows of a page's
// table (framed cells) every text stands in the field of the column it begins in, so that all
// rows of the table have the same fields and a heading stands over its (first) column; the
// pieces of one text (see cellRuns), and the second line of a label kept in cells of its own
// below it, are joined into one field. Rows without frames (a title band) give one field per
// text by their left edges. Empty cells are empty fields. A text is quoted only when it holds
// ';', '"' or a line break; quotes inside are doubled. A line break inside a text is written
// as LF.
WriteResult writeCsv(const std::vector<Page>& pages, QIODevice& out, CsvEncoding encoding = CsvEncoding::Utf8WithBom);

// The lines of a page as writeCsv writes them, each with its fields' texts; a line of the page's
// table has one field per column of the table.
struct PageLine {
    bool table = false;
    std::vector<std::string> fields;
};
std::vector<PageLine> pageLines(const Page& page, CsvEncoding encoding = CsvEncoding::Utf8WithBom);

// Appends one field's text to a line, quoted only when it holds ';', '"' or a line break, with the
// quotes inside doubled.
void appendCsvField(std::string& line, std::string_view text);

} // namespace reportdoc
