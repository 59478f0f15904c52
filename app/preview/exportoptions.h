#pragma once

#include "reportdoc/csvwriter.h"

namespace app {

enum class ExportFormat { Pdf, Rtf, Csv, Xlsx };

// What the user chose in an export's options dialog. Pages count from 1, both ends included.
struct ExportOptions {
    int firstPage = 1;
    int lastPage = 1;
    reportdoc::CsvEncoding encoding = reportdoc::CsvEncoding::Utf8WithBom; // CSV only
};

} // namespace app
