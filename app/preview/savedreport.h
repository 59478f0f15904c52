#pragma once

#include "app/explain/accountpanel.h"
#include "app/preview/previewitem.h"
#include "reportdoc/preparedfile.h"

#include <QString>

#include <optional>

namespace app {

// A saved report (.izvr) read back as a preview item: its pages under the title it was saved
// with, its files named after the file, and the account of its run beside the pages when the
// file keeps one. Reading needs no database.
struct SavedReport {
    std::optional<PreviewItem> item; // none when the file could not be read
    QString message;                 // why not: the file and the cause, for the user
};
SavedReport readSavedReport(const QString& path);

// The account as a saved report keeps it, and back.
reportdoc::PreparedAccount preparedAccount(const explain::AccountView& view);
explain::AccountView accountView(const reportdoc::PreparedAccount& account);

// The extension of saved reports, without its dot, and the filter of file dialogs that offer them.
QString savedReportExtension();
QString savedReportFilter();

} // namespace app
